#!/usr/bin/env python3
"""Builds the painter's animation and template from tools/clipgen/recipes/painter.json.

    python3 tools/clipgen/recipes/painter_build.py build/release/tools/clipgen/clipgen

1. clipgen writes the base clips (the humanoid rig of the zombie's recipe, bones by child path
   from the animated Body object) and the placeholder slots PIdle, PWalk and PRun that each
   painter fills with its own variants.
2. The controller Anim/Painter/PainterController.
3. The template Painter.json with both looks (painter and soldier follower) and its materials.
"""
import copy, json, os, subprocess, sys, tempfile

HERE = os.path.dirname(__file__)
sys.path.insert(0, HERE)
from zombie_build import BONES, write  # noqa: E402  the shared humanoid rig

ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
OUT = os.path.join(ROOT, "assets", "Anim", "Painter")
A = "Anim/Painter/"
M = "Materials/Painter/"
CHEST = "Hips/Spine/Chest"
HEAD = CHEST + "/Head"
HAND_R = CHEST + "/UpperArm.R/LowerArm.R/Hand.R"
HAND_L = CHEST + "/UpperArm.L/LowerArm.L/Hand.L"


def build_clips(clipgen):
    tmp = tempfile.mkdtemp()
    subprocess.run([clipgen, "--recipe", os.path.join(HERE, "painter.json"), "--out", tmp], check=True)
    clips = {}
    for fn in sorted(os.listdir(tmp)):
        with open(os.path.join(tmp, fn)) as f:
            clip = json.load(f)
        clips[clip["name"]] = clip
    for slot, source in (("PIdle", "IdleA"), ("PWalk", "WalkA"), ("PRun", "RunA")):
        c = copy.deepcopy(clips[source])
        c["name"] = slot
        clips[slot] = c
    os.makedirs(OUT, exist_ok=True)
    for name, clip in clips.items():
        write(os.path.join(OUT, name + ".json"), clip)


def trig(name):
    return {"parameter": name, "mode": "if"}


def build_controller():
    params = [{"name": n, "type": "trigger"} for n in ["Walkk", "Active", "Hit", "Run", "Attack", "Covering", "Aiming"]]
    params += [{"name": n, "type": "bool"} for n in ["Dancing", "Painting", "Down"]]
    params += [{"name": "Speed", "type": "float", "default": 0}, {"name": "HitAngle", "type": "float"}]
    to_paint = {"to": "Paint", "conditions": [{"parameter": "Painting", "mode": "if"}], "duration": 0.2}
    states = [
        {"name": "Idle", "clip": A + "PIdle", "callbacks": [{"type": "PainterIdleState", "fields": {"animName": "PIdle"}}],
         "transitions": [{"to": "Walk", "conditions": [trig("Walkk")], "duration": 0.2},
                         {"to": "RunA", "conditions": [trig("Active")], "duration": 0.2}]},
        {"name": "Walk", "clip": A + "PWalk", "speedParameter": "Speed",
         "callbacks": [{"type": "PainterWalkState", "fields": {"animName": "PWalk"}}],
         "transitions": [{"to": "RunA", "conditions": [trig("Run")], "duration": 0.25}, to_paint]},
        {"name": "RunA", "clip": A + "PRun", "speedParameter": "Speed",
         "callbacks": [{"type": "PainterRunState", "fields": {"animName": "PRun"}}], "transitions": [to_paint]},
        {"name": "Paint", "clip": A + "Paint",
         "transitions": [{"to": "RunA", "conditions": [{"parameter": "Painting", "mode": "ifNot"}], "duration": 0.2}]},
        {"name": "Dance", "clip": A + "Dance"},
        {"name": "Hit", "clip": A + "HitFront", "loop": False, "callbacks": [{"type": "PainterHitState"}],
         "transitions": [{"to": "RunA", "conditions": [], "exitTime": 1, "duration": 0.2}]},
    ]
    any_state = [
        # "Dancing" is a bool: the dance is left only by a reset.
        {"to": "Dance", "conditions": [{"parameter": "Dancing", "mode": "if"}], "duration": 0.2, "canTransitionToSelf": False},
        {"to": "Hit", "conditions": [trig("Hit")], "duration": 0.1, "canTransitionToSelf": True},
        {"to": "Walk", "conditions": [trig("Walkk")], "duration": 0.2},
    ]
    doc = {
        "kind": "AnimationController", "name": "Painter",
        "comment": "The painter's controller (tools/clipgen/recipes/painter_build.py). Walk and run move the body by root motion (the agent only steers; the follower chain carries it while it is in the chain). Slots PIdle, PWalk, PRun take each painter's own variants. The soldier look uses it too.",
        "parameters": params,
        "layers": [{"name": "Base", "entry": "Idle", "states": states, "anyState": any_state}],
    }
    write(os.path.join(OUT, "PainterController.json"), doc)


