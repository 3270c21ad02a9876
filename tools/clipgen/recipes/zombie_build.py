#!/usr/bin/env python3
"""Builds the zombie's animation and template from tools/clipgen/recipes/zombie.json.

    python3 tools/clipgen/recipes/zombie_build.py build/release/tools/clipgen/clipgen

1. clipgen writes the base clips of the recipe (a humanoid rig, bones by child path).
2. The locomotion, idle and hit clips get the zombie's reach: both arms held forward with a
   slow sway, instead of the gait's arm swing.
3. Every track is bound to each body of the template (Skins/Skin0/Hips/..., HitSkins/...),
   since each skin is a rig of its own and only the shown one is seen.
4. The controller (Anim/Zombie/ZombieController) and the template (Zombie.json) are written:
   the humanoid ragdoll (HumanoidRagdoll: bodies made only while the ragdoll shows, on the
   "Ragdoll" layer) following the shown body, and the loose arm and head pieces under the root
   (not under Body, so that they stay where they fell when the body is hidden).
"""
import copy, json, math, os, subprocess, sys, tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
OUT = os.path.join(ROOT, "assets", "Anim", "Zombie")

# Bodies: (holder, name, skin colour, shirt, pants)
SKINS = [("Skins", "Skin0", "Zombie/Skin0", "Zombie/Shirt0", "Zombie/Pants0"),
         ("Skins", "Skin1", "Zombie/Skin1", "Zombie/Shirt1", "Zombie/Pants1"),
         ("Skins", "Skin2", "Zombie/Skin2", "Zombie/Shirt2", "Zombie/Pants0"),
         ("Skins", "Skin3", "Zombie/Skin0", "Zombie/Shirt3", "Zombie/Pants1")]
HIT_SKINS = [("HitSkins", "HitSkin0", "Zombie/Skin0", "Zombie/Torn0", "Zombie/Pants0"),
             ("HitSkins", "HitSkin1", "Zombie/Skin2", "Zombie/Torn1", "Zombie/Pants1")]
ESCAPED_SKINS = [("EscapedSkins", "Escaped0", "Zombie/Skin1", "Zombie/Clean", "Zombie/Pants1")]
BOSS_SKINS = [("BossSkins", "Boss0", "Zombie/Skin2", "Zombie/Boss", "Zombie/Pants0")]
BODIES = SKINS + HIT_SKINS + ESCAPED_SKINS + BOSS_SKINS

# The rig of the humanoid clips (bone, parent path, local position, mesh, which material).
BONES = [
    ("Hips", "", [0, 0.95, 0], "Hips", "pants"),
    ("Spine", "Hips", [0, 0.12, 0], "Spine", "shirt"),
    ("Chest", "Hips/Spine", [0, 0.2, 0], "Chest", "shirt"),
    ("Head", "Hips/Spine/Chest", [0, 0.27, 0], "Head", "skin"),
    ("UpperArm.L", "Hips/Spine/Chest", [-0.2, 0.2, 0], "UpperArm", "shirt"),
    ("LowerArm.L", "Hips/Spine/Chest/UpperArm.L", [0, -0.28, 0], "LowerArm", "skin"),
    ("Hand.L", "Hips/Spine/Chest/UpperArm.L/LowerArm.L", [0, -0.26, 0], "Hand", "skin"),
    ("UpperArm.R", "Hips/Spine/Chest", [0.2, 0.2, 0], "UpperArm", "shirt"),
    ("LowerArm.R", "Hips/Spine/Chest/UpperArm.R", [0, -0.28, 0], "LowerArm", "skin"),
    ("Hand.R", "Hips/Spine/Chest/UpperArm.R/LowerArm.R", [0, -0.26, 0], "Hand", "skin"),
    ("UpperLeg.L", "Hips", [-0.1, -0.05, 0], "UpperLeg", "pants"),
    ("LowerLeg.L", "Hips/UpperLeg.L", [0, -0.43, 0], "LowerLeg", "pants"),
    ("Foot.L", "Hips/UpperLeg.L/LowerLeg.L", [0, -0.42, 0], "Foot", "skin"),
    ("UpperLeg.R", "Hips", [0.1, -0.05, 0], "UpperLeg", "pants"),
    ("LowerLeg.R", "Hips/UpperLeg.R", [0, -0.43, 0], "LowerLeg", "pants"),
    ("Foot.R", "Hips/UpperLeg.R/LowerLeg.R", [0, -0.42, 0], "Foot", "skin"),
]

