#!/usr/bin/env python3
"""Builds the armed enemy's and the sidekick's animation and templates from
tools/clipgen/recipes/armed.json.

    python3 tools/clipgen/recipes/armed_build.py build/release/tools/clipgen/clipgen

1. clipgen writes the base clips (the humanoid rig of the zombie's recipe, bones by child path
   from the animated Body object, so the weapons' shot clips bind to the same bones).
2. The controllers Anim/Armed/EnemyController and Anim/Armed/SideKickController: the same
   states, parameters and layers, each with its own state callbacks.
3. The templates Enemy.json, SideKick.json and its parachute variant SideKickParachute.json, and
   their materials.
"""
import copy, json, os, subprocess, sys, tempfile

HERE = os.path.dirname(__file__)
sys.path.insert(0, HERE)
from zombie_build import BONES, write  # noqa: E402  the shared humanoid rig

ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
OUT = os.path.join(ROOT, "assets", "Anim", "Armed")
A = "Anim/Armed/"
CHEST = "Hips/Spine/Chest"
HEAD = CHEST + "/Head"
HAND_R = CHEST + "/UpperArm.R/LowerArm.R/Hand.R"
HAND_L = CHEST + "/UpperArm.L/LowerArm.L/Hand.L"


def build_clips(clipgen):
    tmp = tempfile.mkdtemp()
    subprocess.run([clipgen, "--recipe", os.path.join(HERE, "armed.json"), "--out", tmp], check=True)
    os.makedirs(OUT, exist_ok=True)
    for fn in sorted(os.listdir(tmp)):
        with open(os.path.join(tmp, fn)) as f:
            clip = json.load(f)
        write(os.path.join(OUT, clip["name"] + ".json"), clip)


def trig(name):
    return {"parameter": name, "mode": "if"}


def between(param, lo, hi):
    return [{"parameter": param, "mode": "greater", "threshold": lo}, {"parameter": param, "mode": "less", "threshold": hi}]


