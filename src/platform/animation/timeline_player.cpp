/*
 * Drives a timeline playback and turns the signals it passes into operation calls on scene
 * objects. Enabling adds the player to the animation system, which then calls StepTimeline; each
 * signal that fires goes to Deliver, which uses Resolve to find the target and calls the operation
 * through the type information of its components. Failed deliveries end in WarnOnce, so a looping
 * or replayed signal does not flood the log.
 */
#include "platform/animation/timeline_player.h"

#include "platform/animation/animation_system.h"
#include "platform/log/log.h"
#include "platform/reflect/type_info.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void TimelinePlayer::Describe(TypeBuilder<TimelinePlayer>& t) {
    t.Field("timeline", &TimelinePlayer::timeline);
    t.Field("playOnEnable", &TimelinePlayer::playOnEnable);
    t.Field("updateMode", &TimelinePlayer::updateMode);
    t.Op("Play", static_cast<void (TimelinePlayer::*)()>(&TimelinePlayer::Play));
    t.Op("Stop", &TimelinePlayer::Stop);
}

void TimelinePlayer::Play() {
    // After the other overload has played a different asset, this puts the authored timeline back.
    // An empty reference leaves the playback with no timeline, which the next check catches.
    if (playback_.timeline() != timeline.get()) playback_.SetTimeline(timeline.shared());
    if (!playback_.timeline()) {
        log::Warn("TimelinePlayer on " + object().name() + ": no timeline to play");
        return;
    }
    playback_.Play();
}

void TimelinePlayer::Play(std::shared_ptr<const TimelineAsset> asset) {
    playback_.SetTimeline(std::move(asset));
    playback_.Play();
}

void TimelinePlayer::Stop() { playback_.Stop(); }

void TimelinePlayer::OnCreated() {
    if (timeline) playback_.SetTimeline(timeline.shared());
}

void TimelinePlayer::OnEnabled() {
    Register(true);
    if (playOnEnable) Play();
}

void TimelinePlayer::OnDisabled() { Register(false); }
void TimelinePlayer::OnDestroyed() { Register(false); }

void TimelinePlayer::Register(bool on) {
    // Disabling and then destroying both unregister; this guard makes the second call do nothing.
    // Without a system the flag stays false, so the next enabling tries again.
    if (on == registered_) return;
    AnimationSystem* sys = AnimationSystem::Of(world());
    if (!sys) {
        if (on) log::Warn("TimelinePlayer on " + object().name() + ": no animation system is installed");
        return;
    }
    if (on) sys->Add(this);
    else sys->Remove(this);
    registered_ = on;
}

// For "Door/Handle" the whole path is tried below this object first; failing that, "Door" is
// looked up in the world and "Handle" below it. A path without a slash ends at the world lookup,
// and null means nothing matched.
Object* TimelinePlayer::Resolve(const std::string& path) {
    if (path.empty() || path == ".") return &object();
    if (Transform* t = transform().Find(path)) return &t->object();
    size_t slash = path.find('/');
    Object* root = world().Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? &t->object() : nullptr;
}

void TimelinePlayer::WarnOnce(const std::string& what, const TimelineSignal& s) {
    std::string key = what + '\n' + s.object + '\n' + s.operation;
    if (!warned_.insert(key).second) return;
    const TimelineAsset* tl = playback_.timeline();
    log::Warn("timeline \"" + (tl ? tl->name() : std::string()) + "\" on " + object().name() + ": signal \"" +
              s.operation + "\" " + what + (s.object.empty() ? "" : " (object \"" + s.object + "\")"));
}

void TimelinePlayer::Deliver(const TimelineSignal& s) {
    Object* target = Resolve(s.object);
    if (!target) {
        WarnOnce("finds no object", s);
        return;
    }
    OpArg arg;
    // An object argument takes precedence over the plain one. When it is not found the operation
    // is still called, with a null object.
    if (!s.objectArgument.empty()) {
        Object* o = Resolve(s.objectArgument);
        if (!o) WarnOnce("finds no object argument", s);
        arg = o;
    } else if (auto* i = std::get_if<int>(&s.argument)) {
        arg = *i;
    } else if (auto* f = std::get_if<float>(&s.argument)) {
        arg = *f;
    } else if (auto* str = std::get_if<std::string>(&s.argument)) {
        arg = *str;
    } else if (auto* b = std::get_if<bool>(&s.argument)) {
        arg = *b;
    }
    int receivers = 0;
    const auto& comps = target->components();
    // The size is read again on each pass and no iterator is held, because an operation may change
    // the component list.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        const TypeInfo* type = c->type();
        const OpInfo* op = type ? type->FindOp(s.operation) : nullptr;
        if (!op) continue;
        ++receivers;
        op->call(type->fromComponent(c), ConvertArg(arg, op->arg));
    }
    if (receivers == 0) WarnOnce("has no receiver", s);
}

void TimelinePlayer::StepTimeline(const AnimationTime& time) {
    if (!playback_.isPlaying()) return;
    // The fired list holds pointers into the asset, and a signal that plays another timeline would
    // drop the playback's own reference to it.
    std::shared_ptr<const TimelineAsset> keep = playback_.sharedTimeline();  // the signals live in it
    float dt = updateMode == AnimatorUpdateMode::Unscaled ? time.unscaled : time.scaled;
    const auto fired = playback_.Step(dt);  // a copy: a signal may play another timeline
    for (const TimelineSignal* s : fired) {
        // A signal that disables the player discards the rest of this step's signals; one that
        // only stops it does not.
        if (!isActiveAndEnabled()) break;
        Deliver(*s);
    }
}

}  // namespace sw