ARMS = {"Hips/Spine/Chest/UpperArm.L": (282, 0, 12), "Hips/Spine/Chest/UpperArm.R": (278, 0, -12),
        "Hips/Spine/Chest/UpperArm.L/LowerArm.L": (352, 0, 0), "Hips/Spine/Chest/UpperArm.R/LowerArm.R": (348, 0, 0)}
REACHING = {"IdleA", "IdleB", "Wake", "WalkA", "WalkB", "RunA", "RunB", "HitFront", "Repelled", "StandUp"}


def reach_forward(clip):
    """Replaces the arm tracks by arms held forward that sway a little over the clip."""
    length = clip["length"]
    tracks = [t for t in clip["tracks"] if t["path"] not in ARMS]
    for i, (path, (x, y, z)) in enumerate(sorted(ARMS.items())):
        keys = []
        for k in range(9):
            t = length * k / 8
            sway = 4 * math.sin(2 * math.pi * k / 8 + i)
            keys.append({"t": round(t, 4), "v": [x + sway, y, z + sway * 0.5]})
        tracks.append({"path": path, "property": "rotation", "interpolation": "smooth", "keys": keys})
    clip["tracks"] = tracks


def bind_to_bodies(clip, bodies):
    tracks = []
    for holder, name, *_ in bodies:
        for t in clip["tracks"]:
            c = copy.deepcopy(t)
            c["path"] = f"{holder}/{name}/{t['path']}"
            tracks.append(c)
    clip["tracks"] = tracks


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=None, separators=(",", ":"))
        f.write("\n")


def build_clips(clipgen):
    tmp = tempfile.mkdtemp()
    subprocess.run([clipgen, "--recipe", os.path.join(os.path.dirname(__file__), "zombie.json"), "--out", tmp], check=True)
    clips = {}
    for fn in sorted(os.listdir(tmp)):
        with open(os.path.join(tmp, fn)) as f:
            clip = json.load(f)
        if clip["name"] in REACHING:
            reach_forward(clip)
        if clip["name"] == "UmbrellaHold":
            # Only the right arm holds the umbrella up.
            clip["tracks"] = [t for t in clip["tracks"] if "UpperArm.R" in t["path"]]
            for t in clip["tracks"]:
                for k in t["keys"]:
                    if t["path"].endswith("UpperArm.R"):
                        k["v"] = [200, 0, -20]
                    else:
                        k["v"] = [330, 0, 0]
        bind_to_bodies(clip, BODIES)
        clips[clip["name"]] = clip
    # The controller's placeholder slots, filled per zombie from the variants.
    for slot, source in (("ZIdle", "IdleA"), ("ZWalk", "WalkA"), ("ZRun", "RunA")):
        c = copy.deepcopy(clips[source])
        c["name"] = slot
        clips[slot] = c
    os.makedirs(OUT, exist_ok=True)
    for name, clip in clips.items():
        write(os.path.join(OUT, name + ".json"), clip)


def trig(name):
    return {"parameter": name, "mode": "if"}


