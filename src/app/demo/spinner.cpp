/*
 * Turns and bobs an object each frame around the height it started at, and logs its heading once a
 * second when asked to.
 */
#include "app/demo/spinner.h"

#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void Spinner::OnStarted() {
    baseY_ = transform().localPosition().y;
    if (report) InvokeRepeating("Report", 1.0f, 1.0f);
}

void Spinner::OnUpdate() {
    const Clock& clock = world().clock();
    transform().Rotate(math::kUp, degreesPerSecond * clock.deltaTime(), Space::World);
    Vec3 p = transform().localPosition();
    // Computed from the starting height, not added to the current one, so no error builds up. The
    // bob repeats about every 3.14 s of game time.
    p.y = baseY_ + bobHeight * std::sin(static_cast<float>(clock.time()) * 2.0f);
    transform().SetLocalPosition(p);
}

void Spinner::Report() {
    ++reports_;
    const Vec3 e = transform().eulerAngles();
    log::Info("demo: " + std::to_string(reports_) + " s of game time, frame " +
              std::to_string(world().clock().frameCount()) + ", " + object().name() + " turned to " +
              std::to_string(static_cast<int>(e.y)) + " degrees");
}

void Spinner::Describe(TypeBuilder<Spinner>& t) {
    t.Field("degreesPerSecond", &Spinner::degreesPerSecond);
    t.Field("bobHeight", &Spinner::bobHeight);
    t.Field("report", &Spinner::report);
    // The same name is passed to InvokeRepeating in OnStarted; change both together.
    t.Op("Report", &Spinner::Report);
}

}  // namespace sw
