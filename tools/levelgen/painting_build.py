#!/usr/bin/env python3
"""Writes the painting props and the two levels built on painters.

    python3 tools/levelgen/painting_build.py
    build/release/tools/navbake/navbake --assets assets --all

Output: Materials/Props/Colorable (the props' base and fill materials), Meshes/Props/Colorable,
Props/Colorable (a house front, a car, a fence and a statue that painters colour, and a paint
pot to break), Levels/Level3 ("Conga Line") and Levels/Level5 ("Paint Party"). Edit the tables
here and rerun rather than editing the output; then rebake the navigation.
"""
import json, os

A = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "assets"))


def dump(path, obj, compact=False):
    full = os.path.join(A, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(json.dumps(obj, indent=None if compact else 1) + "\n")


# ---------------- small builders

def mesh(shape, size, mat, pos=(0, 0, 0), name="Mesh", rot=None):
    n = {"name": name, "position": list(pos),
         "components": [{"type": "MeshFilter", "shape": shape, "size": list(size)},
                        {"type": "MeshRenderer", "materials": [mat]}]}
    if rot:
        n["rotation"] = list(rot)
    return n


def solid(name, pos, size, mat, rot=None):
    """A wall or fence the characters walk round: a collider that carves the navigation."""
    n = {"name": name, "position": list(pos),
         "components": [{"type": "BoxCollider", "size": list(size), "center": [0, size[1] / 2, 0]},
                        {"type": "NavSurface", "kind": "Obstacle"}],
         "children": [mesh("Box", size, mat, (0, size[1] / 2, 0))]}
    if rot:
        n["rotation"] = list(rot)
    return n


def ground(name, pos, size, mat, walkable=True):
    """A floor; the city around the level is one too, but nobody's way leads over it."""
    return {"name": name, "position": list(pos),
            "components": [{"type": "LevelGeometry", "boxes": [{"center": [0, -0.25, 0], "size": [size[0], 0.5, size[1]]}]}] +
                          ([{"type": "NavSurface"}] if walkable else []),
            "children": [mesh("Box", (size[0], 0.5, size[1]), mat, (0, -0.25, 0), name="Top")]}


def decal(width, depth, mat):
    return mesh("Box", (width, 0.04, depth), mat, (0, -0.95, 0), name="Decal")


def next_stage(name, pos, width, last):
    """The stage's finish trigger ("ST") with its two markers (the stage flow shows one)."""
    finish = {"name": "FinishMarker", "active": False, "children": [
        decal(width, 1.6, "Materials/Level/FinishMarker"),
        mesh("Box", (0.3, 3.2, 0.3), "Materials/Level/Post", (-width / 2, 0.6, 0), name="PostL"),
        mesh("Box", (0.3, 3.2, 0.3), "Materials/Level/Post", (width / 2, 0.6, 0), name="PostR"),
        mesh("Box", (width + 0.3, 0.7, 0.1), "Materials/Level/FinishMarker", (0, 2.0, 0), name="Banner")]}
    nxt = {"name": "NextMarker", "active": False, "children": [
        decal(width, 1.2, "Materials/Level/StageMarker"),
        mesh("Box", (0.35, 0.05, 1.4), "Materials/Level/StageMarker", (-0.45, -0.94, 1.2), name="ArrowL"),
        mesh("Box", (0.35, 0.05, 1.4), "Materials/Level/StageMarker", (0.45, -0.94, 1.2), name="ArrowR")]}
    return {"name": name, "tag": "ST", "position": list(pos),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width, 2, 1.5]}],
            "children": [finish, nxt]}


def event_volume(name, pos, width, eventing, extra=()):
    """An "AO" trigger the player walks into, with its drawn marker."""
    return {"name": name, "tag": "AO", "position": list(pos),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width, 2, 1.5]},
                           {"type": "EventingScript", "eventing": eventing}] + list(extra),
            "children": [decal(width, 1.5, "Materials/Level/EventMarker"),
                         mesh("Box", (0.3, 0.05, 1.35), "Materials/Level/Hazard", (-0.5, -0.94, 0), name="ChevronL"),
                         mesh("Box", (0.3, 0.05, 1.35), "Materials/Level/Hazard", (0.5, -0.94, 0), name="ChevronR")]}


