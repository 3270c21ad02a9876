/*
 * Takes rendering presets from the configuration to the renderer, and frame pacing to the window.
 * SetQuality picks the list by scene and goes through ApplyPreset; that and RequestFrameRate are
 * static, so the splash uses them without a QualityManager object.
 */
#include "core/quality_manager.h"

#include "core/global_vars.h"
#include "platform/log/log.h"
#include "platform/render/render.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_window.h"
#include "platform/scene/world.h"

namespace sw {

void QualityManager::SetQuality(SceneNames sceneName) {
    if (!globalVars || !globalVars->gameConfig) return;
    const GameConfig& config = *globalVars->gameConfig;
    // Any value other than Level takes the menu list, including a number outside the enum passed
    // in by a binding.
    ApplyPreset(world(), sceneName == SceneNames::Level ? config.gamePlayRPs : config.menuRPs, 2);
}

void QualityManager::ApplyPreset(World& world, const std::vector<QualitySettings>& presets, size_t index) {
    RenderSystem* render = RenderSystem::Of(world);
    if (!render) return;
    if (index >= presets.size()) {
        log::Warn("the configuration has no rendering preset " + std::to_string(index) + " for this scene");
        return;
    }
    // Works on a copy, so forcing full texture resolution does not alter the shared configuration.
    QualitySettings q = presets[index];
    q.fullTextureResolution = true;
    render->renderer().SetQuality(q);
}

void QualityManager::RequestFrameRate(World& world, int framesPerSecond, bool vsync) {
    RenderSystem* render = RenderSystem::Of(world);
    if (!render || !render->window()) return;  // headless runs are not paced
    render->window()->SetVsync(vsync);
    render->window()->SetTargetFrameRate(framesPerSecond);
}

void QualityManager::Describe(TypeBuilder<QualityManager>& t) {
    t.Field("globalVars", &QualityManager::globalVars);
    t.Op("SetQuality", &QualityManager::SetQualityByNumber);
}

}  // namespace sw
