#pragma once
// A state callback of the armed enemy, on the run state: holds _runState while it plays.

#include "platform/animation/state_callback.h"
#include "platform/reflect/type_builder.h"

namespace sw {

class EnemyController;

class EnemyRunState : public StateCallback {
public:
    EnemyController* _controller = nullptr;  // found on the animated object on first use

    void OnStateEntered(Animator& animator, int layer) override;
    void OnStateExited(Animator& animator, int layer) override;

    static void Describe(TypeBuilder<EnemyRunState>&) {}

private:
    EnemyController* Find(Animator& animator);
};

}  // namespace sw
