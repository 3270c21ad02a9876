#pragma once
// The menu scene's start: frees what nothing holds, makes sure GlobalVars exists, shows the
// menu interface, builds the menu's 3D backdrop and fades in.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class GlobalVars;
class GiveMeTheMusic;

class MenuManager : public Component {
public:
    Ref<GlobalVars> globalVars;
    Ref<GiveMeTheMusic> giveMeTheMusic;

    void OnCreated() override;

    static void Describe(TypeBuilder<MenuManager>& t);
};

}  // namespace sw