def camera(height, distance, bounds):
    return {"type": "CameraSetup", "camSetup": {
        "camDamp": 5, "camHeight": height, "camDistance": distance, "camXOffset": 0, "camOrbitRotation": 0,
        "camRotationX": 32, "changeNormalCamFOV": True, "normalCamFOV": 55, "LeftBound": bounds, "RightBound": bounds}}


def crate(name, pos, gem):
    return {"name": name, "tag": "Breakable", "layer": "Breakable", "position": [pos[0], 0.5, pos[1]], "components": [
        {"type": "MeshFilter", "shape": "Box", "size": [1.0, 1.0, 1.0]},
        {"type": "MeshRenderer", "materials": ["Materials/Level/Crate"]},
        {"type": "Rigidbody", "mass": 5, "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "isTrigger": True, "size": [1.0, 1.0, 1.0]},
        {"type": "MakeAction", "actionType": "Break"},
        {"type": "BreakableOnTheWayController", "_health": 1, "hasGem": gem, "gemYPos": 2},
        {"type": "Fracturable", "damageEnabled": True, "maxDamage": 1, "fragmentCount": 12, "fragmentLifetime": 3.5,
         "fragmentSpeed": 3.5, "fragmentLayer": "Collider", "activateByImpact": False}]}


def swing(name, pos, width, speed):
    """A beam on a rope that sweeps across the way ("Obstacle"): it kills followers it touches."""
    beam = {"name": "Beam", "tag": "Obstacle", "layer": "Collider", "position": [0, -3.0, 0],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.8, 1.6, 0.8]}],
            "children": [mesh("Box", (0.1, 2.4, 0.1), "Materials/Level/Post", (0, 1.7, 0), name="Rope"),
                         mesh("Box", (0.8, 1.6, 0.8), "Materials/Level/Beam", name="Block"),
                         mesh("Box", (0.84, 0.3, 0.84), "Materials/Level/Hazard", name="Stripe")]}
    return {"name": name, "position": list(pos), "children": [
        mesh("Box", (0.4, 4.2, 0.4), "Materials/Level/Post", (-width / 2, 2.1, 0), name="PostL"),
        mesh("Box", (0.4, 4.2, 0.4), "Materials/Level/Post", (width / 2, 2.1, 0), name="PostR"),
        mesh("Box", (width + 0.2, 0.3, 0.3), "Materials/Level/Post", (0, 4.1, 0), name="Bar"),
        mesh("Box", (width - 1, 0.04, 2.2), "Materials/Level/Hazard", (0, 0.02, 0), name="Warning"),
        {"name": "Pivot", "position": [0, 4.0, 0], "components": [{"type": "Animator", "controller": "Anim/Level/Swing", "speed": speed}],
         "children": [beam]}]}


def join_spot():
    return mesh("Cylinder", (1.4, 0.03, 1.4), "Materials/Level/JoinMarker", (0, 0.02, 0), name="Spot")


def painter(stage, name, pos, start, see=4, walk_auto=False, events=()):
    return {"name": name, "position": [pos[0], 0, pos[1]], "components": [{"type": "StaticPainterSetup", "staticPainter": {
        "position": f"{stage}/StageObjects/{name}", "painterStartBehaviour": start, "playerSeeRange": see,
        "walkAutomatically": walk_auto, "deactiveOnStart": False, "eventingScripts": list(events)}}],
        "children": [] if walk_auto else [join_spot()]}


