/*
 * Parses a JSON description of boxes and triangles into bake settings and geometry. The small
 * readers check one value each and throw ParseError with the path of the offending value;
 * ParseNavBakeDescription catches it and returns the path and reason in the result, so callers
 * test the result instead of catching. Reading stops at the first mistake, and geometry added
 * before it stays in the result, so the error has to be checked before the geometry is used.
 */
#include "nav_bake_json.h"

#include <nlohmann/json.hpp>

namespace sw {

namespace {

using nlohmann::json;

// Thrown inside the parser only; turned into NavBakeDescription::error.
struct ParseError {
    // The pointer is a path such as "/boxes/2/size"; an empty one means the whole document.
    std::string pointer, reason;
};

// Type and size are tested before indexing, since reading past the end of a const json array is
// undefined. Whole numbers are accepted and converted to float.
Vec3 ReadVec3(const json& j, const std::string& pointer) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        throw ParseError{pointer, "expected an array of 3 numbers"};
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

NavSurfaceKind ReadSurface(const json& item, const std::string& pointer) {
    if (!item.contains("surface")) return NavSurfaceKind::Walkable;
    // Comparing json with a string is false for other types, so a number or null here ends in the
    // error below instead of a library exception.
    const json& s = item["surface"];
    if (s == "walkable") return NavSurfaceKind::Walkable;
    if (s == "obstacle") return NavSurfaceKind::Obstacle;
    throw ParseError{pointer + "/surface", "expected \"walkable\" or \"obstacle\""};
}

std::uint8_t ReadArea(const json& item, const std::string& pointer) {
    if (!item.contains("area")) return 0;
    const json& a = item["area"];
    // The type test comes first because get<int> on a string would throw the library's own
    // exception, which the parser's catch does not handle. 15 passes; 16, -1 and 3.0 are refused,
    // the last because it is stored as a floating-point number.
    if (!a.is_number_integer() || a.get<int>() < 0 || a.get<int>() > 15)
        throw ParseError{pointer + "/area", "expected an integer 0..15"};
    return static_cast<std::uint8_t>(a.get<int>());
}

// An absent key leaves out untouched, so the default already in the settings stands.
void ReadSetting(const json& settings, const char* name, float& out) {
    if (!settings.contains(name)) return;
    const json& v = settings[name];
    if (!v.is_number()) throw ParseError{std::string("/settings/") + name, "expected a number"};
    out = v.get<float>();
}

// Returns a reference, so the empty array is static; a local one would be gone before the caller's
// loop. The other result points into root, which must outlive its use.
const json& ArrayMember(const json& root, const char* name) {
    static const json empty = json::array();
    if (!root.contains(name)) return empty;
    if (!root[name].is_array()) throw ParseError{std::string("/") + name, "expected an array"};
    return root[name];
}

}  // namespace

NavBakeDescription ParseNavBakeDescription(std::string_view text) {
    NavBakeDescription d;
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        d.error = "not valid JSON";
        return d;
    }
    try {
        if (!root.is_object()) throw ParseError{"", "expected an object"};
        if (root.contains("settings")) {
            const json& s = root["settings"];
            if (!s.is_object()) throw ParseError{"/settings", "expected an object"};
            ReadSetting(s, "agentRadius", d.settings.agentRadius);
            ReadSetting(s, "agentHeight", d.settings.agentHeight);
            ReadSetting(s, "agentClimb", d.settings.agentClimb);
            ReadSetting(s, "maxSlope", d.settings.maxSlope);
            ReadSetting(s, "cellSize", d.settings.cellSize);
            ReadSetting(s, "cellHeight", d.settings.cellHeight);
            ReadSetting(s, "minRegionArea", d.settings.minRegionArea);
        }
        const json& boxes = ArrayMember(root, "boxes");
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const std::string p = "/boxes/" + std::to_string(i);
            const json& box = boxes[i];
            if (!box.is_object()) throw ParseError{p, "expected an object"};
            if (!box.contains("center")) throw ParseError{p, "missing \"center\""};
            if (!box.contains("size")) throw ParseError{p, "missing \"size\""};
            const Vec3 center = ReadVec3(box["center"], p + "/center");
            const Vec3 size = ReadVec3(box["size"], p + "/size");
            // A flat box is refused: [4, 0, 4] fails on its second number. A surface without
            // thickness has to be given as triangles.
            if (size.x <= 0 || size.y <= 0 || size.z <= 0) throw ParseError{p + "/size", "sizes must be > 0"};
            const Vec3 euler = box.contains("rotation") ? ReadVec3(box["rotation"], p + "/rotation") : Vec3(0);
            // C++ leaves the order of these argument calls open, so with both a bad surface and a
            // bad area either one may be reported.
            d.geometry.AddBox(center, size, math::FromEuler(euler), ReadSurface(box, p), ReadArea(box, p));
        }
        const json& triangles = ArrayMember(root, "triangles");
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            const std::string p = "/triangles/" + std::to_string(i);
            const json& t = triangles[i];
            if (!t.is_object()) throw ParseError{p, "expected an object"};
            // The terms run in this order because indexing a missing key on const json is
            // undefined.
            if (!t.contains("vertices") || !t["vertices"].is_array() || t["vertices"].size() != 3)
                throw ParseError{p + "/vertices", "expected 3 vertices"};
            const Vec3 a = ReadVec3(t["vertices"][0], p + "/vertices/0");
            const Vec3 b = ReadVec3(t["vertices"][1], p + "/vertices/1");
            const Vec3 c = ReadVec3(t["vertices"][2], p + "/vertices/2");
            d.geometry.AddTriangle(a, b, c, ReadSurface(t, p), ReadArea(t, p));
        }
        // Catches absent lists as well as empty ones, since ArrayMember treats both alike.
        if (d.geometry.triangles.empty()) throw ParseError{"", "no boxes or triangles"};
    } catch (const ParseError& e) {
        d.errorPointer = e.pointer;
        d.error = e.reason;
    }
    return d;
}

}  // namespace sw
