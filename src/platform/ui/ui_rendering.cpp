#include "platform/ui/ui_rendering.h"

#include <memory>

#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/render/render_system.h"
#include "platform/render/texture_asset.h"
#include "platform/scene/world.h"
#include "platform/ui/renderer_ui_painter.h"
#include "platform/ui/ui_system.h"

namespace sw {

RendererUiPainter* InstallUiRendering(World& world) {
    RenderSystem* render = RenderSystem::Of(world);
    UiSystem* ui = world.GetSystem<UiSystem>();
    if (!render || !ui) return nullptr;

    auto lookup = [&world, render](const std::string& path) -> TextureId {
        if (!world.hasAssets()) {
            log::Warn("ui sprite \"" + path + "\" drawn without its image: the world has no assets");
            return {};
        }
        try {
            return render->TextureFor(world.assets().Load<TextureAsset>(path));
        } catch (const AssetError& e) {
            log::Warn("ui sprite \"" + path + "\" drawn without its image: " + e.what());
            return {};
        }
    };
    auto painter = std::make_shared<RendererUiPainter>(render->renderer(), std::move(lookup));
    ui->SetPainter(painter.get());
    ui->SetDrawnElsewhere(true);
    ui->SetScreenSize(Vec2{render->screenSize()});
    render->AddOverlayPass([painter, ui, render](Renderer& renderer) {
        static_cast<void>(painter);  // the pass owns the painter
        ui->SetScreenSize(Vec2{renderer.outputSize()});
        // A frame nobody sees needs no layout (headless runs, frames not drawn): the poll lays
        // out for itself when a press, a release or a navigation needs it.
        if (renderer.drawsPixels() && render->drawing()) ui->Draw();
    });
    return painter.get();
}

}  // namespace sw
