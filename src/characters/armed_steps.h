#pragma once
// The steps armed enemies and sidekicks take alike: a sidekick fights as an enemy does, from
// claiming a mounted weapon to taking cover, ducking, aiming and the shot hook. C is
// EnemyController or SideKickController; it names its state enumeration StateType and
// hands its state out through ArmedState(), and makes these steps its friend.

#include "platform/scene/math.h"

#include "characters/armed_moves.h"
#include "characters/cover_point.h"
#include "play/level_services.h"
#include "weapons/heavy_weapon.h"
#include "platform/animation/aim_solver.h"
#include "platform/animation/animator.h"
#include "platform/navigation/nav_agent.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "weapons/shooting.h"

namespace sw {

template <class C>
struct ArmedSteps {
    using S = typename C::StateType;

    // The shot hook of the firing clips: a ray at the target, then new aim jitter.
    static void CapacityDowner(C& c) {
        if (c.ArmedState() == S::Dead || !c._shooting) return;
        c._shooting->ShootRAY(c._targetTransform.get());
        c.SetAccuricy();
    }

    // Moves the aim point by the jitter of this distance and weapon.
    static void SetAccuricy(C& c) {
        if (c._aimIK && c._aimIK->target)
            ArmedMoves::Jitter(*c._aimIK->target, c._targetDistance, c._accuricyYPos, c.AutomaticWeapon(),
                               c.world().random());
    }

    // Claims a free mounted weapon and goes to it, or else takes cover.
    static void PrepeareBehaviour(C& c) {
        c.LookAt(c._targetTransform.get());
        if (!c.heavyWeapon && c._gamePlayManager) {
            for (auto& h : c._gamePlayManager->heavyWeapons) {
                if (h && !h->equipped) {
                    h->equipped = true;
                    c.heavyWeapon = h;
                    break;
                }
            }
        }
        if (!c.heavyWeapon) {
            c.TakeCover();
            return;
        }
        c.HeavyWeaponEquipping();
    }

    // Runs to the claimed mounted weapon's hold position.
    static void HeavyWeaponEquipping(C& c) {
        c.ArmedState() = S::HeavyWeaponEquipping;
        if (c._agent) {
            c._agent->stoppingDistance = 0;
            c._agent->speed = 5;
            if (c._agent->enabled() && c.heavyWeapon && c.heavyWeapon->holdPosition) {
                c._agent->ClearPath();
                c._agent->SetGoal(c.heavyWeapon->holdPosition->position());
            }
        }
        if (c._animator) c._animator->SetTrigger("Run");
    }

    // Takes the mounted weapon at its hold position.
    static void HeavyWeaponEquip(C& c) {
        c.ArmedState() = S::HeavyWeaponEquipped;
        if (!c.heavyWeapon) return;
        c.fireRatePaternValue = c.heavyWeapon->fireRatePaternValue;
        if (c.heavyWeapon->holdPosition) c.transform().SetRotation(c.heavyWeapon->holdPosition->rotation());
        if (c._shooting) c._shooting->EquipHeavyWeapon(c.heavyWeapon.get());
    }

    // Runs for a free cover position ("CE" becomes "CU"), or rushes when there is none.
    static void TakeCover(C& c) {
        ArmedMoves::TagCover(c._currentCoverPoint.get(), false);
        Transform* cover = c._gamePlayManager ? ArmedMoves::FindCover(c._gamePlayManager->coverPoses,
                                                                      c._preDefinedCoverPoint.get(), c._groundYPos,
                                                                      c.world().random())
                                              : nullptr;
        if (!cover) {
            c.Rush();
            return;
        }
        c._currentCoverPoint = cover;
        ArmedMoves::TagCover(cover, true);
        if (c._agent) {
            c._agent->stoppingDistance = 0;
            c._agent->speed = 5;
            if (c._agent->enabled()) {
                c._agent->ClearPath();
                c._agent->SetGoal(cover->position());
            }
        }
        if (c.ArmedState() == S::Aimed && c._animator) c._animator->SetTrigger("Run");
        c.ArmedState() = S::TakeCover;
    }

    // Ducks at the cover position while it is still usable, or only aims at a stand-and-aim point.
    static void Covering(C& c) {
        if (!c._gamePlayManager || !ArmedMoves::Usable(c._gamePlayManager->coverPoses, c._currentCoverPoint.get())) {
            c.PrepeareBehaviour();
            return;
        }
        if (c._aimIK) c._aimIK->SetWeight(0);
        c.ArmedState() = S::Covering;
        if (c._shooting) c._shooting->ShootEnd();
        c.LookAt(c._currentCoverPoint->parent());
        Transform* holder = c._currentCoverPoint->parent();
        const CoverPoint* point = holder ? holder->object().GetComponent<CoverPoint>() : nullptr;
        if (point && point->_dontCover) {
            c.fireRatePaternValue = 30;
            c.onlyAim = true;
            c.Aiming();
        } else if (c._animator) {
            c._animator->SetTrigger("Covering");
        }
        if (c._animator) c._animator->ResetTrigger("Run");
    }

    // Crouched in cover: may throw a grenade, then aims again after 0.5–2 s.
    static void Covered(C& c) {
        c.ArmedState() = S::Covered;
        if (c._animator) c._animator->ResetTrigger("Covering");
        ArmedMoves::SetCollider(c._collider.get(), 1, 0.5f);
        Random& r = c.world().random();
        if (r.Range(0, 10) == 0) {
            if (c._gamePlayManager && c._gamePlayManager->StageEnemiesHaveGrenades() && !c._noGrenade && c._targetDistance > 6 && c._shooting &&
                c._targetTransform) {
                Vec3 dir = c._targetTransform->position() - c.transform().position();
                dir = glm::length(dir) > 1e-4f ? glm::normalize(dir) : c.transform().forward();
                c._shooting->ThrowGrenade(c._targetDistance, dir, c._targetTransform->position().y);
            }
        }
        c.CancelInvoke("Aiming");
        c.Invoke("Aiming", r.Range(0.5f, 2.0f));
    }

    // Stands up to aim at the target.
    static void Aiming(C& c) {
        c.ArmedState() = S::Aiming;
        c.LookAt(c._targetTransform.get());
        if (c._animator) c._animator->SetTrigger("Aiming");
    }
};

}  // namespace sw
