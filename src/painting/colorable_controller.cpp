/*
 * Takes a prop from unpainted to painted along two separate tracks: OnUpdate moves fillRate by the
 * painters' entries, while Hit lowers _health. Both write the same _fillAmount and both end in
 * Finish, which marks the prop Dead and lets Death take it out of the level's list before the next
 * target is picked. Setup puts the prop in that list, and OnStarted finds the material slots that
 * the other methods write to. Effects come from pools in LevelServices, whose rotating indices the
 * props share.
 */
#include "painting/colorable_controller.h"

#include <algorithm>
#include <string>

#include "feedback/colorable_voices.h"
#include "feedback/make_noise.h"
#include "painting/painter_controller.h"
#include "painting/painting_point.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/level_services.h"
#include "play/player_state.h"
#include "world/dollar_collect.h"

namespace sw {

namespace {

constexpr int kSfxHitPainted = 66;
constexpr int kVoicePainting = 0;  // the painting loop
constexpr int kVoiceSuccess = 1;
constexpr float kHitWave = 0.05f;  // [m] the fill line's wave while hits fill the prop

}  // namespace

void ColorableController::OnCreated() { _myTransform = &transform(); }

// Can be called again: the list is searched before the prop is added, and paintingPoints is
// rebuilt from empty. Only direct children are looked at, so a painting point nested deeper is not
// collected.
void ColorableController::Setup() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
    _healthStarted = _health;
    if (_gamePlayManager) {
        auto& list = _gamePlayManager->_allColorableObjects;
        if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
    }
    paintingPoints.clear();
    for (Transform* c : transform().children())
        if (auto* p = c->object().GetComponent<PaintingPoint>()) {
            paintingPoints.emplace_back(p);
            p->Setup();
        }
}

void ColorableController::OnStarted() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
    if (!_renderer) _renderer = object().GetComponent<MeshRenderer>();
    const int count = _renderer ? _renderer->materialCount() : 0;
    if (count != 2) log::Info(std::to_string(paintOrder));  // a diagnostic: the prop still works with its last two
    // Slots count from the end of the material list: 2 materials give fill 1 and base 0, 3 give 2
    // and 1, and a single one gives fill 0 and base -1. Writes to a slot of -1 are skipped.
    shaderMaterial = count >= 1 ? count - 1 : -1;
    shaderMaterial2 = count >= 2 ? count - 2 : -1;
    Reset();
}

void ColorableController::SetFloat(const char* name, float value) {
    if (_renderer && shaderMaterial >= 0) _renderer->SetFloat(shaderMaterial, name, value);
}

void ColorableController::SetFill(float amount) { SetFloat("_fillAmount", amount); }

void ColorableController::Reset() {
    _state = ColorableState::Live;
    _healthStarted = _health;
    if (_renderer && shaderMaterial >= 0) {
        if (shaderTexture) _renderer->SetTexture(shaderMaterial, "_texture", shaderTexture);
        if (shaderTexture && shaderMaterial2 >= 0) _renderer->SetTexture(shaderMaterial2, "_baseTexture", shaderTexture);
        _renderer->SetColor(shaderMaterial, "_fillColor", fillColor);
        _renderer->SetVector(shaderMaterial, "_tiling", Vec4(tilingX, tilingY, 0, 0));
    }
    SetFill(0);
    SetFloat("_activateTexture", 1);
    SetFloat("_ySize", ySize);
}

// ---- filling by painters ----

void ColorableController::OnUpdate() {
    // A prop waiting its turn neither fills nor drains. Painters who entered it earlier count as
    // soon as it becomes the target, because OnTriggerEnter does not test thisIsActive.
    if (_state != ColorableState::Live || !thisIsActive) return;
    const float dt = static_cast<float>(world().clock().deltaTime());
    LevelServices* gpm = _gamePlayManager.get();
    ColorableVoices* voices = gpm ? gpm->_ColorableVoices.get() : nullptr;
    if (triggeredCount <= 0) {
        if (playPainting) {
            if (voices) voices->StopTalking();
            playPainting = false;
        }
        fillRate -= deFillSpeed * dt;
    } else {
        // playPainting marks the change from idle to being painted, so the voice and the effect
        // start once and not every frame.
        if (!playPainting) {
            PaintingFX();
            playPainting = true;
            if (voices) {
                voices->StopTalking();
                voices->Speech(kVoicePainting);
            }
        }
        const PlayerState* player = gpm ? gpm->_playerController.get() : nullptr;
        const float speed = player && player->fpsMode ? FPSfillSpeed : fillSpeed;
        // Entries add up: at 0.1 per second, two entries give 0.2 per second and fill an empty
        // prop in 5 seconds.
        fillRate += dt * speed * static_cast<float>(triggeredCount);
    }
    fillRate = std::clamp(fillRate, 0.0f, 1.0f);
    SetFill(fillRate);
    if (fillRate < 1) return;
    SetFloat("_activateTexture", 1);
    if (voices) voices->StopTalking();
    if (playSuccessFillSoundFX && voices) voices->Speech(kVoiceSuccess);
    ConfettiFX();
    if (rewardType == RewardType::Dollar) DollarFX();
    // The local index stays -1 until PaintingFX has taken an effect from the pool, so a prop that
    // never showed one skips this.
    if (gpm && _colorableLocalPaintingFXIndex >= 0 &&
        _colorableLocalPaintingFXIndex < static_cast<int>(gpm->_colorablePaintingFX.size()))
        if (Object* fx = gpm->_colorablePaintingFX[static_cast<size_t>(_colorableLocalPaintingFXIndex)].get())
            for (ParticleEffect* p : fx->GetComponentsInChildren<ParticleEffect>(true)) p->SetEmissionEnabled(false);
    Finish();
}

