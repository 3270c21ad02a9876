#pragma once
// A state callback of the armed enemy, on the standing aim state: calls Aimed on entry.

#include "platform/animation/state_callback.h"
#include "platform/reflect/type_builder.h"

namespace sw {

class EnemyController;

class EnemyAimedState : public StateCallback {
public:
    EnemyController* _controller = nullptr;  // found on the animated object on first use

    void OnStateEntered(Animator& animator, int layer) override;


    static void Describe(TypeBuilder<EnemyAimedState>&) {}

private:
    EnemyController* Find(Animator& animator);
};

}  // namespace sw