def zombie(stage, name, pos, behaviour, see=25, deactive=False):
    return {"name": name, "position": [pos[0], 0, pos[1]], "components": [{"type": "StaticZombieSetup", "staticZombie": {
        "position": f"{stage}/StageObjects/{name}", "zombieBehaviour": behaviour, "zombieMechanismBehaviour": "Follow",
        "targetSeeRange": see, "health": 50, "spawnEnemyType": "none", "deactiveOnStart": deactive,
        "dontStartMusic": False, "eventingScripts": []}}]}


def tree(name, x, z, s):
    return {"name": name, "position": [x, 0, z], "children": [
        mesh("Cylinder", (0.4, 1.6 * s, 0.4), "Materials/Level/Trunk", (0, 0.8 * s, 0), name="Trunk"),
        mesh("Sphere", (2.2 * s, 2.0 * s, 2.2 * s), "Materials/Level/Leaves", (0, 2.3 * s, 0), name="Crown")]}


def level_manager(kind, atmosphere, stages):
    return {"type": "LevelManager", "_levelType": kind, "weather": "Beauty", "atmosphere": atmosphere,
            "enemyWeapons": [{"weapon": "Pistol1", "damage": 10, "capacity": 8}],
            "sideKickWeapons": [{"weapon": "Uzi1", "damage": 8, "capacity": 30}], "levelStages": stages}


CITY = [{"name": "City", "template": "Props/City/District"}, {"name": "Sky", "template": "Props/City/SkyClear"}]


# ---------------- colorable props

