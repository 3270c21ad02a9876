#pragma once
// A physical prop that shots and blasts act on. (Being built: this first form joins the
// gameplay manager's list of pushable props at set-up.)

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class GamePlayManager;

enum class EnvironmentObjMaterial { none = 0, stone = 1, plastic = 2, metal = 3, glass = 4, wood = 5 };
enum class Forcing { none = 0, light = 1, normal = 2 };

class EnvironmentObject : public Component {
public:
    Ref<GamePlayManager> _gamePlayManager;
    EnvironmentObjMaterial material = EnvironmentObjMaterial::none;
    int hitCount = 0;
    bool disableAfterHitCount = false;
    bool noParticle = false;
    float health = 0;
    Ref<Object> breakObject;
    int breakSoundInd = 0;
    Forcing forceMode = Forcing::none;
    float rigidMass = 0;

    // Joins the gameplay manager's pushable props when it has a physics reaction.
    void Setup();

    static void Describe(TypeBuilder<EnvironmentObject>& t);
};

}  // namespace sw
