#pragma once
// The weather of a rain or rain-and-thunder level, on the root of the template "Weather/Storm"
// that the level start places; the follow camera carries that root (the gameplay manager's
// rain object), so the rain under it falls over the play area. At its start it turns the
// scene's sky overcast (whatever sky the scene set: its colours are blended toward grey) and
// dims the sun's colour; while the sun flashes (the thunder routine) the cloud deck and the
// ambient light brighten with it, and fade back over a short afterglow.

#include "platform/reflect/type_builder.h"
#include "platform/render/render_types.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Light;

class StormWeather : public Component {
public:
    float overcast = 0.85f;                          // how far the sky goes toward the grey below [0..1]
    SkySettings overcastSky{{0.34f, 0.38f, 0.46f, 1}, {0.52f, 0.56f, 0.62f, 1}, {0.38f, 0.40f, 0.43f, 1},
                            {0.26f, 0.28f, 0.34f, 1}, 0.012f};
    Color sunColor{0.40f, 0.43f, 0.50f, 1};          // the overcast sun; the thunder routine sets its intensity
    SkySettings flashSky{{0.70f, 0.74f, 0.86f, 1}, {0.76f, 0.79f, 0.88f, 1}, {0.50f, 0.53f, 0.58f, 1},
                         {0.44f, 0.47f, 0.55f, 1}, 0.012f};
    float flashIntensity = 10;                       // a sun above this is a lightning flash
    float afterglow = 0.18f;                         // the flash's light fades over this [s, scaled]

    // Returns how far the flash light is now [0..1].
    float flash() const { return flash_; }
    // Returns the overcast sky in force between flashes.
    const SkySettings& restSky() const { return rest_; }

    void OnStarted() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;

    static void Describe(TypeBuilder<StormWeather>& t);

private:
    void Apply();
    Ref<Light> sun_;
    SkySettings before_;  // the scene's sky, given back when the weather goes
    SkySettings rest_;
    bool applied_ = false;
    float flash_ = 0;
};

}  // namespace sw
