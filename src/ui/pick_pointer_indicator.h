#pragma once
// A marker that follows the ammunition pickup on screen: each frame its own rectangle sits at
// the screen point of the pickup's position + (1, 0, 0). It hides while the pickup is not
// out (a marker pointing at nothing would mislead).

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;
class UiRect;

class PickPointerIndicator : public Component {
public:
    Ref<LevelServices> _gamePlayManager;  // found on first use
    Ref<UiRect> indicatorIcon;            // its own rectangle

    void OnUpdate() override;

    static void Describe(TypeBuilder<PickPointerIndicator>&) {}
};

}  // namespace sw
