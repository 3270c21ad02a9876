/*
 * Turns triangles into a single-tile Detour navigation mesh, wrapped with a hash of the input. The
 * input is checked and flattened, then voxelised by Recast, eroded by the agent radius, split into
 * regions, and traced into contours, polygons and a height detail mesh. Each stage consumes the
 * one before, so their order is fixed, and intermediates are released once no later stage reads
 * them. Areas travel through Recast as area + 1 and are turned back just before Detour packs the
 * result. Each failure returns early with a status and message, keeping the hash and whatever
 * statistics were already filled in.
 */
#include "platform/navigation/recast_bake.h"

#include "platform/navigation/nav_data.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

namespace sw {

namespace {

constexpr int kVertsPerPoly = 6;             // Detour's maximum
// Given in metres and converted to cells in BakeNavMesh, unlike the simplification error below,
// which Recast takes in cells as it is.
constexpr float kMaxEdgeLength = 12.0f;      // [m]
constexpr float kMaxSimplificationError = 1.3f;  // [cells]
constexpr float kMergeRegionArea = 16.0f;    // [m²]
constexpr float kDetailSampleCells = 6.0f;   // detail sample distance [cells]
constexpr float kDetailMaxErrorCells = 1.0f; // detail height error [cell heights]

// Keeps Recast's error messages so a failed bake can say why.
class BakeContext : public rcContext {
public:
    // Passing true turns logging on; without it doLog would not be called and errors would stay
    // empty.
    BakeContext() : rcContext(true) {}
    std::string errors;

protected:
    // Several errors in one bake are joined with "; ". Warnings and progress messages are dropped.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<std::size_t>(len));
    }
};

// Recast objects must go back through their matching rcFree function, not delete. These deleters
// let unique_ptr do so on every early return.
struct HeightfieldDeleter { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDeleter { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContoursDeleter { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDeleter { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDeleter { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// Works on a copy of the result so far, so a failed bake still reports its hash and any grid size.
NavBakeResult Fail(NavBakeResult r, NavBakeStatus status, std::string message) {
    r.status = status;
    r.message = std::move(message);
    return r;
}

std::string BadSettingsMessage(const NavBakeSettings& s) {
    // The tests are written as negations so that NaN fails them too: NaN > 0 is false, hence
    // rejected.
    if (!(s.agentRadius > 0)) return "agentRadius must be > 0";
    if (!(s.agentHeight > 0)) return "agentHeight must be > 0";
    if (!(s.agentClimb >= 0)) return "agentClimb must be >= 0";
    if (!(s.maxSlope >= 0 && s.maxSlope < 90)) return "maxSlope must be in [0, 90)";
    if (!(s.cellSize > 0)) return "cellSize must be > 0";
    if (!(s.cellHeight > 0)) return "cellHeight must be > 0";
    if (!(s.minRegionArea >= 0)) return "minRegionArea must be >= 0";
    return {};
}

}  // namespace

NavBakeResult BakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings) {
    NavBakeResult result;
    // Computed before any check, so that failed results carry it as well.
    result.contentHash = HashNavBakeInput(geometry, settings);
    if (geometry.triangles.empty()) return Fail(result, NavBakeStatus::EmptyInput, "no triangles");
    if (std::string bad = BadSettingsMessage(settings); !bad.empty())
        return Fail(result, NavBakeStatus::BadSettings, bad);

    // Flat arrays in Recast's layout.
    const int nverts = static_cast<int>(geometry.vertices.size());
    const int ntris = static_cast<int>(geometry.triangles.size());
    std::vector<float> verts;
    verts.reserve(geometry.vertices.size() * 3);
    for (const Vec3& v : geometry.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    std::vector<int> tris;
    tris.reserve(geometry.triangles.size() * 3);
    for (const NavTriangle& t : geometry.triangles) {
        // Compared before the casts to int below. Passing also proves there is at least one vertex
        // for the bounds calculation.
        if (t.a >= geometry.vertices.size() || t.b >= geometry.vertices.size() ||
            t.c >= geometry.vertices.size())
            return Fail(result, NavBakeStatus::BadSettings, "triangle index out of range");
        // The limit comes from the 16-bit polygon flags, which give each area one bit: area 15
        // uses the highest, 1 << 15.
        if (t.area > 15) return Fail(result, NavBakeStatus::BadSettings, "area must be 0..15");
        tris.insert(tris.end(), {int(t.a), int(t.b), int(t.c)});
    }

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.maxSlope;
    // Voxel counts round to the strict side: height and radius up, climb down. With both cell
    // sizes 0.25 m, a height of 2.0 gives 8, a climb of 0.4 gives 1 (from 1.6), and a radius of
    // 0.6 gives 3 (from 2.4).
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = kMaxSimplificationError;
    // Recast counts region areas in cells, so square metres are divided by the area of one cell.
    // At a cell size of 0.25 m the 16 m² merge limit becomes 256 cells.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(kMergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = kVertsPerPoly;
    // The two detail settings are in world units, so the constants in cells are multiplied back to
    // metres: 6 cells of 0.25 m are 1.5 m.
    cfg.detailSampleDist = kDetailSampleCells * cfg.cs;
    cfg.detailSampleMaxError = kDetailMaxErrorCells * cfg.ch;
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    result.stats.gridWidth = cfg.width;
    result.stats.gridDepth = cfg.height;

    BakeContext ctx;
    // Captures by reference, so it picks up the errors logged until the moment it is called.
    auto stageFailed = [&](const char* stage) {
        std::string msg = std::string(stage) + " failed";
        if (!ctx.errors.empty()) msg += ": " + ctx.errors;
        return Fail(result, NavBakeStatus::BuildFailed, msg);
    };

    // Rasterise: walkable triangles carry area + 1 (0 is Recast's "not walkable"), then
    // those too steep are cleared; obstacles are solid and never walkable.
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return stageFailed("heightfield");
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris));
    for (int i = 0; i < ntris; ++i) {
        const NavTriangle& t = geometry.triangles[static_cast<std::size_t>(i)];
        areas[static_cast<std::size_t>(i)] =
            t.surface == NavSurfaceKind::Walkable ? static_cast<unsigned char>(t.area + 1) : RC_NULL_AREA;
    }
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(),
                               ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris,
                              *solid, cfg.walkableClimb))
        return stageFailed("rasterisation");
    // This filter can make spans walkable, such as kerbs within climbing height, while the two
    // after it only take walkability away. Running it later could bring back ledges already
    // cleared.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return stageFailed("compact heightfield");
    // The compact heightfield replaces the solid one from here on; freeing it now lowers peak
    // memory.
    solid.reset();
    // Pulls the walkable area in from walls and edges by the agent radius, so an agent's centre
    // may go right up to the mesh border. Passages narrower than the agent vanish here.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return stageFailed("erosion");
    // rcBuildRegions grows its regions from this field, so it has to exist first.
    if (!rcBuildDistanceField(&ctx, *chf)) return stageFailed("distance field");
    // The border size is 0 because the whole level is one tile, with no neighbours to match.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return stageFailed("regions");