def controller(kind):
    params = [{"name": n, "type": "trigger"} for n in
              ["Active", "Run", "Covering", "Aiming", "Hit", "Shot", "Reload", "GrenadeC", "GrenadeF"]]
    params += [{"name": n, "type": "float"} for n in ["X", "Y", "HitInd", "DeathInd", "ZAngle"]]
    params += [{"name": n, "type": "bool"} for n in ["Death", "ZDeath", "Shoot"]]
    params += [{"name": "WeaponType", "type": "int"}]
    run_cb = [{"type": kind + "RunState"}]
    locomotion = {"x": "X", "y": "Y", "children": [
        {"clip": A + "AimIdle", "position": [0, 0]}, {"clip": A + "WalkForward", "position": [0, 0.5]},
        {"clip": A + "RunForward", "position": [0, 1]}, {"clip": A + "RunBack", "position": [0, -1]},
        {"clip": A + "RunLeft", "position": [-1, 0]}, {"clip": A + "RunRight", "position": [1, 0]}]}
    states = [
        {"name": "Idle", "clip": A + "Idle",
         "transitions": [{"to": "Locomotion", "conditions": [trig("Active")], "duration": 0.2}]},
        {"name": "Locomotion", "blend2d": locomotion, "callbacks": run_cb,
         "transitions": [{"to": "TakeCover", "conditions": [trig("Covering")], "duration": 0.15},
                         {"to": "StandAim", "conditions": [trig("Aiming")], "duration": 0.15}]},
        {"name": "TakeCover", "clip": A + "TakeCover", "loop": False,
         "transitions": [{"to": "Covered", "conditions": [], "exitTime": 1, "duration": 0.1}]},
        {"name": "Covered", "clip": A + "CoverIdle", "callbacks": [{"type": kind + "CoveredState"}],
         "transitions": [{"to": "StandAim", "conditions": [trig("Aiming")], "duration": 0.15},
                         {"to": "Locomotion", "conditions": [trig("Run")], "duration": 0.15}]},
        {"name": "StandAim", "clip": A + "StandAim", "loop": False,
         "transitions": [{"to": "Aimed", "conditions": [], "exitTime": 1, "duration": 0.1}]},
        {"name": "Aimed", "clip": A + "AimIdle", "callbacks": [{"type": kind + "AimedState"}],
         "transitions": [{"to": "Locomotion", "conditions": [trig("Run")], "duration": 0.15},
                         {"to": "TakeCover", "conditions": [trig("Covering")], "duration": 0.15}]},
    ]
    hits = ["HitFront", "HitBack", "HitLeft", "HitRight", "Stunned"]
    for i, h in enumerate(hits):
        states.append({"name": "Hit%d" % i, "clip": A + h, "loop": False,
                       "transitions": [{"to": "Locomotion", "conditions": [], "exitTime": 1, "duration": 0.15}]})
    deaths = ["DeathCover", "DeathBack", "DeathForward", "DeathLeft", "DeathRight", "DeathBack", "DeathForward",
              "DeathLeft", "DeathRight", "DeathHeavy"]
    for i, d in enumerate(deaths):
        states.append({"name": "Death%d" % i, "clip": A + d, "loop": False})
    states.append({"name": "Eaten", "clip": A + "Eaten", "loop": False})
    any_state = [{"to": "Eaten", "conditions": [trig("ZDeath")], "duration": 0.1}]
    for i in range(len(deaths)):
        any_state.append({"to": "Death%d" % i, "conditions": [trig("Death")] + between("DeathInd", i - 0.5, i + 0.5),
                          "duration": 0.1})
    for i in range(len(hits)):
        any_state.append({"to": "Hit%d" % i, "conditions": [trig("Hit")] + between("HitInd", i - 0.5, i + 0.5),
                          "duration": 0.08, "canTransitionToSelf": True})
    upper = [
        {"name": "Empty", "clip": "Empty"},
        {"name": "Shot", "clip": "Shoot", "loop": False,
         "transitions": [{"to": "Empty", "conditions": [], "exitTime": 1, "duration": 0.05}]},
        {"name": "AutoFire", "clip": "Shoot", "loop": True,
         "transitions": [{"to": "Empty", "conditions": [{"parameter": "Shoot", "mode": "ifNot"}], "duration": 0.05}]},
        {"name": "Reload", "clip": A + "Reload", "loop": False,
         "transitions": [{"to": "Empty", "conditions": [], "exitTime": 1, "duration": 0.1}]},
        {"name": "GrenadeC", "clip": A + "GrenadeClose", "loop": False,
         "transitions": [{"to": "Empty", "conditions": [], "exitTime": 1, "duration": 0.1}]},
        {"name": "GrenadeF", "clip": A + "GrenadeFar", "loop": False,
         "transitions": [{"to": "Empty", "conditions": [], "exitTime": 1, "duration": 0.1}]},
    ]
    upper_any = [{"to": "Shot", "conditions": [trig("Shot")], "duration": 0.02, "canTransitionToSelf": True},
                 {"to": "AutoFire", "conditions": [{"parameter": "Shoot", "mode": "if"}], "duration": 0.05},
                 {"to": "Reload", "conditions": [trig("Reload")], "duration": 0.1},
                 {"to": "GrenadeC", "conditions": [trig("GrenadeC")], "duration": 0.1},
                 {"to": "GrenadeF", "conditions": [trig("GrenadeF")], "duration": 0.1}]
    doc = {
        "kind": "AnimationController", "name": kind,
        "comment": "The %s controller (tools/clipgen/recipes/armed_build.py). Layer 0: idle, locomotion, cover and aim, hit reactions by HitInd and deaths by DeathInd; the body is placed by code from the agent, and follows the root in hits and deaths. Layer 1 (upper body): the shot, the automatic loop (both take the weapon's clip through the \"Shoot\" slot), the reload and the two grenade throws." % ("armed enemy's" if kind == "Enemy" else "sidekick's"),
        "parameters": params,
        "clips": [{"name": "Empty", "length": 1, "loop": True, "tracks": []},
                  {"name": "Shoot", "length": 0.3, "loop": False, "tracks": []}],
        "layers": [
            {"name": "Base", "entry": "Idle", "states": states, "anyState": any_state},
            {"name": "UpperBody", "weight": 1, "blending": "override", "mask": ["Hips/Spine"], "entry": "Empty",
             "states": upper, "anyState": upper_any},
        ],
    }
    write(os.path.join(OUT, kind + "Controller.json"), doc)