def write_props():
    mats = {"Base": {"shader": "Lit", "params": {"_Color": "#ffffff"}},
            # Only the painted part draws: above the fill line the base colour is transparent.
            "Fill": {"shader": "Fill", "params": {"_Color": "#ffffff00", "_fillColor": "#e0533a", "_ySize": 2,
                                                  "_fillAmount": 0, "_waveAmount": 0.04}},
            "PotMetal": {"shader": "Lit", "params": {"_Color": "#b8bcc0"}}}
    for paint, colour in PAINTS.items():
        mats["Pot" + paint] = {"shader": "Lit", "params": {"_Color": colour}}
    for n, m in mats.items():
        dump(f"Materials/Props/Colorable/{n}.json", dict(kind="material", **m), compact=True)

    # Each prop is one mesh (one submesh), drawn by the base material and again by the fill
    # material, whose line rises from the mesh's bottom.
    meshes = {
        "HouseFront": [
            dict(shape="Box", size=[6, 3.2, 0.4], position=[0, 1.6, 0], color="#e6dccb"),
            dict(shape="Box", size=[6.4, 0.4, 0.9], position=[0, 3.4, 0.1], color="#9a4a3a"),
            dict(shape="Box", size=[1.1, 2.1, 0.1], position=[0, 1.05, 0.22], color="#7a5030"),
            dict(shape="Box", size=[1.0, 0.9, 0.1], position=[-1.9, 1.9, 0.22], color="#5a7390"),
            dict(shape="Box", size=[1.0, 0.9, 0.1], position=[1.9, 1.9, 0.22], color="#5a7390"),
            dict(shape="Box", size=[1.4, 0.12, 0.4], position=[0, 2.25, 0.35], color="#8a8478")],
        "Car": [
            dict(shape="Box", size=[1.8, 0.7, 4.0], position=[0, 0.65, 0], color="#c8c8c8"),
            dict(shape="Box", size=[1.6, 0.6, 2.0], position=[0, 1.3, -0.2], color="#a8b8c8"),
            dict(shape="Cylinder", size=[0.7, 0.3, 0.7], position=[-0.9, 0.35, 1.3], rotation=[0, 0, 90], color="#303030"),
            dict(shape="Cylinder", size=[0.7, 0.3, 0.7], position=[0.9, 0.35, 1.3], rotation=[0, 0, 90], color="#303030"),
            dict(shape="Cylinder", size=[0.7, 0.3, 0.7], position=[-0.9, 0.35, -1.3], rotation=[0, 0, 90], color="#303030"),
            dict(shape="Cylinder", size=[0.7, 0.3, 0.7], position=[0.9, 0.35, -1.3], rotation=[0, 0, 90], color="#303030")],
        "Fence": [dict(shape="Box", size=[0.15, 1.2, 0.15], position=[x, 0.6, 0], color="#d8d0c0") for x in
                  (-2.4, -1.6, -0.8, 0, 0.8, 1.6, 2.4)] +
                 [dict(shape="Box", size=[5.0, 0.12, 0.08], position=[0, y, 0.1], color="#d8d0c0") for y in (0.35, 0.9)],
        "Statue": [
            dict(shape="Box", size=[1.4, 0.6, 1.4], position=[0, 0.3, 0], color="#a8a49c"),
            dict(shape="Cylinder", size=[0.7, 1.4, 0.7], position=[0, 1.3, 0], color="#c8c4bc"),
            dict(shape="Sphere", size=[0.6, 0.6, 0.6], position=[0, 2.3, 0], color="#c8c4bc"),
            dict(shape="Box", size=[1.2, 0.2, 0.2], position=[0, 1.8, 0], color="#c8c4bc")],
        "PaintPot": [
            dict(shape="Cylinder", size=[0.7, 0.8, 0.7], position=[0, 0.4, 0], color="#ffffff"),
            dict(shape="Cylinder", size=[0.74, 0.06, 0.74], position=[0, 0.8, 0], color="#d0d0d0")],
    }
    for name, parts in meshes.items():
        dump(f"Meshes/Props/Colorable/{name}.json", {"kind": "mesh", "parts": parts}, compact=True)

    # name: (height ySize, solid footprint, trigger volume, fill colour)
    props = {
        "HouseFront": (3.6, [6, 3.2, 0.6], [7.2, 3, 2.4], "#e0533a"),
        "Car": (1.6, [1.8, 1.6, 4.0], [3, 2.5, 5.2], "#2f7fd8"),
        "Fence": (1.2, [5.0, 1.2, 0.3], [6.2, 2.5, 1.5], "#f0c030"),
        "Statue": (2.6, [1.4, 2.6, 1.4], [2.6, 3, 2.6], "#4cb050"),
    }
    for name, (height, footprint, volume, colour) in props.items():
        dump(f"Props/Colorable/{name}.json", {
            "kind": "template",
            "comment": f"A colorable {name}: painters inside its trigger volume fill it from the ground up in its fill colour (tools/levelgen/painting_build.py).",
            "root": {"name": name, "tag": "Colorable", "layer": "Colorable", "components": [
                {"type": "MeshFilter", "mesh": f"Meshes/Props/Colorable/{name}"},
                {"type": "MeshRenderer", "materials": ["Materials/Props/Colorable/Base", "Materials/Props/Colorable/Fill"]},
                {"type": "BoxCollider", "isTrigger": True, "size": volume, "center": [0, volume[1] / 2, 0]},
                {"type": "ColorableController", "fillColor": colour, "ySize": height, "fillSpeed": 0.1,
                 "FPSfillSpeed": 0.05, "rewardType": "None", "fillSoundSfxType": "Building" if name == "HouseFront" else "Metal"}],
                "children": [{"name": "Solid", "components": [
                    {"type": "BoxCollider", "size": footprint, "center": [0, footprint[1] / 2, 0]},
                    {"type": "NavSurface", "kind": "Obstacle"}]}]}})
    for paint in PAINTS:
        dump(f"Props/Colorable/PaintPot{paint}.json", {
            "kind": "template",
            "comment": "A paint pot: a breakable the storm or a shot breaks (tools/levelgen/painting_build.py).",
            "root": {"name": "PaintPot" + paint, "tag": "Breakable", "layer": "Breakable", "components": [
                {"type": "MeshFilter", "mesh": "Meshes/Props/Colorable/PaintPot"},
                {"type": "MeshRenderer", "materials": ["Materials/Props/Colorable/Pot" + paint]},
                {"type": "Rigidbody", "mass": 3, "isKinematic": True, "useGravity": False},
                {"type": "BoxCollider", "isTrigger": True, "size": [0.8, 0.9, 0.8], "center": [0, 0.45, 0]},
                {"type": "MakeAction", "actionType": "Break"},
                {"type": "BreakableOnTheWayController", "_health": 1, "hasGem": False, "gemYPos": 1.5},
                {"type": "Fracturable", "damageEnabled": True, "maxDamage": 1, "fragmentCount": 10, "fragmentLifetime": 3,
                 "fragmentSpeed": 3, "fragmentLayer": "Collider", "activateByImpact": False}]}})


