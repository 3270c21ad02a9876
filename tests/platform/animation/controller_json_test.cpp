// The JSON form of controllers: a zombie-like controller loads with inline and resolved clips,
// and broken ones report the JSON pointer of the fault.
#include <gtest/gtest.h>

#include "platform/animation/clip_json.h"
#include "platform/animation/controller_instance.h"
#include "platform/animation/controller_json.h"

namespace sw {
namespace {

// ZIdle and ZWalk are defined inline under "clips", while the two Clips/ paths are not and have to
// go through the resolver. The blend children are listed with threshold 90 before -90, so the
// order after loading shows whether they were sorted.
const char* kZombie = R"({
  "kind": "AnimationController", "name": "Zombie",
  "parameters": [
    { "name": "Active", "type": "trigger" }, { "name": "Speed", "type": "float", "default": 1 },
    { "name": "Down", "type": "bool" }, { "name": "HitAngle", "type": "float" },
    { "name": "WeaponType", "type": "int", "default": 1 }
  ],
  "clips": [
    { "name": "ZIdle", "length": 1, "loop": true },
    { "name": "ZWalk", "length": 1, "loop": true, "rootMotion": { "velocity": [0, 0, 1] },
      "hooks": [ { "t": 0, "op": "EatPlayer" } ] }
  ],
  "layers": [
    { "name": "Base", "entry": "Idle",
      "states": [
        { "name": "Idle", "clip": "ZIdle",
          "callbacks": [ { "type": "ZombieIdleState", "fields": { "animName": "ZIdle" } } ],
          "transitions": [ { "to": "WalkA", "duration": 0.25,
                             "conditions": [ { "parameter": "Active" } ] } ] },
        { "name": "WalkA", "clip": "ZWalk", "speedParameter": "Speed",
          "callbacks": [ { "type": "ZombieWalkState", "fields": { "animName": "ZWalk" } } ] },
        { "name": "Hit", "blend1d": { "parameter": "HitAngle",
            "children": [ { "clip": "Clips/HitRight", "threshold": 90 }, { "clip": "Clips/HitLeft", "threshold": -90 } ] },
          "transitions": [ { "to": "WalkA", "exitTime": 1, "duration": 0.1 } ] }
      ],
      "anyState": [ { "to": "Hit", "conditions": [ { "parameter": "Down", "mode": "ifNot" },
                                                   { "parameter": "Speed", "mode": "greater", "threshold": 5 } ] } ] },
    { "name": "Extra", "weight": 0, "blending": "additive", "states": [ { "name": "Empty", "clip": "ZIdle" } ] },
    { "name": "Umbrella", "weight": 0, "mask": ["hips/spine"], "states": [ { "name": "Hold", "clip": "ZIdle" } ] }
  ]
})";

// The returned function keeps the pointer, so the counter has to outlive every use of the
// resolver.
ClipResolver TestResolver(int* calls) {
    return [calls](std::string_view path, AnimationAssetError& err) -> std::shared_ptr<const AnimationClip> {
        // Counted before the path is looked at, so a failed lookup counts as well.
        ++*calls;
        if (path == "Clips/HitRight") return ParseClipJson(R"({"name": "HitR", "length": 0.5})").clip;
        if (path == "Clips/HitLeft") return ParseClipJson(R"({"name": "HitL", "length": 0.5})").clip;
        // A miss is a null clip plus a reason. The resolver does not know where in the controller
        // the path stood; the parser supplies the pointer, such as /layers/0/states/0/clip.
        err.reason = "no such file";
        return nullptr;
    };
}

