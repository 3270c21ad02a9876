#pragma once
// Joins the window and the input service on one SDL event pump: the input system pumps
// before its poll, the window sees every event first (close, focus, F3, F11) and hands the
// others to the input backend. Does nothing in a world without a window.

namespace sw {

class World;

class WindowInputBridge {
public:
    // Connects them; returns false when the world has no window or no input service.
    static bool Connect(World& world);
};

}  // namespace sw
