#pragma once
// A colorable prop of a painting level. The gameplay manager marks one prop of the stage at a
// time as the painters' target (thisIsActive); painters inside its trigger volume fill it, and
// a projectile that breaks on colorables fills it by hits. The fill shows through the prop's
// fill material: paint rising from the ground up in fillColor. Filled, it throws confetti
// (and money that flies to the counter), counts as painted and hands over to the next target;
// the last one wins a colour level.

#include <vector>

#include "core/painting_enums.h"
#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/texture_asset.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "play/colorable_target.h"

namespace sw {

class LevelServices;
class MeshRenderer;
class Object;
class PaintingPoint;
class Transform;

class ColorableController : public ColorableTarget {
public:
    Ref<LevelServices> _gamePlayManager;
    int paintOrder = 0;  // lowest first
    RewardType rewardType = RewardType::None;
    ColorableState _state = ColorableState::Live;
    int _health = 100;  // [hit points] for filling by hits
    int _healthStarted = 100;
    Ref<Transform> _myTransform;
    Color fillColor{1, 1, 1, 1};
    AssetRef<TextureAsset> shaderTexture;  // the prop's final texture, optional
    Ref<MeshRenderer> _renderer;           // the prop's renderer: base material, then fill
    int shaderMaterial = -1;               // slot of the fill material (the last)
    int shaderMaterial2 = -1;              // slot of the base material (the one before it)
    float ySize = 2;                       // [m] height of the prop
    float tilingX = 1, tilingY = 1;
    float fillRate = 0;      // [0..1]
    float deFillSpeed = 0;   // [1/s] lost while no painter is inside
    float fillSpeed = 0.1f;  // [1/s] per painter entry
    float FPSfillSpeed = 0.05f;  // [1/s] the same in first-person mode
    bool playSuccessFillSoundFX = true;
    FillSoundSFXType fillSoundSfxType = FillSoundSFXType::Metal;
    bool painted = false;
    std::vector<Ref<PaintingPoint>> paintingPoints;
    bool thisIsActive = false;  // the target of the moment (set by the gameplay manager)
    bool playPainting = false;  // the painting sound and effect run
    int _colorableLocalPaintingFXIndex = -1, _colorableLocalConfettiFXIndex = -1, _colorableLocalDollarFXIndex = -1;
    int rewardThrowForceX = 150, rewardThrowForceY = 100, rewardThrowForceZ = 150;
    int triggeredCount = 0;  // painter entries; it never drops
    std::vector<Ref<Object>> triggerListGO;

    // Caches the transform.
    void OnCreated() override;
    // Takes the fill and base materials and resets the fill.
    void OnStarted() override;
    // Fills while it is the target and painters have entered; full, it is painted.
    void OnUpdate() override;
    // Painters entering count toward the fill.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Joins the gameplay manager's colorables and collects its painting points (stage setup).
    void Setup();
    // Back to unpainted with an empty fill.
    void Reset();
    // Fills by a hit of damage [hit points]; at 0 health it is painted and always pays.
    void Hit(int damage) override;
    // Returns the first free painting point, else a random one, else nullptr.
    PaintingPoint* GetAvailablePaintingPoint();

    void ConfettiFX();
    void DollarFX();
    void PaintingFX();

    static void Describe(TypeBuilder<ColorableController>& t);

private:
    // Counts the prop painted and hands over to the next target.
    void Finish();
    void Death();
    void SetFill(float amount);
    void SetFloat(const char* name, float value);
    Object* TakePooled(std::vector<Ref<Object>>& pool, int& index, int& local, Vec3 position);
};

}  // namespace sw