    std::unique_ptr<rcContourSet, ContoursDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return stageFailed("contours");
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return stageFailed("polygon mesh");
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return stageFailed("detail mesh");
    // Not released earlier, because the detail mesh samples its heights from the compact
    // heightfield.
    chf.reset();
    cset.reset();
    if (pmesh->npolys == 0)
        return Fail(result, NavBakeStatus::NoWalkableArea, "no walkable area left after erosion");

    // Detour's area is our area index; its flags hold one bit per area for area masks.
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Undoes the + 1 from rasterising. A stored 3 becomes area 2 with flag 1 << 2 = 4, the bit
        // a NavAreaMask uses for area 2.
        const int area = pmesh->areas[i] > 0 ? pmesh->areas[i] - 1 : 0;
        pmesh->areas[i] = static_cast<unsigned char>(area);
        pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    // Recast puts the top of a rasterised surface up to one voxel above it (exactly one for
    // surfaces on a voxel boundary, as authored floors are): lower the mesh by a cell height.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
    pmesh->bmin[1] -= cfg.ch;
    pmesh->bmax[1] -= cfg.ch;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour wants these three in metres, so they come from the settings and not from the voxel
    // counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree lets spatial queries find nearby polygons without testing every one
    // in the tile.
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navDataSize = 0;
    // On success Detour allocates navData and the caller owns it.
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize))
        return Fail(result, NavBakeStatus::BuildFailed, "Detour mesh data failed (too many vertices?)");

    result.stats.polygons = pmesh->npolys;
    result.stats.vertices = pmesh->nverts;
    result.stats.payloadBytes = static_cast<std::size_t>(navDataSize);
    result.data = WriteNavData(result.contentHash,
                               std::span<const std::uint8_t>(navData, static_cast<std::size_t>(navDataSize)));
    // The buffer came from Detour's allocator, so dtFree releases it, and only after WriteNavData
    // has read it.
    dtFree(navData);
    // Set last, so Ok is reported only with the data in place.
    result.status = NavBakeStatus::Ok;
    return result;
}

const char* ToString(NavBakeStatus status) {
    switch (status) {
        case NavBakeStatus::Ok: return "ok";
        case NavBakeStatus::EmptyInput: return "empty input";
        case NavBakeStatus::BadSettings: return "bad settings";
        case NavBakeStatus::NoWalkableArea: return "no walkable area";
        case NavBakeStatus::BuildFailed: return "build failed";
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new status is not handled above.
    return "?";
}

}  // namespace sw