PAINTS = {"Red": "#e0533a", "Blue": "#2f7fd8", "Yellow": "#f0c030"}


# ---------------- Level 5: Paint Party

def level5():
    s = "Stage1"
    objects = [
        painter(s, "Painter1", (2.5, 15), "Idle"),
        painter(s, "Painter2", (4.5, 18.5), "Wander"),
        painter(s, "Painter3", (1.5, 21), "Random"),
    ]
    colorables = []
    # paintOrder 0..3 from the house front on the left to the statue; the car pays.
    for order, (name, x, z, rot, extra) in enumerate([
            ("HouseFront", 0, 44, 0, {}), ("Car", 6.5, 38, 0, {"rewardType": "Dollar"}),
            ("Fence", -6.5, 38, 90, {}), ("Statue", 0, 49.5, 0, {})]):
        c = {"name": name, "template": f"Props/Colorable/{name}", "position": [x, 0, z], "rotation": [0, rot, 0],
             "components": [dict({"type": "ColorableController", "paintOrder": order}, **extra)]}
        colorables.append(c)
    pots = [{"name": f"Pot{i}", "template": f"Props/Colorable/PaintPot{p}", "position": [x, 0, z]}
            for i, (p, x, z) in enumerate([("Red", 3, 25.5), ("Blue", -1, 26.5), ("Yellow", 5.5, 27.5)])]
    house = {"name": "HousePack", "position": [6.5, 0, 13], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [3, 2, 3], "center": [0, 1, 0]},
        {"type": "HousePackController", "priceText": "PAINTERS", "weaponText": "+1", "spawnSpeed": 40,
         "painterSpawnPoint": "Stage1/HousePack/Door", "worldLabel": "Stage1/HousePack/Label"}],
        "children": [mesh("Box", (3, 2.6, 3), "Materials/Level/Wood", (0, 1.3, 0), name="Hut"),
                     mesh("Box", (3.4, 0.3, 3.4), "Materials/Level/Roof", (0, 2.75, 0), name="Roof"),
                     {"name": "Door", "position": [-2, 0, 0]},
                     {"name": "Label", "position": [0, 3.4, 0], "components": [
                         {"type": "TextLabel3D", "text": "PAINTERS", "size": 0.5, "color": "#ffffff"}]}]}
    stage = {
        "name": s, "position": [0, 0, 0],
        "components": [
            {"type": "StageSetup", "musicType": 0, "nextStageTrigger": f"{s}/NextStage", "stageObjects": f"{s}/StageObjects",
             "brekableHolder": f"{s}/Breakables", "colorableHolder": f"{s}/Colorables", "finishConfetti": [f"{s}/FinishConfetti"]},
            camera(5.7, 6.2, False)],
        "children": [
            {"name": "Stand", "position": [0, 0, 9], "components": [{"type": "PlayerSetup", "dontUsePlayerPosition": False}]},
            {"name": "StageObjects", "children": objects},
            {"name": "Breakables", "children": pots},
            {"name": "Colorables", "children": colorables},
            event_volume("PaintTrigger", (0, 1, 29.5), 15, {"goToPainting": True}),
            house,
            {"name": "FinishConfetti", "active": False, "template": "ColorableConfettiParticle", "position": [0, 4, 44]},
            next_stage("NextStage", (5.5, 1, 51), 5, True)]}
    decor = [solid("WallL", (-8.5, 0, 30), (0.5, 1.4, 44.5), "Materials/Level/Stone"),
             solid("WallR", (8.5, 0, 30), (0.5, 1.4, 44.5), "Materials/Level/Stone"),
             solid("Back", (0, 0, 7.75), (17.5, 1.4, 0.5), "Materials/Level/Stone"),
             solid("Front", (0, 0, 52.25), (17.5, 1.4, 0.5), "Materials/Level/Stone")]
    for i, (x, z, sc) in enumerate([(-6, 2, 1.0), (6.5, 5, 1.2), (-12, 16, 1.1), (12, 24, 0.9), (-11.5, 34, 1.2), (11, 43, 1.0)]):
        decor.append(tree(f"Tree{i}", x, z, sc))
    level = {
        "kind": "template",
        "comment": "Paint Party (tools/levelgen/painting_build.py): a walled yard. Three painters wait to join (idle, wander, random) and a hut brings more once the player has been in it. The AO across the yard sends the painters to paint four props in turn (the house front ahead, the car on the right, the fence on the left, the statue behind the house; the car throws money to the counter) while paint pots wait to be broken. Won when the statue is painted; lost when every painter has died.",
        "root": {"name": "Level5", "components": [level_manager("Color", "Day", [s])],
            "children": CITY + [
                {"name": "Ground", "children": [
                    ground("Yard", (0, 0, 30), (17, 44), "Materials/Level/Grass"),
                    ground("Outside", (0, -0.02, 23), (60, 90), "Materials/City/Plaza", walkable=False)]},
                {"name": "Decor", "children": decor},
                stage]}}
    dump("Levels/Level5.json", level)