def box(name, pos, size, mat, rot=None, shape="Box", active=True, comps=None, children=None, layer=None):
    node = {"name": name, "position": pos,
            "components": [{"type": "MeshFilter", "shape": shape, "size": size},
                           {"type": "MeshRenderer", "materials": ["Materials/Armed/" + mat]}] + (comps or [])}
    if rot:
        node["rotation"] = rot
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    if layer:
        node["layer"] = layer
    return node


def group(name, children, pos=(0, 0, 0), active=True):
    n = {"name": name, "position": list(pos), "children": children}
    if not active:
        n["active"] = False
    return n


def armour(name, pos, size, mat="Armour"):
    return box(name, pos, size, mat, active=False, layer="Armour",
               comps=[{"type": "BoxCollider", "size": size}, {"type": "Rigidbody", "isKinematic": True, "useGravity": False}])


def rig(shirt, pants, skin, extras):
    """The humanoid rig; extras maps a bone path to children hung on that bone."""
    mats = {"skin": "Materials/Armed/" + skin, "shirt": "Materials/Armed/" + shirt, "pants": "Materials/Armed/" + pants}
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


def face():
    return [box("EyeL", [-0.07, 0.12, 0.13], [0.05, 0.04, 0.02], "Eye", shape="Sphere"),
            box("EyeR", [0.07, 0.12, 0.13], [0.05, 0.04, 0.02], "Eye", shape="Sphere")]


def gun_hold():
    # The weapon's forward runs along the hand (the bone hangs along -Y); its muzzle ray and
    # the projectiles' start point leave from it.
    return {"name": "GunHold", "position": [0, -0.08, 0.03], "rotation": [90, 0, 0],
            "children": [{"name": "AimPoint", "position": [0, 0.05, 0.45]}]}


ENEMY_TYPES = {
    # kind: (hair alternatives on the head, outfit alternatives on the chest)
    "Looter": ([("Beanie", [0, 0.2, 0], [0.3, 0.14, 0.3], "LooterCap", "Sphere"),
                ("Bandana", [0, 0.05, 0.1], [0.28, 0.1, 0.12], "LooterRag", "Box")],
               [("Jacket", [0, 0.02, 0], [0.44, 0.42, 0.3], "LooterJacket", "Box")]),
    "Hazmat": ([("Hood", [0, 0.12, 0], [0.34, 0.36, 0.33], "HazmatSuit", "Sphere")],
               [("Suit", [0, 0.0, 0], [0.46, 0.46, 0.32], "HazmatSuit", "Box"),
                ("SuitTank", [0, 0.02, -0.18], [0.3, 0.4, 0.12], "HazmatTank", "Box")]),
    "Soldier": ([("Helmet", [0, 0.2, 0], [0.34, 0.18, 0.36], "SoldierOlive", "Sphere")],
                [("Vest", [0, 0.02, 0], [0.46, 0.42, 0.32], "SoldierVest", "Box")]),
    "Expert": ([("Balaclava", [0, 0.12, 0], [0.3, 0.32, 0.3], "ExpertBlack", "Sphere"),
                ("Beret", [0.03, 0.24, 0], [0.3, 0.08, 0.3], "ExpertRed", "Sphere")],
               [("Tactical", [0, 0.02, 0], [0.46, 0.42, 0.32], "ExpertBlack", "Box")]),
}


def armour_pieces():
    return {
        CHEST + "/UpperArm.L": [armour("ShoulderL", [0, -0.02, 0], [0.16, 0.1, 0.16])],
        CHEST + "/UpperArm.R": [armour("ShoulderR", [0, -0.02, 0], [0.16, 0.1, 0.16])],
        "Hips/UpperLeg.L/LowerLeg.L": [armour("KneeL", [0, -0.02, 0.06], [0.12, 0.12, 0.06])],
        "Hips/UpperLeg.R/LowerLeg.R": [armour("KneeR", [0, -0.02, 0.06], [0.12, 0.12, 0.06])],
        CHEST + "/UpperArm.L/LowerArm.L": [armour("WristL", [0, -0.18, 0], [0.1, 0.08, 0.1])],
        CHEST + "/UpperArm.R/LowerArm.R": [armour("WristR", [0, -0.18, 0], [0.1, 0.08, 0.1])],
        "Hips/UpperLeg.L": [armour("ThighL", [0, -0.18, 0.05], [0.16, 0.2, 0.08])],
        "Hips/UpperLeg.R": [armour("ThighR", [0, -0.18, 0.05], [0.16, 0.2, 0.08])],
    }