def build_controller():
    A = "Anim/Zombie/"
    params = [{"name": n, "type": "trigger"} for n in
              ["Active", "Runn", "Walkk", "Run", "Attack", "AttackArmoured", "Hit", "HitBoss", "ToDown"]]
    params += [{"name": "Speed", "type": "float", "default": 0}, {"name": "HitAngle", "type": "float"},
               {"name": "DownSpeed", "type": "float", "default": 1}]
    params += [{"name": n, "type": "bool"} for n in ["Down", "WeekShot", "Dancing", "UmbrellaOpen"]]
    to_bite = [{"to": "Eat", "conditions": [trig("Attack")], "duration": 0.15},
               {"to": "Repelled", "conditions": [trig("AttackArmoured")], "duration": 0.1}]
    states = [
        {"name": "Idle", "clip": A + "ZIdle", "callbacks": [{"type": "ZombieIdleState", "fields": {"animName": "ZIdle"}}],
         "transitions": [{"to": "Wake", "conditions": [trig("Active")], "duration": 0.2}]},
        {"name": "Wake", "clip": A + "Wake", "loop": False,
         "transitions": [{"to": "WalkA", "conditions": [], "exitTime": 1, "duration": 0.2}]},
        {"name": "WalkA", "clip": A + "ZWalk", "speedParameter": "Speed",
         "callbacks": [{"type": "ZombieWalkState", "fields": {"animName": "ZWalk"}}],
         "transitions": [{"to": "Run", "conditions": [trig("Run")], "duration": 0.25}] + to_bite},
        {"name": "Run", "clip": A + "ZRun", "speedParameter": "Speed",
         "callbacks": [{"type": "ZombieRunState", "fields": {"animName": "ZRun"}}],
         "transitions": to_bite},
        {"name": "Eat", "clip": A + "Eat", "callbacks": [{"type": "ZombieAttackState"}],
         "transitions": [{"to": "Repelled", "conditions": [trig("AttackArmoured")], "duration": 0.1}]},
        {"name": "Repelled", "clip": A + "Repelled", "loop": False,
         "transitions": [{"to": "WalkA", "conditions": [], "exitTime": 1, "duration": 0.2}]},
        {"name": "Hit", "clip": A + "HitFront", "loop": False, "callbacks": [{"type": "ZombieHitState"}],
         "transitions": [{"to": "WalkA", "conditions": [], "exitTime": 1, "duration": 0.2}]},
        {"name": "Down", "clip": A + "Down", "loop": False,
         "transitions": [{"to": "StandUp", "conditions": [], "exitTime": 1.6, "duration": 0.2}]},
        {"name": "StandUp", "clip": A + "StandUp", "loop": False, "speedParameter": "DownSpeed",
         "callbacks": [{"type": "ZombieStandState"}],
         "transitions": [{"to": "WalkA", "conditions": [], "exitTime": 1, "duration": 0.2}]},
        {"name": "Dance", "clip": A + "Dance"},
    ]
    any_state = [
        {"to": "Dance", "conditions": [trig("Dancing")], "duration": 0.2},
        {"to": "Down", "conditions": [trig("ToDown")], "duration": 0.1},
        {"to": "Hit", "conditions": [trig("Hit")], "duration": 0.1, "canTransitionToSelf": True},
        {"to": "Hit", "conditions": [trig("HitBoss")], "duration": 0.1, "canTransitionToSelf": True},
        {"to": "Run", "conditions": [trig("Runn")], "duration": 0.2},
        {"to": "WalkA", "conditions": [trig("Walkk")], "duration": 0.2},
    ]
    # "Dancing" is a bool: the dance is left only by a reset.
    any_state[0]["conditions"] = [{"parameter": "Dancing", "mode": "if"}]
    any_state[0]["canTransitionToSelf"] = False
    umbrella_mask = [f"{h}/{n}/Hips/Spine/Chest/UpperArm.R" for h, n, *_ in BODIES]
    doc = {
        "kind": "AnimationController", "name": "Zombie",
        "comment": "The zombie's controller. Layer 0 moves the body by root motion (the agent only steers); layer 1 is empty; layer 2 holds the umbrella up while it is open. Slots ZIdle, ZWalk, ZRun take each zombie's own variants.",
        "parameters": params,
        "clips": [{"name": "Empty", "length": 1, "loop": True, "tracks": []}],
        "layers": [
            {"name": "Base", "entry": "Idle", "states": states, "anyState": any_state},
            {"name": "Extra", "weight": 0, "blending": "override", "entry": "Empty", "states": [{"name": "Empty", "clip": "Empty"}]},
            {"name": "Umbrella", "weight": 0, "blending": "override", "mask": umbrella_mask, "entry": "Hold",
             "states": [{"name": "Hold", "clip": A + "UmbrellaHold"}]},
        ],
    }
    write(os.path.join(OUT, "ZombieController.json"), doc)


