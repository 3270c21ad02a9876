#pragma once
// An asynchronous scene load. Progress runs from 0 to 0.9 while activation is held,
// and reaches 1 when the new scene has replaced the old one.

#include <string>

namespace sw {

class SceneLoad {
public:
    explicit SceneLoad(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Load progress [0, 1].
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false, the load stops at 0.9 and the old scene stays.
    bool allowSceneActivation = true;

private:
    friend class World;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool prepared_ = false;
};

}  // namespace sw
