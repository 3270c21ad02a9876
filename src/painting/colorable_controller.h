#pragma once
// A colorable prop of a painting level: painters fill it with colour.
// (Being built: this first form joins the gameplay manager's list at set-up.)

#include "platform/reflect/type_builder.h"
#include "play/colorable_target.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;

class ColorableController : public ColorableTarget {
public:
    Ref<LevelServices> _gamePlayManager;
    int paintOrder = 0;  // lowest first
    int _health = 100;
    int _healthStarted = 100;
    float ySize = 2;  // height of the prop [m]
    bool painted = false;
    bool thisIsActive = false;

    // Joins the gameplay manager's colorables; the painting effects come later.
    void Setup();

    static void Describe(TypeBuilder<ColorableController>& t);
};

}  // namespace sw