def armour_setup(b):
    """ArmourObj entries for the shared armour pieces; b is the path prefix of the rig."""
    p = lambda path, n: f"{b}/{path}/{n}"
    return {
        "shoulderArmour": {"name": "Shoulder", "armours": [p(CHEST + "/UpperArm.L", "ShoulderL"), p(CHEST + "/UpperArm.R", "ShoulderR")]},
        "kneeArmour": {"name": "Knee", "armours": [p("Hips/UpperLeg.L/LowerLeg.L", "KneeL"), p("Hips/UpperLeg.R/LowerLeg.R", "KneeR")]},
        "wristArmour": {"name": "Wrist", "armours": [p(CHEST + "/UpperArm.L/LowerArm.L", "WristL"), p(CHEST + "/UpperArm.R/LowerArm.R", "WristR")]},
        "thighArmour": {"name": "Thigh", "armours": [p("Hips/UpperLeg.L", "ThighL"), p("Hips/UpperLeg.R", "ThighR")]},
        "headArmours": [{"name": "Helmet", "armours": [p(HEAD, "HeadArmour/ArmourHelmet")]},
                        {"name": "Visor", "armours": [p(HEAD, "HeadArmour/ArmourVisor")]}],
    }


def head_armour():
    return group("HeadArmour", [armour("ArmourHelmet", [0, 0.22, 0], [0.36, 0.16, 0.38]),
                                armour("ArmourVisor", [0, 0.13, 0.14], [0.3, 0.1, 0.06], mat="Visor")])


def common_components(kind, controller):
    b = "Body/Hips"
    return [
        {"type": "CapsuleCollider", "center": [0, 1, 0], "height": 2, "radius": 0.4},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "NavAgent", "speed": 5, "angularSpeed": 360, "acceleration": 20, "stoppingDistance": 0,
         "radius": 0.5, "height": 1.9, "updatePosition": False, "updateRotation": False},
        {"type": "Animator", "controller": A + kind + "Controller", "applyRootMotion": True},
        {"type": "AimSolver", "target": "Body/Setup/LookPoint/AimTarget", "weight": 0,
         "bones": [b + "/Spine", b + "/Spine/Chest"], "maxDegrees": 60},
        # The humanoid ragdoll of the ragdoll deaths: kinematic and without bodies while alive;
        # its bones hang on the root, since the death clip's root motion moves Body.
        {"type": "HumanoidRagdoll", "rig": "Body", "holder": ".", "layer": "Ragdoll", "totalMass": 70},
        {"type": "RagdollPuppet", "mode": "Kinematic"},
        {"type": "Shooting", "_weaponHolder": f"{b}/Spine/Chest/UpperArm.R/LowerArm.R/Hand.R/GunHold",
         "_fixedAimPoint": f"{b}/Spine/Chest/UpperArm.R/LowerArm.R/Hand.R/GunHold/AimPoint",
         "_grenadeHand": f"{b}/Spine/Chest/UpperArm.L/LowerArm.L/Hand.L"},
        {"type": "CoinHit"},
        controller,
    ]


def setup_children():
    return [group("Setup", [group("LookPoint", [{"name": "AimTarget", "position": [0, 1, 0]}], pos=(0, 0, 5)),
                            {"name": "ShootTrigger", "position": [0, 1, 0]}])]