# ---------------- Level 3: Conga Line

def level3():
    s1, s2 = "Stage1", "Stage2"
    crates = [crate(f"Crate{i + 1}", p, g) for i, (p, g) in
              enumerate([((-1.5, 6), True), ((1.4, 9.5), False), ((-0.6, 13), False), ((1.8, 16.5), True), ((-1.8, 19), False)])]
    stage1 = {
        "name": s1, "position": [0, 0, 0],
        "components": [{"type": "StageSetup", "musicType": 0, "nextStageTrigger": f"{s1}/NextStage",
                        "stageObjects": f"{s1}/StageObjects", "brekableHolder": f"{s1}/Breakables"},
                       camera(5.3, 5.8, True)],
        "children": [{"name": "Stand", "position": [0, 0, 0], "components": [{"type": "PlayerSetup", "dontUsePlayerPosition": False}]},
                     {"name": "StageObjects"}, {"name": "Breakables", "children": crates},
                     next_stage("NextStage", (0, 1, 22), 9, False)]}
    objects = [
        painter(s2, "Soldier1", (-2.5, 4), "Idle"),
        painter(s2, "Soldier2", (2.5, 5), "Wander"),
        painter(s2, "Soldier3", (0, 8), "Random"),
        painter(s2, "Soldier4", (-4, 9), "Idle"),
        painter(s2, "Soldier5", (4, 10), "Idle"),
        painter(s2, "Soldier6", (-1.5, 6.5), "Idle"),
        painter(s2, "Soldier7", (1.5, 11), "Idle"),
        painter(s2, "Soldier8", (-5.5, 7), "Idle"),
        painter(s2, "Soldier9", (5.5, 7.5), "Idle"),
        painter(s2, "Marcher", (-6, 14), "Wander", walk_auto=True),
        zombie(s2, "Zombie1", (-3, 20), "walking"),
        zombie(s2, "Zombie2", (3, 21), "running"),
        zombie(s2, "Zombie3", (0, 24), "random"),
        zombie(s2, "Zombie4", (5, 26), "walking"),
        zombie(s2, "Zombie5", (-5, 26), "running", deactive=True),
        zombie(s2, "Zombie6", (0, 28), "random", deactive=True),
        {"name": "FirstTwoDown", "components": [
            {"type": "ZombiesDiedCallbackEvent", "zombies": [f"{s2}/StageObjects/Zombie1", f"{s2}/StageObjects/Zombie2"],
             "eventingScript": f"{s2}/StageObjects/FirstTwoDown/Script"}],
         "children": [{"name": "Script", "components": [
             {"type": "EventingScript", "eventing": {"activateZombies": [f"{s2}/StageObjects/Zombie6"]}}]}]},
    ]
    stage2 = {
        "name": s2, "position": [0, 0, 24],
        "components": [{"type": "StageSetup", "musicType": 0, "nextStageTrigger": f"{s2}/NextStage",
                        "stageObjects": f"{s2}/StageObjects", "brekableHolder": f"{s2}/Breakables"},
                       camera(5.7, 6.2, False)],
        "children": [{"name": "Stand", "position": [0, 0, 0], "components": [{"type": "PlayerSetup", "dontUsePlayerPosition": True}]},
                     {"name": "StageObjects", "children": objects}, {"name": "Breakables"},
                     event_volume("Ambush", (0, 1, 12), 15, {"slowMotionEffect": 1.5, "activateZombies": [f"{s2}/StageObjects/Zombie5"]},
                                  extra=[{"type": "ShakeCamera", "myValue": 0.5}, {"type": "Vibrate", "myHapticType": "HeavyImpact"}]),
                     next_stage("NextStage", (0, 1, 33), 15, True)]}
    decor = [solid("FenceL", (-4.4, 0, 10.6), (0.3, 0.9, 27.2), "Materials/Level/Wood"),
             solid("FenceR", (4.4, 0, 10.6), (0.3, 0.9, 27.2), "Materials/Level/Wood"),
             solid("Back", (0, 0, -3), (9, 0.9, 0.3), "Materials/Level/Wood"),
             solid("YardL", (-8.5, 0, 41.5), (0.5, 1.6, 35), "Materials/Level/Stone"),
             solid("YardR", (8.5, 0, 41.5), (0.5, 1.6, 35), "Materials/Level/Stone"),
             solid("YardNearL", (-6.45, 0, 24), (4.1, 1.6, 0.5), "Materials/Level/Stone"),
             solid("YardNearR", (6.45, 0, 24), (4.1, 1.6, 0.5), "Materials/Level/Stone"),
             solid("YardFar", (0, 0, 59.25), (17.5, 1.6, 0.5), "Materials/Level/Stone")]
    for i, (x, z, sc) in enumerate([(-11, -6, 1.0), (12, -4, 1.2), (-12, 8, 1.1), (11, 14, 0.9), (-12, 32, 1.2), (12, 44, 1.0), (-11, 52, 1.1)]):
        decor.append(tree(f"Tree{i}", x, z, sc))
    level = {
        "kind": "template",
        "comment": "Conga Line (tools/levelgen/painting_build.py): S1 a fenced path of crates; S2 a walled yard where nine soldier followers wait to join the chain (idle, wander, random), one for each zombie and some to spare, and a tenth marches by on its own. Four Follow zombies stand at the far end; the AO halfway brings a fifth with slow motion, shake and a buzz, and the death of the first two brings a sixth. Each follower that touches a zombie dies with it. Won when the zombies are gone; lost when every follower has died.",
        "root": {"name": "Level3", "components": [level_manager("Break", "Cloudy", [s1, s2])],
            "children": CITY + [
                {"name": "Ground", "children": [
                    ground("Path", (0, 0, 10), (9, 26), "Materials/Level/Path"),
                    ground("Yard", (0, 0, 41.5), (17, 35.5), "Materials/Level/Dirt"),
                    ground("Outside", (0, -0.02, 25), (60, 90), "Materials/City/Plaza", walkable=False)]},
                {"name": "Decor", "children": decor},
                stage1, stage2]}}
    dump("Levels/Level3.json", level)


if __name__ == "__main__":
    write_props()
    level5()
    level3()
