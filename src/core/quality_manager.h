#pragma once
// Applies the rendering quality preset of a scene (element 2 of the configuration's
// preset list for it) with full texture resolution.

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/render/render_types.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class GlobalVars;
class World;

enum class SceneNames { Menu = 0, Level = 1 };

class QualityManager : public Component {
public:
    Ref<GlobalVars> globalVars;

    // Applies the preset of the scene.
    void SetQuality(SceneNames sceneName);
    // The same for bindings: 0 Menu, 1 Level.
    void SetQualityByNumber(int sceneName) { SetQuality(static_cast<SceneNames>(sceneName)); }

    // Applies presets[index] with full texture resolution; warns when the list is too short.
    static void ApplyPreset(World& world, const std::vector<QualitySettings>& presets, size_t index);
    // Asks the window for a frame rate with or without vertical sync.
    static void RequestFrameRate(World& world, int framesPerSecond, bool vsync);

    static void Describe(TypeBuilder<QualityManager>& t);
};

}  // namespace sw