TEST(ControllerJson, LoadsParametersLayersStatesCallbacksAndResolvedClips) {
    int calls = 0;
    auto r = ParseControllerJson(kZombie, TestResolver(&calls));
    ASSERT_FALSE(r.error) << r.error->jsonPointer << ": " << r.error->reason;
    const AnimationController& c = *r.controller;
    EXPECT_EQ(c.name(), "Zombie");
    // One call for each external path. Inline clips do not reach the resolver, although three
    // states play ZIdle.
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(c.layers().size(), 3u);
    EXPECT_EQ(c.layers()[1].blending, LayerBlending::Additive);
    EXPECT_EQ(c.layers()[2].mask, std::vector<std::string>{"hips/spine"});
    const StateSpec& idle = c.layers()[0].states[0];
    ASSERT_EQ(idle.callbacks.size(), 1u);
    EXPECT_EQ(idle.callbacks[0].type, "ZombieIdleState");
    ASSERT_TRUE(idle.callbacks[0].fields.Find("animName"));
    EXPECT_EQ(idle.callbacks[0].fields.Find("animName")->asString(), "ZIdle");
    // The state's JSON says nothing about looping; the value comes from ZIdle's "loop": true.
    EXPECT_TRUE(idle.loops);
    const StateSpec& hit = c.layers()[0].states[2];
    EXPECT_EQ(hit.motion.children.front().clip, "HitL");  // sorted by threshold, slot named by the clip
    // The slot is called HitR after the clip's own name, not after the path Clips/HitRight it was
    // loaded from.
    EXPECT_GE(c.FindSlot("HitR"), 0);

    ControllerInstance inst(r.controller);
    EXPECT_EQ(inst.GetInt("WeaponType"), 1);
    // The any-state transition to Hit must not get in the way. Down is false as it asks, but Speed
    // is 1 and not above 5, and both conditions have to hold.
    inst.SetTrigger("Active");
    inst.Step(0.5f);
    EXPECT_EQ(inst.CurrentStateName(0), "WalkA");
    // ZWalk moves at 1 m/s and ZIdle stands still. During the 0.25 s fade the walk's weight
    // averages one half, which gives 0.125, and the remaining 0.25 s at full weight give 0.25, so
    // 0.375 in all.
    EXPECT_NEAR(inst.lastStep().root.displacement.z, 0.25f * 0.5f * 1.0f + 0.25f, 0.02f);
}

TEST(ControllerJson, BrokenControllersReportThePointer) {
    // Some texts hold more than one fault, and the pointer fixes which is reported: the type
    // "vector" comes before the empty layers, and the mode "sometimes" before the undeclared
    // parameter A. An inline clip's error is placed within the controller, so a bad length is
    // /clips/0/length rather than the /length that the clip alone would give.
    struct Case {
        const char* text;
        const char* pointer;
    } cases[] = {
        {R"({"layers": []})", "/layers"},
        {R"({"parameters": [ { "name": "X", "type": "vector" } ], "layers": []})", "/parameters/0/type"},
        {R"({"layers": [ { "states": [ { "name": "A", "clip": "Clips/Nope" } ] } ]})", "/layers/0/states/0/clip"},
        {R"({"clips": [ { "name": "A" } ],
             "layers": [ { "states": [ { "name": "A", "clip": "A",
               "transitions": [ { "to": "A", "conditions": [ { "parameter": "A", "mode": "sometimes" } ] } ] } ] } ]})",
         "/layers/0/states/0/transitions/0/conditions/0/mode"},
        {R"({"clips": [ { "name": "A" } ],
             "layers": [ { "states": [ { "name": "A", "blend2d": { "x": "P", "y": "P", "children": [ { "clip": "A", "position": [0, 0] } ] } } ] } ]})",
         "/layers/0/states/0/blend2d/x"},
        {R"({"clips": [ { "name": "A", "length": -1 } ], "layers": []})", "/clips/0/length"},
        {R"({"clips": [ { "name": "A" } ], "layers": [ { "states": [ { "name": "A", "clip": "A", "sped": 2 } ] } ]})",
         "/layers/0/states/0/sped"},
    };
    int calls = 0;
    for (const auto& c : cases) {
        auto r = ParseControllerJson(c.text, TestResolver(&calls));
        ASSERT_TRUE(r.error) << c.text;
        EXPECT_EQ(r.error->jsonPointer, c.pointer) << r.error->reason;
        // As with clips, a failed load leaves no controller behind, even when the fault sits in
        // the last state read.
        EXPECT_FALSE(r.controller);
    }
}

}  // namespace
}  // namespace sw
