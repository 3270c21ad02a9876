#pragma once
// Wiring of the animation service into a world: its component, state-callback and enum types,
// its asset kinds ("AnimationClip", "AnimationController", "Timeline") and its system.

namespace sw {

class World;
class TypeRegistry;
class AssetDatabase;

// Registers Animator, TimelinePlayer, Tweener, AimSolver, LookAtSolver, RigPart and the enums
// their fields use (AnimatorUpdateMode, RigPartShape). The ragdoll puppet is registered by its
// own package (RegisterRagdollTypes, ragdoll_registration.h).
void RegisterAnimationTypes(TypeRegistry& types);
// Registers the loaders of clips, controllers and timelines. Broken files throw AssetError with
// the JSON pointer; a controller's clip paths load through the database, and its state
// callbacks must name registered state callback types whose fields read.
void RegisterAnimationAssetKinds(AssetDatabase& db);
// Does both (types only when not yet registered; kinds when the world has assets) and adds the
// AnimationSystem to the world.
void InstallAnimation(World& world);

}  // namespace sw
