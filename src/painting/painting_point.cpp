/*
 * Keeps a painting spot's allocation flag in step with its painter: Setup marks the spot free, and
 * Checking frees it again once the holder is dead or gone.
 */
#include "painting/painting_point.h"

#include "painting/painter_controller.h"
#include "platform/scene/world.h"
#include "play/level_services.h"

namespace sw {

void PaintingPoint::Setup() {
    _gamePlayManager = LevelServices::Of(world());
    _myTransform = &transform();
    isAllocated = false;
}

void PaintingPoint::Checking() {
    const PainterController* p = _painterController.get();
    // A lost reference counts as a dead holder; a spot that is not allocated is left alone.
    if (isAllocated && (!p || p->_painterState == PainterState::Death)) {
        isAllocated = false;
        _painterController.reset();
    }
}

void PaintingPoint::Describe(TypeBuilder<PaintingPoint>& t) {
    t.Field("_followObject", &PaintingPoint::_followObject);
    t.Field("_isDangerousPoint", &PaintingPoint::_isDangerousPoint);
    t.Field("isAllocated", &PaintingPoint::isAllocated);
    t.Op("Setup", &PaintingPoint::Setup);
    t.Op("Checking", &PaintingPoint::Checking);
}

}  // namespace sw
