/*
 * Polls the back key each frame and flips the exit panel's visibility; quitting goes through the
 * application service or, without one, the world.
 */
#include "core/exit_script.h"

#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace sw {

void ExitScript::OnCreated() {
    // Hidden at creation whatever its authored state, so the first back press opens it.
    if (exitPanel) exitPanel->SetActive(false);
}

void ExitScript::OnUpdate() {
    // Without an input service the key does nothing, but the registered OpenClosePanel operation
    // still works.
    const InputService* input = world().GetService<InputService>();
    if (input && input->BackWentDown()) OpenClosePanel();
}

void ExitScript::OpenClosePanel() {
    log::Debug("asd2");
    if (exitPanel) exitPanel->SetActive(!exitPanel->activeSelf());
}

void ExitScript::ExitTheGame() {
    log::Debug("asd");
    if (auto* app = world().GetService<ApplicationService>()) app->RequestQuit();
    else world().RequestQuit();
}

void ExitScript::Describe(TypeBuilder<ExitScript>& t) {
    t.Field("exitPanel", &ExitScript::exitPanel);
    t.Op("OpenClosePanel", &ExitScript::OpenClosePanel);
    t.Op("ExitTheGame", &ExitScript::ExitTheGame);
}

}  // namespace sw
