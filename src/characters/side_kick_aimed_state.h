#pragma once
// A state callback of the sidekick, on the standing aim state: calls Aimed on entry.

#include "platform/animation/state_callback.h"
#include "platform/reflect/type_builder.h"

namespace sw {

class SideKickController;

class SideKickAimedState : public StateCallback {
public:
    SideKickController* _controller = nullptr;  // found on the animated object on first use

    void OnStateEntered(Animator& animator, int layer) override;


    static void Describe(TypeBuilder<SideKickAimedState>&) {}

private:
    SideKickController* Find(Animator& animator);
};

}  // namespace sw