def build_enemy():
    extras = armour_pieces()
    extras.setdefault(HEAD, []).extend(face() + [head_armour()])
    accessories, setups = [], {}
    b = "Body/Hips"
    for kind, (hairs, outfits) in ENEMY_TYPES.items():
        hh = group(kind + "Hairs", [box(n, p, s, m, shape=sh) for n, p, s, m, sh in hairs], active=False)
        oh = group(kind + "Outfit", [group("Look", [box(n, p, s, m, shape=sh) for n, p, s, m, sh in outfits])], active=False)
        extras[HEAD].append(hh)
        extras.setdefault(CHEST, []).append(oh)
        accessories += [f"{b}/Spine/Chest/Head/{kind}Hairs", f"{b}/Spine/Chest/{kind}Outfit"]
        s = {"hairsHolder": f"{b}/Spine/Chest/Head/{kind}Hairs", "beardsHolders": f"{b}/Spine/Chest/{kind}Outfit"}
        s.update(armour_setup("Body"))
        setups[kind.lower() + "SkinSetup"] = s
    for path, pieces in armour_pieces().items():
        for piece in pieces:
            accessories.append(f"{b}/{path[len('Hips/'):]}/{piece['name']}" if path.startswith("Hips/") else f"{b}/{piece['name']}")
    accessories += [f"{b}/Spine/Chest/Head/HeadArmour/ArmourHelmet", f"{b}/Spine/Chest/Head/HeadArmour/ArmourVisor"]
    extras[HAND_R] = [gun_hold()]
    body = rig("EnemyShirt", "EnemyPants", "Skin", extras)
    skin = {"type": "EnemySkin", "enemySkinType": "Soldier", "allAccessories": accessories}
    skin.update(setups)
    ctrl = {"type": "EnemyController", "_enemySetup": "Body/Setup", "ragdoll": "Body"}
    comps = common_components("Enemy", ctrl)
    comps.insert(-1, skin)
    doc = {"kind": "template",
           "comment": "An armed enemy (generated by tools/clipgen/recipes/armed_build.py). The root is the stage target; Body carries the controller, its capsule, the planning agent, the animator, the spine aim solver, the shooting component holding the level's enemy weapon in the right hand, and the skin: per kind (looter, hazmat, soldier, expert) head and chest alternatives, and the armour pieces worn by the armour count (shoulders, knees, wrists, thighs, a head piece).",
           "root": {"name": "Enemy", "children": [{"name": "Body", "tag": "Enemy", "components": comps,
                                                   "children": [body] + setup_children()}]}}
    write(os.path.join(ROOT, "assets", "Enemy.json"), doc)


def parachute():
    """The canopy of the parachute variant, hung over the hips so that it comes down with the body."""
    cloth = box("Cloth", [0, 0.35, 0], [3.2, 1.1, 3.2], "Parachute", shape="Sphere")
    lines = [box("Line" + side, [x, -0.9, 0], [0.03, 2.3, 0.03], "SideKickPants", rot=[0, 0, r])
             for side, x, r in (("L", -0.8, -30), ("R", 0.8, 30))]
    return {"name": "Parachute", "position": [0, 2.25, 0],
            "components": [{"type": "Animator", "controller": "Anim/Armed/ParachuteSway", "applyRootMotion": False}],
            "children": [group("Canopy", [cloth] + lines)]}


