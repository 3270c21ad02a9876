#pragma once
// The back key's exit panel: the back key toggles it, its Yes button quits (the quit
// saves the record).

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class ExitScript : public Component {
public:
    Ref<Object> exitPanel;

    void OnCreated() override;
    void OnUpdate() override;
    // Shows the panel when hidden and hides it when shown.
    void OpenClosePanel();
    // Quits the application.
    void ExitTheGame();

    static void Describe(TypeBuilder<ExitScript>& t);
};

}  // namespace sw