// ---- filling by hits ----

void ColorableController::Hit(int damage) {
    // Without this test a later projectile would pay and count the prop again. thisIsActive is not
    // tested, so hits also fill a prop that is not the painters' target.
    if (_state == ColorableState::Dead) return;
    _health -= damage;
    // The fill material reads a fraction of the prop's height, as the painters' fill does.
    const float filled = _healthStarted > 0 ? 1.0f - static_cast<float>(_health) / static_cast<float>(_healthStarted) : 1.0f;
    // From 100, a hit of 30 leaves 70 and shows 1 - 70/100 = 0.3. A last hit that takes health to
    // -20 gives 1.2, which is cut to 1. A starting health of 0 counts as full, which avoids
    // dividing by zero.
    SetFill(std::clamp(filled, 0.0f, 1.0f));
    SetFloat("_waveAmount", kHitWave);
    if (_health > 0) return;
    SetFloat("_activateTexture", 1);
    SetFloat("_waveAmount", 0);
    LevelServices* gpm = _gamePlayManager.get();
    if (gpm && gpm->_makeNoise) gpm->_makeNoise->PlaySFX(kSfxHitPainted);
    ConfettiFX();
    DollarFX();  // a prop finished by hits always pays
    Finish();
}

// Common end of both ways of filling. The flags change before Death runs, so the prop no longer
// reads as live or active when the next target is picked.
void ColorableController::Finish() {
    if (LevelServices* gpm = _gamePlayManager.get()) gpm->colorablePaintedCount += 1;
    _state = ColorableState::Dead;
    painted = true;
    thisIsActive = false;
    Death();
}

// The level's sum loses the full starting health, not what is left, so a prop filled by painters
// with its health untouched is written off like one brought down by hits. The prop must leave the
// list before TargetNewColorableObject runs.
void ColorableController::Death() {
    CancelInvoke();
    if (LevelServices* gpm = _gamePlayManager.get()) {
        gpm->allColorableObjectsSumHealth -= _healthStarted;
        RemoveFrom(gpm->_allColorableObjects, this);
        gpm->activeColorableObjects -= 1;
        gpm->TargetNewColorableObject();
    }
    SetEnabled(false);
}

// ---- painters ----

void ColorableController::OnTriggerEnter(Collider& other) {
    // A painter that leaves and comes back counts twice. MakePainting stops the painter where it
    // crosses into the volume, provided its agent is enabled.
    if (painted || !other.object().CompareTag("Painter")) return;
    if (auto* p = other.object().GetComponent<PainterController>()) p->MakePainting();
    triggeredCount += 1;
}

void ColorableController::OnTriggerExit(Collider& other) {
    if (painted || !other.object().CompareTag("Painter")) return;
    const Object* o = &other.object();
    std::erase_if(triggerListGO, [o](const Ref<Object>& g) { return g.get() == o; });
}

PaintingPoint* ColorableController::GetAvailablePaintingPoint() {
    if (paintingPoints.empty()) return nullptr;
    for (auto& p : paintingPoints)
        if (p && !p->isAllocated) return p.get();
    // When every point is taken, painters share one drawn at random. The draw can land on an entry
    // that is no longer set, so callers must accept nullptr even from a list that is not empty.
    const int i = world().random().Range(0, static_cast<int>(paintingPoints.size()));
    return paintingPoints[static_cast<size_t>(i)].get();
}

// ---- effects ----

