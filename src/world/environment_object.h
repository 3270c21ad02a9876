#pragma once
// A loose prop that shots and grenade blasts act on: it sounds and shows an impact effect by
// its material, may be pushed (a physics reaction, light or normal), may disappear after a
// number of hits, and may break into an authored replacement when its strength is used up.

#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "core/world_enums.h"

namespace sw {

class LevelServices;
class MakeNoise;
class Object;
class Rigidbody;

class EnvironmentObject : public Component {
public:
    EnvironmentObjMaterial material = EnvironmentObjMaterial::none;
    int hitCount = 0;  // hits before it may disappear; 0: unlimited
    bool disableAfterHitCount = false;
    bool noParticle = false;
    std::vector<Ref<Object>> _particles;  // two pooled impact effects
    int _particleInd = 0;
    int _hitCount = 0;  // hits left
    std::string effectTemplateName;  // impact effect, set from the material
    int SoundIndex = 0;              // impact sound, set from the material
    float health = 0;                // strength before it breaks into breakObject
    Ref<Object> breakObject;         // the broken replacement, may be empty
    int breakSoundInd = 0;
    float YPos = 0;  // [m] height at which the replacement is placed
    Forcing forceMode = Forcing::none;
    float rigidMass = 0;  // [kg] of an added body; 0 means 1
    Ref<Rigidbody> _rigidbody;
    float _force = 0;  // [N per unit of force factor]
    Ref<LevelServices> _gamePlayManager;

    // Applies the material, pools the impact effects, finds or adds the body, detaches the replacement.
    void OnCreated() override;

    // Joins the gameplay manager's pushable props when it has a physics reaction.
    void Setup();
    // Reacts to a shot or blast at pos [m] along direction, with a force factor clamped to [1, 5];
    // makeNoise plays the sounds (the gameplay manager's when null).
    void EnvironmentEffect(Vec3 pos, Vec3 direction, MakeNoise* makeNoise, float forceMultiply);

    static void Describe(TypeBuilder<EnvironmentObject>& t);

private:
    void PlaySfx(MakeNoise* makeNoise, int id);
};

}  // namespace sw