def box(name, pos, size, mat, shape="Box", rot=None, active=True):
    node = {"name": name, "position": pos,
            "components": [{"type": "MeshFilter", "shape": shape, "size": size},
                           {"type": "MeshRenderer", "materials": [M + mat]}]}
    if rot:
        node["rotation"] = rot
    if not active:
        node["active"] = False
    return node


def group(name, children, pos=(0, 0, 0), active=True):
    n = {"name": name, "position": list(pos), "children": children}
    if not active:
        n["active"] = False
    return n


def look(name, coat, hat, extra=(), hat_shape="Sphere"):
    """One skin: a coat over the chest and a hat over the head (heights from the chest bone)."""
    return group(name, [box("Coat", [0, 0.02, 0], [0.46, 0.42, 0.32], coat),
                        box("Hat", [0, 0.47, 0], [0.32, 0.12, 0.34], hat, shape=hat_shape)] + list(extra))


def splash(mat, x, y):
    return box("Splash" + mat, [x, y, 0.165], [0.12, 0.1, 0.01], mat)


LOOKS = {
    # holder: skins (name, coat, hat, extras)
    "PainterIdle": [("Overall0", "Overall", "PainterCap", []), ("Overall1", "OverallBlue", "PainterCap", [])],
    "PainterJoined": [("Splashed0", "Overall", "PainterCap", [splash("PaintRed", -0.1, 0.08), splash("PaintYellow", 0.12, -0.05)]),
                      ("Splashed1", "OverallBlue", "PainterCap", [splash("PaintGreen", 0.08, 0.1), splash("PaintRed", -0.12, -0.08)])],
    "PainterDead": [("Ruined0", "OverallDead", "PainterCap", [])],
    "SoldierIdle": [("Fatigue0", "SoldierOlive", "SoldierHelmet", [])],
    "SoldierJoined": [("Vest0", "SoldierVest", "SoldierHelmet", [box("Band", [-0.22, 0.1, 0], [0.06, 0.1, 0.16], "SoldierBand")])],
    "SoldierDead": [("Fallen0", "SoldierDead", "SoldierHelmet", [])],
}


def rig(extras):
    mats = {"skin": M + "Skin", "shirt": M + "Shirt", "pants": M + "Pants"}
    nodes, root = {}, None
    for bone, parent, pos, mesh, mat in BONES:
        node = {"name": bone, "position": pos,
                "components": [{"type": "MeshFilter", "mesh": "Meshes/Player/Body/" + mesh},
                               {"type": "MeshRenderer", "materials": [mats[mat]]}]}
        path = (parent + "/" + bone).strip("/")
        node["children"] = list(extras.get(path, []))
        nodes[path] = node
        if parent == "":
            root = node
        else:
            nodes[parent]["children"].append(node)
    return root