Object* ColorableController::TakePooled(std::vector<Ref<Object>>& pool, int& index, int& local, Vec3 position) {
    // Hands out the pool as a ring: with 3 effects and index 2, local becomes 2 and index wraps to
    // 0. local remembers this prop's slot while index moves on for the next caller. An effect
    // comes round again even if it is still playing.
    if (pool.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(pool.size())) index = 0;
    local = index;
    index = index + 1 >= static_cast<int>(pool.size()) ? 0 : index + 1;
    Object* fx = pool[static_cast<size_t>(local)].get();
    if (!fx) return nullptr;
    LevelEffectPools::ShowAt(*fx, position);
    // Parented to the stage so that the stage's end cleans it up.
    if (Object* parent = _gamePlayManager ? _gamePlayManager->CurrentStageObjects() : nullptr)
        fx->transform().SetParent(&parent->transform());
    return fx;
}

void ColorableController::PaintingFX() {
    LevelServices* gpm = _gamePlayManager.get();
    if (!gpm) return;
    if (Object* fx = TakePooled(gpm->_colorablePaintingFX, gpm->_colorablePaintingFXIndex, _colorableLocalPaintingFXIndex,
                                transform().position()))
        for (ParticleEffect* p : fx->GetComponentsInChildren<ParticleEffect>()) {
            // An earlier prop may have switched emission off on this same pooled effect when it
            // was finished in OnUpdate.
            p->SetEmissionEnabled(true);
            p->Play();
        }
}

void ColorableController::ConfettiFX() {
    LevelServices* gpm = _gamePlayManager.get();
    if (!gpm) return;
    if (Object* fx = TakePooled(gpm->_colorableConfettiFXs, gpm->_colorableConfettiFxIndex, _colorableLocalConfettiFXIndex,
                                transform().position() + Vec3(0, ySize, 0)))
        for (ParticleEffect* p : fx->GetComponentsInChildren<ParticleEffect>()) p->Play();
}

void ColorableController::DollarFX() {
    LevelServices* gpm = _gamePlayManager.get();
    if (!gpm) return;
    Object* fx = TakePooled(gpm->_colorableDollarFXs, gpm->_colorableDollarFxIndex, _colorableLocalDollarFXIndex,
                            transform().position() + Vec3(0, ySize, 0));
    if (!fx) return;
    if (auto* d = fx->GetComponentInChildren<DollarCollect>()) d->canCollectible = true;
    const PlayerState* player = gpm->_playerController.get();
    Vec3 d = player ? player->transform().position() - transform().position() : Vec3(0);
    // With no player, or one standing at the prop's position, the direction is zero and the throw
    // goes straight up; normalizing a zero vector would give NaN. With the default forces and
    // ySize 2, a direction of (0.6, 0, 0.8) gives a force of (90, 200, 120).
    d = glm::length(d) > 1e-5f ? glm::normalize(d) : Vec3(0);
    if (auto* body = fx->GetComponentInChildren<Rigidbody>())
        body->AddForce(Vec3(d.x * static_cast<float>(rewardThrowForceX), ySize * static_cast<float>(rewardThrowForceY),
                            d.z * static_cast<float>(rewardThrowForceZ)));
}

void ColorableController::Describe(TypeBuilder<ColorableController>& t) {
    t.Field("paintOrder", &ColorableController::paintOrder);
    t.Field("rewardType", &ColorableController::rewardType);
    t.Field("_state", &ColorableController::_state);
    t.Field("_health", &ColorableController::_health);
    t.Field("fillColor", &ColorableController::fillColor);
    t.Field("shaderTexture", &ColorableController::shaderTexture);
    t.Field("_renderer", &ColorableController::_renderer);
    t.Field("ySize", &ColorableController::ySize);
    t.Field("tilingX", &ColorableController::tilingX);
    t.Field("tilingY", &ColorableController::tilingY);
    t.Field("fillRate", &ColorableController::fillRate);
    t.Field("deFillSpeed", &ColorableController::deFillSpeed);
    t.Field("fillSpeed", &ColorableController::fillSpeed);
    t.Field("FPSfillSpeed", &ColorableController::FPSfillSpeed);
    t.Field("playSuccessFillSoundFX", &ColorableController::playSuccessFillSoundFX);
    t.Field("fillSoundSfxType", &ColorableController::fillSoundSfxType);
    t.Field("painted", &ColorableController::painted);
    t.Field("thisIsActive", &ColorableController::thisIsActive);
    t.Field("rewardThrowForceX", &ColorableController::rewardThrowForceX);
    t.Field("rewardThrowForceY", &ColorableController::rewardThrowForceY);
    t.Field("rewardThrowForceZ", &ColorableController::rewardThrowForceZ);
    t.Op("Setup", &ColorableController::Setup);
    t.Op("Hit", &ColorableController::Hit);
    t.Op("ConfettiFX", &ColorableController::ConfettiFX);
    t.Op("DollarFX", &ColorableController::DollarFX);
    t.Op("PaintingFX", &ColorableController::PaintingFX);
}

}  // namespace sw
