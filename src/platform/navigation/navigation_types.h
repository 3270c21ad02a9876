#pragma once
// Small types of the navigation service (navigation.h): the agent handle, area masks, and the
// parameter and result structs of loading, sampling, path finding and agents.

#include "platform/scene/math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sw {

// Opaque handle of a navigation agent; the zero value is "no agent". Stale once destroyed.
struct NavAgentHandle {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(NavAgentHandle, NavAgentHandle) = default;
};

// Area mask: bit i admits area i (areas 0..15). Area 0 is the default walkable area.
using NavAreaMask = std::uint32_t;
inline constexpr NavAreaMask kAllNavAreas = 0xFFFFu;
inline constexpr int kNavAreaCount = 16;

// ---- Loading ---------------------------------------------------------------------------

enum class NavLoadStatus {
    Loaded,
    Unreadable,  // container missing, truncated, corrupt or of another format version
    BadMesh,     // the container is fine but the backend rejects its mesh
};

// Outcome of loading baked data; message says why it failed.
struct NavLoadResult {
    NavLoadStatus status = NavLoadStatus::Unreadable;
    std::string message;
    bool ok() const { return status == NavLoadStatus::Loaded; }
};

// Sizes of the loaded service, for tests and reports.
struct NavMeshInfo {
    bool loaded = false;
    int polygons = 0;
    Vec3 boundsMin{0}, boundsMax{0};  // [m]
};

// ---- Sampling ----------------------------------------------------------------------------

enum class NavSampleStatus { Found, NotFound };

// Nearest-point query: the mesh point nearest to position within maxDistance.
struct NavSampleParams {
    Vec3 position{0};
    float maxDistance = 1.0f;           // search radius [m, > 0]
    NavAreaMask areaMask = kAllNavAreas;
};

// A sample; when not found, position is the zero vector and distance is infinite.
struct NavSampleResult {
    NavSampleStatus status = NavSampleStatus::NotFound;
    Vec3 position{0};                   // [m]
    float distance = math::kInfinity;   // from the queried position [m]
    int area = -1;                      // area index of the polygon found [0..15]
    bool found() const { return status == NavSampleStatus::Found; }
};

// ---- Paths -------------------------------------------------------------------------------

enum class NavPathStatus {
    Complete,  // reaches the goal
    Partial,   // ends at the reachable point nearest the goal
    Invalid,   // no path: start or goal not near the mesh, or no mesh
};

// Path query between two points; each end snaps to the mesh within searchExtents.
struct NavPathParams {
    Vec3 start{0};
    Vec3 goal{0};
    NavAreaMask areaMask = kAllNavAreas;
    Vec3 searchExtents{2.0f, 4.0f, 2.0f};  // half size of the snapping box [m]
};

// A computed path. corners run from the snapped start to the (reached) end; route is the
// backend's polygon corridor, opaque, which lets an agent follow exactly this path.
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vec3> corners;
    std::vector<std::uint64_t> route;
    // Returns the length along the corners [m].
    float length() const {
        float d = 0;
        for (std::size_t i = 1; i < corners.size(); ++i) d += math::Distance(corners[i - 1], corners[i]);
        return d;
    }
};

// ---- Agents ------------------------------------------------------------------------------

// Per-agent settings; all may change at any time.
struct NavAgentParams {
    float speed = 3.5f;             // top speed [m/s, >= 0]
    float angularSpeed = 120.0f;    // turn rate toward the movement [deg/s, >= 0]
    float acceleration = 8.0f;      // [m/s², >= 0]
    float stoppingDistance = 0.0f;  // stops this far from the goal [m, >= 0]
    float radius = 0.5f;            // for avoidance between agents [m, > 0]
    float height = 2.0f;            // [m, > 0]
    // Whether the scene writes the agent's position / rotation to its object each frame.
    // The simulation ignores them; NavigationSystem reads them.
    bool updatePosition = true;
    bool updateRotation = true;
};

// What an agent is created with.
struct NavAgentDesc {
    Vec3 position{0};               // placed at the nearest mesh point [m]
    Quat rotation = math::kIdentity;
    NavAgentParams params;
    bool enabled = true;
};

// Outcome of giving an agent a goal or a path.
enum class NavRequestStatus {
    Accepted,
    NoAgent,       // stale or zero handle
    Disabled,      // the agent is disabled
    AgentOffMesh,  // the agent stands nowhere near the mesh
    GoalOffMesh,   // nothing of the mesh near the goal (or the path is invalid)
};

// An agent's state after the last step (and any writes since).
struct NavAgentState {
    bool valid = false;           // false for a stale handle: every other field is default
    bool enabled = false;
    bool onMesh = false;          // placed on the mesh; an agent off it never moves
    Vec3 position{0};             // simulated position, on the mesh [m]
    Quat rotation = math::kIdentity;
    Vec3 velocity{0};             // actual velocity [m/s]
    Vec3 desiredVelocity{0};      // steering velocity along the path, avoidance included [m/s]
    Vec3 destination{0};          // goal of the current path [m]
    bool hasPath = false;         // a goal or path is set (stays set on arrival)
    bool pathPending = false;     // the full path is still being computed
    NavPathStatus pathStatus = NavPathStatus::Invalid;  // of the current path
};

// ---- Service settings ----------------------------------------------------------------------

// How hard agents work at avoiding each other; more is smoother and costs more per step.
enum class NavAvoidanceQuality { None, Low, Medium, Good, High };

// Settings of a navigation service, fixed at construction.
struct NavigationConfig {
    int maxAgents = 512;                   // agents at once [>= 1]
    float maxAgentRadius = 0.6f;           // sizes the crowd's neighbour grid (cells 3× it) [m]
    NavAvoidanceQuality avoidance = NavAvoidanceQuality::Medium;
};

}  // namespace sw
