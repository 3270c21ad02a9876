/*
 * Reads a timeline from JSON into an asset whose signals are sorted by time. Text is parsed first
 * and then takes the same path as an already parsed document; the reader reports a problem by
 * throwing, and ReadTimelineValue turns that into the result's error with a null timeline. Looping
 * playback stops scanning at the first signal past its step, so Finalize must follow the last
 * AddSignal.
 */
#include "platform/animation/timeline_asset.h"

#include <algorithm>

#include "platform/animation/animation_json.h"
#include "platform/reflect/json.h"

namespace sw {

namespace {

std::shared_ptr<TimelineAsset> ReadTimeline(const Value& j, const std::string& defaultName) {
    using namespace animjson;
    RequireObject(j, "");
    CheckMembers(j, "", {"kind", "name", "duration", "loop", "signals"});
    float duration = ReadFloat(j, "duration", "", 1.0f);
    // Written as a negated test so that NaN is refused too.
    if (!(duration > 0)) Fail("/duration", "the duration must be above 0 s");
    auto tl = std::make_shared<TimelineAsset>(ReadString(j, "name", "", defaultName), duration, ReadBool(j, "loop", "", false));
    if (const Value* signals = j.Find("signals")) {
        if (!signals->isArray()) Fail("/signals", "expected an array");
        for (size_t i = 0; i < signals->array().size(); ++i) {
            const Value& s = signals->array()[i];
            std::string at = "/signals/" + std::to_string(i);
            RequireObject(s, at);
            CheckMembers(s, at, {"t", "object", "op", "int", "float", "string", "bool", "objectArg"});
            TimelineSignal sig;
            // A missing time becomes -1 and so fails the range check below. Up to 0.0001 s past
            // the end is let through and AddSignal pulls it back: with a duration of 8, 8.00005 is
            // stored as 8.
            sig.time = ReadFloat(s, "t", at, -1.0f);
            if (sig.time < 0 || sig.time > duration + 1e-4f) Fail(at + "/t", "the signal time must lie in [0, duration]");
            sig.object = ReadString(s, "object", at);
            sig.operation = RequireString(s, "op", at);
            if (sig.operation.empty()) Fail(at + "/op", "empty operation name");
            // Counts the arguments found, so that giving both "bool" and "objectArg", say, is
            // refused rather than one winning silently.
            int given = 0;
            HookArgument hook = ReadArgument(s, at);
            if (auto* v = std::get_if<int>(&hook)) sig.argument = *v, ++given;
            else if (auto* f = std::get_if<float>(&hook)) sig.argument = *f, ++given;
            else if (auto* str = std::get_if<std::string>(&hook)) sig.argument = *str, ++given;
            if (s.Find("bool")) sig.argument = ReadBool(s, "bool", at, false), ++given;
            if (s.Find("objectArg")) sig.objectArgument = RequireString(s, "objectArg", at), ++given;
            if (given > 1) Fail(at, "give at most one argument");
            tl->AddSignal(std::move(sig));
        }
    }
    tl->Finalize();
    return tl;
}

}  // namespace

// The floor of 0.0001 s keeps playback from dividing by a zero duration.
TimelineAsset::TimelineAsset(std::string name, float duration, bool loop)
    : name_(std::move(name)), duration_(std::max(duration, 1e-4f)), loop_(loop) {}

void TimelineAsset::AddSignal(TimelineSignal signal) {
    signal.time = std::clamp(signal.time, 0.0f, duration_);
    signals_.push_back(std::move(signal));
}

void TimelineAsset::Finalize() {
    // Signals at the same time keep the order they were added in.
    std::stable_sort(signals_.begin(), signals_.end(),
                     [](const TimelineSignal& a, const TimelineSignal& b) { return a.time < b.time; });
}

TimelineLoadResult ParseTimelineJson(std::string_view text, std::string_view defaultName) {
    json::ParseResult parsed = json::Parse(text);
    if (!parsed.value) return TimelineLoadResult{nullptr, AnimationAssetError{"", "not valid JSON: " + parsed.error}};
    return ReadTimelineValue(*parsed.value, defaultName);
}

TimelineLoadResult ReadTimelineValue(const Value& document, std::string_view defaultName) {
    TimelineLoadResult r;
    try {
        r.timeline = ReadTimeline(document, std::string(defaultName));
    } catch (const animjson::ReadError& e) {
        r.error = AnimationAssetError{e.pointer, e.reason};
    }
    return r;
}

}  // namespace sw