def body(holder, name, skin, shirt, pants, active):
    mats = {"skin": "Materials/" + skin, "shirt": "Materials/" + shirt, "pants": "Materials/" + pants}
    nodes = {}
    root = None
    for bone, parent, pos, mesh, mat in BONES:
        node = {"name": bone, "position": pos,
                "components": [{"type": "MeshFilter", "mesh": "Meshes/Player/Body/" + mesh},
                               {"type": "MeshRenderer", "materials": [mats[mat]]}]}
        if bone == "Head":
            # Hollow eyes and a slack jaw make the face.
            node["children"] = [
                {"name": "EyeL", "position": [-0.07, 0.12, 0.13], "components": [{"type": "MeshFilter", "shape": "Sphere", "size": [0.06, 0.05, 0.03]}, {"type": "MeshRenderer", "materials": ["Materials/Zombie/Eye"]}]},
                {"name": "EyeR", "position": [0.07, 0.12, 0.13], "components": [{"type": "MeshFilter", "shape": "Sphere", "size": [0.06, 0.05, 0.03]}, {"type": "MeshRenderer", "materials": ["Materials/Zombie/Eye"]}]},
                {"name": "Mouth", "position": [0, 0.02, 0.13], "components": [{"type": "MeshFilter", "shape": "Box", "size": [0.1, 0.04, 0.03]}, {"type": "MeshRenderer", "materials": ["Materials/Zombie/Mouth"]}]}]
        nodes[(parent + "/" + bone).strip("/")] = node
        if parent == "":
            root = node
        else:
            nodes[parent].setdefault("children", []).append(node)
    return {"name": name, "active": active, "children": [root]}


def piece(name, meshes, collider_size, collider_center):
    """A loose limb or head piece: inactive until broken off, then a falling body of its own."""
    kids = [{"name": n, "position": pos, "components": [
        {"type": "MeshFilter", "mesh": "Meshes/Player/Body/" + mesh},
        {"type": "MeshRenderer", "materials": ["Materials/" + mat]}]} for n, pos, mesh, mat in meshes]
    return {"name": name, "active": False, "layer": "Ragdoll",
            "components": [{"type": "Rigidbody", "mass": 3, "drag": 0.1, "angularDrag": 0.5, "stillSolidsOnly": True},
                           {"type": "BoxCollider", "size": collider_size, "center": collider_center}],
            "children": kids}


def pieces():
    skin, torn = "Zombie/Skin0", "Zombie/Torn0"
    out = []
    for side in ("L", "R"):
        out.append(piece("LowerArm" + side, [("LowerArm", [0, 0, 0], "LowerArm", skin), ("Hand", [0, -0.26, 0], "Hand", skin)],
                         [0.09, 0.34, 0.09], [0, -0.17, 0]))
        out.append(piece("UpperArm" + side, [("UpperArm", [0, 0, 0], "UpperArm", torn)], [0.1, 0.28, 0.1], [0, -0.14, 0]))
    out.append(piece("Head", [("Head", [0, 0, 0], "Head", skin)], [0.2, 0.24, 0.22], [0, 0.12, 0]))
    return {"name": "Pieces", "children": out}


