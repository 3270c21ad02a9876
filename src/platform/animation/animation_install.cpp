/*
 * Connects the animation service to a world by registering its reflected types, its asset loaders
 * and its system. Each loader parses a document that the database has already read and turns a
 * parse error into an AssetError carrying the file, JSON pointer and reason. The controller loader
 * goes further: it loads the clips it names through the same database and makes a trial instance
 * of each state callback, so bad authored fields surface at load and not when an animator starts
 * the state. InstallAnimation ties these steps together for one world.
 */
#include "platform/animation/animation_install.h"

#include <memory>

#include "platform/animation/aim_solver.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_json.h"
#include "platform/animation/controller_json.h"
#include "platform/animation/look_at_solver.h"
#include "platform/animation/rig_part.h"
#include "platform/animation/state_callback.h"
#include "platform/animation/timeline_asset.h"
#include "platform/animation/timeline_player.h"
#include "platform/animation/tweener.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/database_asset_resolver.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"

namespace sw {

namespace {

// "props/door" gives "door"; a path without a slash is returned whole. The loaders use it to name
// assets that carry no name of their own.
std::string LastName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads "/pointer: reason" (as field errors put it) into its parts.
void SplitFieldError(const std::string& what, const std::string& base, std::string& pointer, std::string& reason) {
    // Splits at the first ": ", so the reason may itself contain colons. With base
    // "/layers/0/states/1/callbacks/0/fields", the text "/speed: not a number" yields that base
    // plus "/speed" and the reason "not a number". Text that does not start with a slash is kept
    // whole as the reason, at base.
    size_t colon = what.find(": ");
    if (what.rfind('/', 0) == 0 && colon != std::string::npos) {
        pointer = base + what.substr(0, colon);
        reason = what.substr(colon + 2);
    } else {
        pointer = base;
        reason = what;
    }
}

}  // namespace

// Registers the enums ahead of the components whose fields use them. InstallAnimation takes the
// presence of "Animator" as the sign that this has run, so that name must stay in step with the
// check there.
void RegisterAnimationTypes(TypeRegistry& types) {
    types.RegisterEnum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Scaled", AnimatorUpdateMode::Scaled},
                                                                  {"Unscaled", AnimatorUpdateMode::Unscaled}});
    types.RegisterEnum<RigPartShape>("RigPartShape",
                                     {{"Box", RigPartShape::Box}, {"Capsule", RigPartShape::Capsule}, {"Sphere", RigPartShape::Sphere}});
    RegisterComponent<Animator>(types, "Animator");
    RegisterComponent<TimelinePlayer>(types, "TimelinePlayer");
    RegisterComponent<Tweener>(types, "Tweener");
    RegisterComponent<AimSolver>(types, "AimSolver");
    RegisterComponent<LookAtSolver>(types, "LookAtSolver");
    RegisterComponent<RigPart>(types, "RigPart");
}

// Loaders return shared_ptr<void>, so the typeid given with each kind is what records the real
// type; it must match the pointer the lambda returns.
void RegisterAnimationAssetKinds(AssetDatabase& db) {
    db.RegisterKind("AnimationClip", typeid(AnimationClip), [](const AssetSource& src, AssetDatabase&) -> std::shared_ptr<void> {
        ClipLoadResult r = ReadClipValue(*src.document, LastName(src.path));
        if (r.error) throw AssetError(src.file, r.error->jsonPointer, r.error->reason);
        return r.clip;
    });
    db.RegisterKind("Timeline", typeid(TimelineAsset), [](const AssetSource& src, AssetDatabase&) -> std::shared_ptr<void> {
        TimelineLoadResult r = ReadTimelineValue(*src.document, LastName(src.path));
        if (r.error) throw AssetError(src.file, r.error->jsonPointer, r.error->reason);
        return r.timeline;
    });
    db.RegisterKind("AnimationController", typeid(AnimationController),
                    [](const AssetSource& src, AssetDatabase& d) -> std::shared_ptr<void> {
                        // Loads a clip while the controller is still being read. An AssetError is
                        // caught here and handed back as err.reason with a null clip, so the
                        // failure comes out as the controller's own error; other exceptions pass
                        // through.
                        ClipResolver clips = [&d](std::string_view path, AnimationAssetError& err) -> std::shared_ptr<const AnimationClip> {
                            try {
                                return d.Load<AnimationClip>(std::string(path));
                            } catch (const AssetError& e) {
                                err.reason = e.what();
                                return nullptr;
                            }
                        };
                        ControllerLoadResult r = ReadControllerValue(*src.document, clips);
                        if (r.error) throw AssetError(src.file, r.error->jsonPointer, r.error->reason);
                        // Runs after the error check, since it needs a controller. Unlike the clip
                        // and timeline readers, ReadControllerValue is given no fallback name, so
                        // the name is filled in here.
                        if (r.controller->name().empty()) r.controller->SetName(LastName(src.path));
                        // Every state callback must be made and its fields read, as animators will.
                        DatabaseAssetResolver assets(&d);
                        const auto& layers = r.controller->layers();
                        for (size_t l = 0; l < layers.size(); ++l)
                            for (size_t s = 0; s < layers[l].states.size(); ++s)
                                for (size_t c = 0; c < layers[l].states[s].callbacks.size(); ++c) {
                                    const StateCallbackSpec& desc = layers[l].states[s].callbacks[c];
                                    std::string at = "/layers/" + std::to_string(l) + "/states/" + std::to_string(s) +
                                                     "/callbacks/" + std::to_string(c);
                                    std::string error;
                                    // The result is a temporary used only as a test; on failure
                                    // error holds the text that is split below.
                                    if (MakeStateCallback(d.types(), desc.type, desc.fields, &assets, error).callback) continue;
                                    std::string pointer, reason;
                                    // Depends on the wording of MakeStateCallback's message: an
                                    // unknown type is reported at ".../callbacks/0/type", anything
                                    // else at or below ".../callbacks/0/fields". Change the two
                                    // together.
                                    bool unknownType = error.rfind("unknown state callback type", 0) == 0;
                                    SplitFieldError(error, at + (unknownType ? "/type" : "/fields"), pointer, reason);
                                    throw AssetError(src.file, pointer, reason);
                                }
                        return r.controller;
                    });
}

void InstallAnimation(World& world) {
    // Types may already be there from an earlier call, so they are registered only if "Animator"
    // is not found.
    if (!world.types().Find("Animator")) RegisterAnimationTypes(world.types());
    if (world.hasAssets()) RegisterAnimationAssetKinds(world.assets());
    // Keeps one AnimationSystem per world when this is called again; a second would step its own
    // separate lists.
    if (!AnimationSystem::Of(world)) world.AddSystem(std::make_unique<AnimationSystem>(world));
}

}  // namespace sw
