/*
 * Shows and drops the hair, beard and armour of one kind of armed character. Dress puts the pieces
 * on by count and returns the head armour it drew; the caller must keep that index and hand it to
 * Break, since the setup itself stores nothing.
 */
#include "characters/enemy_skin_type_setup.h"

#include "characters/armed_moves.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"

namespace sw {

namespace {

// The holder is switched on even when it has no children. The drawn index stays below childCount,
// as the upper bound of Range is excluded.
void ShowOneChild(Transform* holder, Random& random) {
    if (!holder) return;
    for (Transform* c : holder->children()) c->object().SetActive(false);
    if (holder->childCount() > 0) holder->GetChild(random.Range(0, holder->childCount()))->object().SetActive(true);
    holder->object().SetActive(true);
}

// Objects that would show through the armour are hidden with it, and Fall brings them back.
void Wear(const ArmourObj& a) {
    for (auto& o : a.armours)
        if (o) o->SetActive(true);
    for (auto& o : a.willHideObjs)
        if (o) o->SetActive(false);
}

void Fall(const ArmourObj& a, Random& random) {
    for (auto& o : a.armours)
        if (o) ArmedMoves::BreakIt(*o, random);
    for (auto& o : a.willHideObjs)
        if (o) o->SetActive(true);
}

// Written over T so that the sidekick's type registers the inherited fields under its own
// description.
template <class T>
void DescribeSetup(TypeBuilder<T>& t) {
    t.Field("skins", &T::skins);
    t.Field("hairsHolder", &T::hairsHolder);
    t.Field("beardsHolders", &T::beardsHolders);
    t.Field("shoulderArmour", &T::shoulderArmour);
    t.Field("kneeArmour", &T::kneeArmour);
    t.Field("wristArmour", &T::wristArmour);
    t.Field("thighArmour", &T::thighArmour);
    t.Field("headArmours", &T::headArmours);
}

}  // namespace

int EnemySkinTypeSetup::Dress(int armourCount, Random& random) const {
    ShowOneChild(hairsHolder.get(), random);
    ShowOneChild(beardsHolders.get(), random);
    if (armourCount >= 1) Wear(shoulderArmour);
    if (armourCount >= 2) Wear(kneeArmour);
    if (armourCount >= 3) Wear(wristArmour);
    if (armourCount >= 4) Wear(thighArmour);
    int head = -1;
    if (armourCount >= 5 && !headArmours.empty()) {
        head = random.Range(0, static_cast<int>(headArmours.size()));
        Wear(headArmours[static_cast<size_t>(head)]);
    }
    return head;
}

// The limits mirror Dress: c of 4 drops only the head piece, 2 drops wrist, thigh and head, and 0
// or less drops the shoulder too. A head index of -1 drops no head armour.
void EnemySkinTypeSetup::Break(int c, int headArmourInd, Random& random) const {
    if (c <= 0) Fall(shoulderArmour, random);
    if (c < 2) Fall(kneeArmour, random);
    if (c < 3) Fall(wristArmour, random);
    if (c < 4) Fall(thighArmour, random);
    if (c <= 4 && !headArmours.empty() && headArmourInd >= 0 && headArmourInd < static_cast<int>(headArmours.size()))
        Fall(headArmours[static_cast<size_t>(headArmourInd)], random);
}

void EnemySkinTypeSetup::Describe(TypeBuilder<EnemySkinTypeSetup>& t) { DescribeSetup(t); }
void SideKickSkinTypeSetup::Describe(TypeBuilder<SideKickSkinTypeSetup>& t) { DescribeSetup(t); }

}  // namespace sw