def build_template():
    holders = {}
    for i, (holder, name, skin, shirt, pants) in enumerate(BODIES):
        holders.setdefault(holder, []).append(body(holder, name, skin, shirt, pants, holder == "Skins" and name == "Skin0"))
    children = [{"name": h, "children": b} for h, b in holders.items()]
    children.append({"name": "Umbrella", "children": [
        {"name": "UmbrellaOpen", "active": False, "position": [0.25, 2.3, 0.1], "components": [
            {"type": "MeshFilter", "shape": "Cylinder", "size": [1.1, 0.08, 1.1]}, {"type": "MeshRenderer", "materials": ["Materials/Zombie/Umbrella"]}]},
        {"name": "UmbrellaClosed", "active": False, "position": [0.32, 0.8, 0.05], "components": [
            {"type": "MeshFilter", "shape": "Cylinder", "size": [0.07, 0.9, 0.07]}, {"type": "MeshRenderer", "materials": ["Materials/Zombie/Umbrella"]}]}]})
    a = "Anim/Zombie/"
    controller = {
        "type": "ZombieController",
        "_zombiSkinsHolder": "Body/Skins", "_zombiBossSkinsHolder": "Body/BossSkins",
        "_idleAnimationClips": [a + "IdleA", a + "IdleB"],
        "_walkAnimationClips": [a + "WalkA", a + "WalkB"],
        "_runAnimationClips": [a + "RunA", a + "RunB"],
        "_zombiHitSkinsHolder": "Body/HitSkins", "_zombiEscapedSkinsHolder": "Body/EscapedSkins",
        "deactivateMe": "Body", "deactivateDelay": 3,
        "skinnedMeshRenderer": "Body/Skins/Skin0/Hips/Spine/Chest",
        "umbrellaOpen": "Body/Umbrella/UmbrellaOpen", "umbrellaClose": "Body/Umbrella/UmbrellaClosed",
    }
    skin0 = "Body/Skins/Skin0/Hips/Spine/Chest"
    doc = {
        "kind": "template",
        "comment": "A zombie (generated by tools/clipgen/recipes/zombie_build.py). The root is the stage target; Body carries the controller, its trigger capsule (the player's body passes into it for the bite), the agent that steers, the animator whose walk and run clips move it, the ragdoll (made at creation, its bodies only while it shows) and four skins, two hit skins, an escaped and a boss skin, each a rig of its own; Pieces holds the arm and head pieces that break off.",
        "root": {"name": "Zombie", "children": [{
            "name": "Body", "tag": "Zombie",
            "components": [
                {"type": "CapsuleCollider", "isTrigger": True, "center": [0, 1, 0], "height": 2, "radius": 0.35},
                {"type": "NavAgent", "speed": 3.5, "angularSpeed": 240, "acceleration": 20, "stoppingDistance": 0,
                 "radius": 0.3, "height": 1.9, "updatePosition": True, "updateRotation": False},
                {"type": "Animator", "controller": a + "ZombieController", "applyRootMotion": True},
                {"type": "HumanoidRagdoll", "rig": "Body/Skins/Skin0", "layer": "Ragdoll", "totalMass": 200, "evenMasses": True},
                {"type": "RagdollPuppet", "mode": "Kinematic", "restAfterKill": 1.2, "sleepSpeed": 0.5, "killNudge": 20},
                {"type": "ZombieDamageController", "ragdoll": "Body",
                 "_leftArmJoints": [skin0 + "/UpperArm.L/LowerArm.L", skin0 + "/UpperArm.L"],
                 "_rightArmJoints": [skin0 + "/UpperArm.R/LowerArm.R", skin0 + "/UpperArm.R"],
                 "_headJoint": skin0 + "/Head",
                 "_leftArmParts": ["Pieces/LowerArmL", "Pieces/UpperArmL"],
                 "_rightArmParts": ["Pieces/LowerArmR", "Pieces/UpperArmR"],
                 "_headPart": "Pieces/Head",
                 "marbleMaterials": ["Materials/Zombie/Marble0", "Materials/Zombie/Marble1"],
                 "_rigHolders": ["Body/Skins", "Body/HitSkins", "Body/EscapedSkins", "Body/BossSkins"]},
                {"type": "ZombieOffScreenIndicator"},
                {"type": "CoinHit"},
                {"type": "Flicker", "GFX": ["Body/Skins", "Body/HitSkins"]},
                {"type": "DeactivateMe"},
                controller,
            ],
            "children": children}, pieces()]},
    }
    write(os.path.join(ROOT, "assets", "Zombie.json"), doc)


def build_materials():
    colours = {"Skin0": "#7fae6a", "Skin1": "#93a884", "Skin2": "#6f9a76", "Shirt0": "#6a5a8c", "Shirt1": "#8c5a3a",
               "Shirt2": "#3a6c8c", "Shirt3": "#8f8f70", "Pants0": "#3d3a4a", "Pants1": "#4a3b2a", "Torn0": "#7a2a2a",
               "Torn1": "#6a3030", "Clean": "#e8e0c8", "Boss": "#2a2a2a", "Eye": "#f0e040", "Mouth": "#3a0e0e",
               "Umbrella": "#d04060"}
    folder = os.path.join(ROOT, "assets", "Materials", "Zombie")
    os.makedirs(folder, exist_ok=True)
    for name, colour in colours.items():
        with open(os.path.join(folder, name + ".json"), "w") as f:
            f.write('{ "kind": "material", "shader": "Lit", "params": { "_Color": "%s" } }\n' % colour)


if __name__ == "__main__":
    clipgen = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "tools", "clipgen", "clipgen")
    build_clips(clipgen)
    build_controller()
    build_materials()
    build_template()
