/*
 * Answers point and path queries on the loaded mesh without touching agents or the crowd. Both
 * methods build a filter from the caller's area mask and snap positions through Impl::Nearest.
 * Without a mesh query, or when snapping fails, they return a default-constructed result.
 */
#include "platform/navigation/detour_navigation_impl.h"

// The Detour backend's mesh queries: nearest points and paths.

namespace sw {

using namespace detour;

// ---- Queries ----------------------------------------------------------------------------------

NavSampleResult DetourNavigation::FindNearestPoint(const NavSampleParams& params) const {
    const Impl& m = *impl_;
    NavSampleResult r;
    // Written as a negated comparison so that a NaN distance is turned away too.
    if (!m.query || !(params.maxDistance > 0)) return r;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(params.areaMask & kAllNavAreas));
    const float d = params.maxDistance;
    const float extents[3] = {d, d, d};
    Vec3 nearest;
    const dtPolyRef ref = m.Nearest(params.position, extents, filter, &nearest);
    if (!ref) return r;
    const float distance = math::Distance(nearest, params.position);
    // The search volume is a box, so its corners lie beyond d: with d = 2, a point offset by (1.5,
    // 0, 1.5) is about 2.12 m away and is dropped here.
    if (distance > d) return r;
    unsigned char area = 0;
    m.mesh->getPolyArea(ref, &area);
    r.status = NavSampleStatus::Found;
    r.position = nearest;
    r.distance = distance;
    r.area = area;
    return r;
}

NavPath DetourNavigation::FindPath(const NavPathParams& params) const {
    const Impl& m = *impl_;
    LibraryTimer::Scope timed(m.libraryTimer);
    NavPath path;
    if (!m.query) return path;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(params.areaMask & kAllNavAreas));
    const float extents[3] = {params.searchExtents.x, params.searchExtents.y, params.searchExtents.z};
    Vec3 start, goal;
    // Both ends snap under the search's own filter, so neither lands on a polygon the search may
    // not enter.
    const dtPolyRef startRef = m.Nearest(params.start, extents, filter, &start);
    const dtPolyRef goalRef = m.Nearest(params.goal, extents, filter, &goal);
    if (!startRef || !goalRef) return path;

    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int n = 0;
    const dtStatus status = m.query->findPath(startRef, goalRef, Float3(start), Float3(goal), &filter,
                                              polys.data(), &n, kMaxPathPolys);
    if (dtStatusFailed(status) || n == 0) return path;
    // A corridor cut off at kMaxPathPolys stops short of goalRef, so the last polygon is compared
    // as well as the flag.
    const bool partial = (status & DT_PARTIAL_RESULT) || polys[static_cast<std::size_t>(n - 1)] != goalRef;
    float end[3];
    FromVec3(goal, end);
    // The corridor no longer contains the goal, so the path ends at the point of its last polygon
    // closest to it.
    if (partial) m.query->closestPointOnPoly(polys[static_cast<std::size_t>(n - 1)], Float3(goal), end, nullptr);

    std::vector<float> corners(kMaxCorners * 3);
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int ncorners = 0;
    m.query->findStraightPath(Float3(start), end, polys.data(), n, corners.data(), flags, refs,
                              &ncorners, kMaxCorners);
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    path.route.assign(polys.begin(), polys.begin() + n);
    // Corners are packed as x, y, z: corner 2 starts at float 6.
    for (int i = 0; i < ncorners; ++i) path.corners.push_back(ToVec3(&corners[static_cast<std::size_t>(i) * 3]));
    if (path.corners.empty()) path.corners = {start, ToVec3(end)};
    return path;
}

}  // namespace sw