def build_template():
    extras = {CHEST: [group(h, [look(*s) for s in skins]) for h, skins in LOOKS.items()],
              HEAD: [box("EyeL", [-0.07, 0.12, 0.13], [0.05, 0.04, 0.02], "Eye", shape="Sphere"),
                     box("EyeR", [0.07, 0.12, 0.13], [0.05, 0.04, 0.02], "Eye", shape="Sphere")],
              # The bucket hangs from the left hand, the roller from the right; shown once joined.
              HAND_L: [group("Bucket", [box("Pail", [0, -0.14, 0], [0.2, 0.22, 0.2], "Bucket", shape="Cylinder"),
                                        box("Paint", [0, -0.04, 0], [0.17, 0.02, 0.17], "PaintRed", shape="Cylinder")],
                             active=False)],
              HAND_R: [group("Brush", [box("Handle", [0, -0.1, 0.05], [0.04, 0.04, 0.3], "Handle"),
                                       box("Roller", [0, -0.1, 0.22], [0.24, 0.07, 0.07], "PaintRed", shape="Cylinder",
                                           rot=[0, 0, 90])], active=False)]}
    body = rig(extras)
    b = "Body/" + CHEST + "/"
    controller = {
        "type": "PainterController",
        "_painterSetup": "Body/Setup", "ragdoll": "Body", "_headJoint": "Body/" + HEAD,
        "_idleSkinsHolderPainter": b + "PainterIdle", "_joinedSkinsHolderPainter": b + "PainterJoined",
        "_deadSkinsHolderPainter": b + "PainterDead",
        "_idleSkinsHolderSoldier": b + "SoldierIdle", "_joinedSkinsHolderSoldier": b + "SoldierJoined",
        "_deadSkinsHolderSoldier": b + "SoldierDead",
        "_collider": "Body",
        "_idleAnimationClips": [A + "IdleA", A + "IdleB"],
        "_walkAnimationClips": [A + "WalkA", A + "WalkB"],
        "_runAnimationClips": [A + "RunA", A + "RunB"],
        "deactivateMe": "Body", "deactivateDelay": 3,
        "zombieColliderGO": "Body/ZombieContact", "dropPaintPS": "Body/PaintDrops",
        "bucket": "Body/" + HAND_L + "/Bucket", "brush": "Body/" + HAND_R + "/Brush",
        "puff": "ZombieBlowParticle",
    }
    drops = {"name": "PaintDrops", "position": [0.3, 0.6, 0.1], "components": [{
        "type": "ParticleEffect", "duration": 1.0, "loop": True, "startLifetime": [0.5, 0.8], "startSpeed": [0.2, 0.5],
        "startSize": [0.06, 0.1], "startColor": "#e0533a", "gravity": 1.0, "rateOverTime": 0.05, "bursts": [],
        "shape": "Sphere", "shapeRadius": 0.05, "endSizeFactor": 0.5, "material": "Materials/Level/Confetti"}]}
    doc = {
        "kind": "template",
        "comment": "A painter, and in break levels a soldier follower (generated by tools/clipgen/recipes/painter_build.py). The root is the stage target; Body carries the controller, its capsule (it touches zombies, obstacles and the colorables' volumes), a kinematic body, the agent that steers, the animator whose walk and run move it, the ragdoll, the skins of both looks on the chest, the bucket and roller in its hands and the paint drops.",
        "root": {"name": "Painter", "children": [{
            "name": "Body", "tag": "Painter",
            "components": [
                {"type": "CapsuleCollider", "center": [0, 1, 0], "height": 2, "radius": 0.35},
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"type": "NavAgent", "speed": 5, "angularSpeed": 360, "acceleration": 20, "stoppingDistance": 0.5,
                 "radius": 0.3, "height": 1.9, "updatePosition": False, "updateRotation": False},
                {"type": "Animator", "controller": A + "PainterController", "applyRootMotion": True},
                {"type": "RagdollPuppet"},
                {"type": "CoinHit"},
                {"type": "Flicker", "GFX": ["Body/Hips"]},
                {"type": "DeactivateMe"},
                controller,
            ],
            "children": [body,
                         {"name": "ZombieContact", "layer": "Collider", "components": [
                             {"type": "CapsuleCollider", "isTrigger": True, "center": [0, 1, 0], "height": 1.8, "radius": 0.55}]},
                         group("Setup", [{"name": "LookPoint", "position": [0, 1.5, 3]}]),
                         drops]}]},
    }
    write(os.path.join(ROOT, "assets", "Painter.json"), doc)


def build_materials():
    colours = {"Skin": "#d8a986", "Eye": "#202020", "Shirt": "#e8e4da", "Pants": "#8a8478",
               "Overall": "#f2efe6", "OverallBlue": "#9cc4e8", "OverallDead": "#6a3030", "PainterCap": "#f5f5f0",
               "PaintRed": "#e0533a", "PaintYellow": "#f0c030", "PaintGreen": "#4cb050", "Bucket": "#b8bcc0",
               "Handle": "#7a5030", "SoldierOlive": "#4f5a30", "SoldierVest": "#5c6640", "SoldierBand": "#f0f0f0",
               "SoldierDead": "#4a2020", "SoldierHelmet": "#3e4828"}
    folder = os.path.join(ROOT, "assets", "Materials", "Painter")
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