def build_sidekick(landing=False):
    extras = armour_pieces()
    extras.setdefault(HEAD, []).extend(face() + [head_armour()])
    b = "Body/Hips"
    extras[HEAD].append(group("Hairs", [box("Cap", [0, 0.2, 0.02], [0.3, 0.1, 0.32], "SideKickCap", shape="Sphere"),
                                        box("Crop", [0, 0.19, -0.01], [0.28, 0.1, 0.28], "Hair", shape="Sphere")], active=False))
    extras.setdefault(CHEST, []).extend([
        group("IdleSkins", [group("Idle0", [box("Coat", [0, 0.02, 0], [0.44, 0.42, 0.3], "CivilianCoat")]),
                            group("Idle1", [box("Coat", [0, 0.02, 0], [0.44, 0.42, 0.3], "CivilianCoat2")])]),
        group("JoinedSkins", [group("Joined0", [box("Vest", [0, 0.02, 0], [0.46, 0.42, 0.32], "SideKickVest"),
                                                box("Band", [-0.22, 0.1, 0], [0.06, 0.1, 0.16], "SideKickBand")])]),
        group("DeadSkins", [group("Dead0", [box("Vest", [0, 0.02, 0], [0.46, 0.42, 0.32], "SideKickDead")])]),
    ])
    extras[HAND_R] = [gun_hold()]
    if landing:
        extras.setdefault("Hips", []).append(parachute())
    body = rig("SideKickShirt", "SideKickPants", "Skin", extras)
    accessories = [f"{b}/Spine/Chest/Head/HeadArmour/ArmourHelmet", f"{b}/Spine/Chest/Head/HeadArmour/ArmourVisor"]
    for path, pieces in armour_pieces().items():
        for piece in pieces:
            accessories.append(f"{b}/{path[len('Hips/'):]}/{piece['name']}")
    s = {"hairsHolder": f"{b}/Spine/Chest/Head/Hairs"}
    s.update(armour_setup("Body"))
    skin = {"type": "SideKickSkin", "standartSkinSetup": s, "allAccessories": accessories}
    ctrl = {"type": "SideKickController", "_sideKickSetup": "Body/Setup", "ragdoll": "Body", "puff": "ZombieBlowParticle",
            "zombieColliderGO": "Body/ZombieContact", "_idleSkinsHolder": f"{b}/Spine/Chest/IdleSkins",
            "_joinedSkinsHolder": f"{b}/Spine/Chest/JoinedSkins", "_deadSkinsHolder": f"{b}/Spine/Chest/DeadSkins"}
    comps = common_components("SideKick", ctrl)
    # Walls hold sidekicks too: a formation place inside a wall puts them beside it.
    comps[1].update({"freezePositionY": True, "pushOutOfStatic": True})
    comps.insert(-1, skin)
    contact = {"name": "ZombieContact", "layer": "Collider",
               "components": [{"type": "CapsuleCollider", "isTrigger": True, "center": [0, 1, 0], "height": 1.8, "radius": 0.3}]}
    doc = {"kind": "template",
           "comment": "A sidekick (generated by tools/clipgen/recipes/armed_build.py): the armed enemy's layout with the sidekick's controller and skin, the idle (civilian coat), joined (blue vest and arm band) and dead looks, and the ZombieContact trigger that meets zombies and obstacles.",
           "root": {"name": "SideKick", "children": [{"name": "Body", "tag": "SideKick", "components": comps,
                                                      "children": [body, contact] + setup_children()}]}}
    if not landing:
        write(os.path.join(ROOT, "assets", "SideKick.json"), doc)
        return
    # The parachute variant: the landing clip on the root (Anim/Armed/SideKickLanding) brings the
    # body down under the canopy and calls the landing hooks beside it.
    doc["comment"] = ("The parachute variant of the sidekick (generated by tools/clipgen/recipes/armed_build.py): the "
                      "sidekick with a canopy over its hips and, on the root, the landing clip that brings it down when "
                      "it is brought into play, its gun stowed until the canopy is down.")
    doc["root"]["components"] = [
        {"type": "Animator", "controller": "Anim/Armed/SideKickLanding", "applyRootMotion": False},
        {"type": "SideKickLanding", "parachute": f"{b}/Parachute", "weapon": f"{b}/Spine/Chest/UpperArm.R/LowerArm.R/Hand.R/GunHold",
         "landAnimator": ".", "landUnarmedAnimator": f"{b}/Parachute", "sideKickControllerAnimator": "Body"}]
    write(os.path.join(ROOT, "assets", "SideKickParachute.json"), doc)


def build_materials():
    colours = {"Skin": "#d8a986", "Eye": "#202020", "Hair": "#3a2a1a", "EnemyShirt": "#3b3b40", "EnemyPants": "#2d2f36",
               "LooterCap": "#6a3a2a", "LooterRag": "#a03030", "LooterJacket": "#6b4f32", "HazmatSuit": "#e0c020",
               "HazmatTank": "#4a4a4a", "SoldierOlive": "#4f5a30", "SoldierVest": "#5c6640", "ExpertBlack": "#1a1a1e",
               "ExpertRed": "#8a1a1a", "Armour": "#6e7378", "Visor": "#203040", "SideKickShirt": "#30507a",
               "SideKickPants": "#2a3344", "SideKickCap": "#1e5fb0", "CivilianCoat": "#8a8a80", "CivilianCoat2": "#70685a",
               "SideKickVest": "#2a78d0", "SideKickBand": "#f0f0f0", "SideKickDead": "#6a2020",
               "Parachute": "#e0782a"}
    folder = os.path.join(ROOT, "assets", "Materials", "Armed")
    os.makedirs(folder, exist_ok=True)
    for name, colour in colours.items():
        with open(os.path.join(folder, name + ".json"), "w") as f:
            f.write('{ "kind": "material", "shader": "Lit", "params": { "_Color": "%s" } }\n' % colour)


if __name__ == "__main__":
    clipgen = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "tools", "clipgen", "clipgen")
    build_clips(clipgen)
    controller("Enemy")
    controller("SideKick")
    build_materials()
    build_enemy()
    build_sidekick()
    build_sidekick(landing=True)
