#!/usr/bin/env python3
"""Writes the city's materials, meshes and prop templates (docs/assets.md, "The city").

    python3 tools/citygen/city_build.py

Materials/City, Meshes/City and Props/City are its output: edit the tables here (facade
colours, floors, block seeds, the district's grid) and rerun rather than editing the meshes.
Random choices use fixed seeds, so a rerun writes the same files. The city has no collider
and no navigation surface: nothing here changes a level's navigation bake.
"""
import json, math, os, random

A = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
def dump(path, obj, compact=False):
    full = os.path.join(A, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        f.write(json.dumps(obj, indent=None if compact else 1) + '\n')

R = lambda v: round(v, 3)

# ---------------- materials
mats = {
  'Asphalt':   {"shader": "Ground", "params": {"_Color": "#50545a", "_lineColor": "#5a5e64", "_tileSize": 6, "_lineWidth": 0.02, "_checker": 0.025}},
  'Sidewalk':  {"shader": "Ground", "params": {"_Color": "#b9b5ab", "_lineColor": "#a19d93", "_tileSize": 1.5, "_lineWidth": 0.05, "_checker": 0.02}},
  'Plaza':     {"shader": "Ground", "params": {"_Color": "#9c968c", "_lineColor": "#87817a", "_tileSize": 2.5, "_lineWidth": 0.04, "_checker": 0.035}},
  'LaneMark':  {"shader": "Lit", "params": {"_Color": "#e9e6da"}},
  'Window':    {"shader": "Lit", "params": {"_Color": "#33475e"}},
  'Skyline':   {"shader": "Lit", "params": {"_Color": "#8391a3"}},
  'Facade':    {"shader": "Lit", "params": {"_Color": "#ffffff"}},
  'FacadeBrick': {"shader": "Lit", "params": {"_Color": "#b4614a"}},
  'FacadeSand':  {"shader": "Lit", "params": {"_Color": "#d8c39a"}},
  'FacadeCream': {"shader": "Lit", "params": {"_Color": "#ebe2cf"}},
  'FacadeTeal':  {"shader": "Lit", "params": {"_Color": "#5c9a9b"}},
  'FacadeSlate': {"shader": "Lit", "params": {"_Color": "#7a88a3"}},
  'FacadeOchre': {"shader": "Lit", "params": {"_Color": "#cf9648"}},
}
for n, m in mats.items():
    dump(f'Materials/City/{n}.json', dict(kind="material", **m), compact=True)
FACADES = ['FacadeBrick', 'FacadeSand', 'FacadeCream', 'FacadeTeal', 'FacadeSlate', 'FacadeOchre']

# ---------------- building meshes: a 1 x 1 m footprint (scaled in x and z), real floor heights in y
def building(floors):
    ground, floor = 4.0, 3.0
    H = ground + floor * (floors - 1)
    parts = [dict(shape="Box", size=[1, H, 1], position=[0, R(H / 2), 0])]
    # shop windows, then a band of windows per floor (submesh 1: the glass)
    parts.append(dict(shape="Box", size=[1.012, 2.2, 1.012], position=[0, 1.5, 0], submesh=1))
    for i in range(1, floors):
        y = ground + floor * (i - 1) + 1.55
        parts.append(dict(shape="Box", size=[1.012, 1.5, 1.012], position=[0, R(y), 0], submesh=1))
    # piers between the windows, in the facade's colour, over the upper floors
    if floors > 1:
        h = H - ground
        for k in (-0.3, -0.1, 0.1, 0.3):
            parts.append(dict(shape="Box", size=[0.03, R(h), 1.024], position=[k, R(ground + h / 2), 0]))
            parts.append(dict(shape="Box", size=[1.024, R(h), 0.03], position=[0, R(ground + h / 2), k]))
    # a ledge over the shops, the parapet and a roof house, a shade darker
    parts.append(dict(shape="Box", size=[1.03, 0.3, 1.03], position=[0, 2.75, 0], color="#d0d0d0"))
    parts.append(dict(shape="Box", size=[1.04, 0.6, 1.04], position=[0, R(H + 0.3), 0], color="#c4c4c4"))
    parts.append(dict(shape="Box", size=[0.28, 2.2, 0.24], position=[0.18, R(H + 1.1), -0.12], color="#9a9a9a"))
    return dict(kind="mesh", parts=parts), H

HEIGHTS = {}
for floors in (3, 6, 10, 16):
    mesh, H = building(floors)
    HEIGHTS[floors] = H
    dump(f'Meshes/City/Building{floors}.json', mesh)

def obj(name, pos=None, scale=None, rot=None, comps=None, children=None, template=None):
    o = {}
    if template: o["template"] = template
    o["name"] = name
    if pos is not None: o["position"] = [R(v) for v in pos]
    if rot is not None: o["rotation"] = [R(v) for v in rot]
    if scale is not None: o["scale"] = [R(v) for v in scale] if isinstance(scale, list) else R(scale)
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o

def mesh_prop(name, comment, parts, materials):
    """Writes Meshes/City/<name> from parts and Props/City/<name>: one object drawing it, casting no shadow."""
    dump(f'Meshes/City/{name}.json', dict(kind="mesh", parts=parts))
    dump(f'Props/City/{name}.json', {"kind": "template", "comment": comment, "root": obj(name, comps=[
        {"type": "MeshFilter", "mesh": f"Meshes/City/{name}"},
        {"type": "MeshRenderer", "materials": [f"Materials/City/{m}" for m in materials], "castShadows": False}])})

# ---------------- one building template per height, the facade chosen where it is placed
for floors in HEIGHTS:
    dump(f'Props/City/Building{floors}.json', {
        "kind": "template",
        "comment": f"A city building of {floors} floors ({HEIGHTS[floors]:g} m to the roof) on a 1 x 1 m footprint: scale x and z to its size; override the MeshRenderer's first material for another facade colour. Static, no collider.",
        "root": obj(f"Building{floors}", comps=[
            {"type": "MeshFilter", "mesh": f"Meshes/City/Building{floors}"},
            {"type": "MeshRenderer", "materials": ["Materials/City/FacadeCream", "Materials/City/Window"], "castShadows": False}])})

# ---------------- blocks: a 40 x 40 m kerbed sidewalk with buildings on it, pivot at its centre on the street
FACADE_HEX = {n: mats[n]["params"]["_Color"] for n in FACADES}

def tinted(hexcolour, tint):
    c = [int(hexcolour[i:i + 2], 16) for i in (1, 3, 5)]
    t = 1.0 if tint is None else int(tint[1:3], 16) / 255.0
    return "#" + "".join(f"{min(255, round(v * t)):02x}" for v in c)

def block(seed):
    """One mesh: submesh 0 the facades (their colour in the vertices), 1 the windows, 2 the sidewalk."""
    rnd = random.Random(seed)
    parts = [dict(shape="Box", size=[40, 0.15, 40], position=[0, 0.075, 0], submesh=2)]
    # split 36 x 36 m into lots: two or three rows, each of two or three lots, evenly with some jitter
    def splits(n):
        edges = [-18 + 36 * i / n for i in range(n + 1)]
        return [edges[0]] + [e + rnd.uniform(-2.5, 2.5) for e in edges[1:-1]] + [edges[-1]]
    n = 0
    zedges = splits(rnd.choice([2, 3]))
    for r in range(len(zedges) - 1):
        z0, z1 = zedges[r], zedges[r + 1]
        xedges = splits(rnd.choice([2, 3]))
        for c in range(len(xedges) - 1):
            x0, x1 = xedges[c], xedges[c + 1]
            w, d = x1 - x0 - 1.2, z1 - z0 - 1.2
            floors = rnd.choices([3, 6, 10, 16], weights=[3, 4, 3, 1.4])[0]
            ys = rnd.uniform(0.9, 1.12)
            n += 1
            fac = FACADE_HEX[rnd.choice(FACADES)]
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            for p in building(floors)[0]["parts"]:
                q = dict(shape="Box", size=[R(p["size"][0] * w), R(p["size"][1] * ys), R(p["size"][2] * d)],
                         position=[R(cx + p["position"][0] * w), R(0.15 + p["position"][1] * ys), R(cz + p["position"][2] * d)])
                if p.get("submesh", 0) == 1:
                    q["submesh"] = 1
                else:
                    q["color"] = tinted(fac, p.get("color"))
                parts.append(q)
    return parts, n

BLOCKS = {'BlockA': 11, 'BlockB': 23, 'BlockC': 37, 'BlockD': 58}
BLOCK_COUNTS = {}
for name, seed in BLOCKS.items():
    parts, count = block(seed)
    BLOCK_COUNTS[name] = count
    mesh_prop(name, f"A 40 x 40 m city block: a sidewalk 0.15 m high and {count} buildings of varied heights and colours, all one mesh (facade colours in its vertices, then the windows, then the sidewalk). Its pivot is its centre at street level. Static, no collider.",
              parts, ["Facade", "Window", "Sidewalk"])

# ---------------- street marks: one mesh, a dashed centre line and a zebra at each end of 52 m of street along +z
mparts = [dict(shape="Box", size=[0.22, 0.02, 2.6], position=[0, 0.01, R(-12.5 + i * 5)]) for i in range(6)]
mparts += [dict(shape="Box", size=[0.7, 0.02, 3], position=[R(-4.5 + i * 1.5), 0.01, s * 17.5]) for s in (-1, 1) for i in range(7)]
mesh_prop("StreetMarks", "Markings of a 12 m wide street 52 m long, centred on its pivot and running along +z: a dashed centre line and a zebra crossing at each end. Turn it 90 degrees for a street along x. Static, no collider.",
          mparts, ["LaneMark"])

# ---------------- ground to the horizon and the far skyline
dump('Props/City/Ground.json', {
    "kind": "template",
    "comment": "The city's asphalt, 1600 x 1600 m, 6 cm below the level's floors: the streets between blocks and the ground up to the horizon. Static, no collider.",
    "root": obj("CityGround", pos=[0, -0.06, 0], comps=[
        {"type": "MeshFilter", "shape": "Plane", "size": [1600, 1, 1600]},
        {"type": "MeshRenderer", "materials": ["Materials/City/Asphalt"], "castShadows": False}])})

rnd = random.Random(5)
tparts = []
N = 72
radius = 560
for i in range(N):
    a = 2 * math.pi * i / N
    h = rnd.choice([30, 45, 60, 80, 110, 140]) * rnd.uniform(0.85, 1.15)
    w = 2 * math.pi * radius / N * 1.35
    tparts.append(dict(shape="Box", size=[R(w), R(h), R(rnd.uniform(40, 70))],
                       position=[R(radius * math.sin(a)), R(h / 2 - 0.06), R(radius * math.cos(a))],
                       rotation=[0, R(math.degrees(a)), 0]))
mesh_prop("Skyline", "The far city: a closed ring of towers 560 m around its pivot, 25 to 160 m high, that the fog turns into a skyline. It closes every view below the horizon that the ground does not reach. One mesh; static, no collider.",
          tparts, ["Skyline"])

# ---------------- skies (SceneLighting with fog toward the horizon colour)
dump('Props/City/SkyClear.json', {
    "kind": "template",
    "comment": "The sky of a fair day over the city: a blue gradient, a pale horizon and light fog into it. Place one per level; it replaces the scene's sky while the level stands.",
    "root": obj("SkyClear", comps=[{"type": "SceneLighting", "sky": {
        "top": "#4a82d6", "horizon": "#cdd9e3", "bottom": "#cdd9e3", "ambient": "#6b7280", "fogDensity": 0.0045}}])})
dump('Props/City/SkyOvercast.json', {
    "kind": "template",
    "comment": "A low grey sky for rain and storms: a dark overcast gradient and denser fog. Place one per level instead of SkyClear.",
    "root": obj("SkyOvercast", comps=[{"type": "SceneLighting", "sky": {
        "top": "#59626f", "horizon": "#9ea6af", "bottom": "#9ea6af", "ambient": "#5d636d", "fogDensity": 0.007}}])})

# ---------------- the district: everything around a play field |x| < 27 m, -27 < z < 88 m
kids = [obj("Ground", template="Props/City/Ground", pos=[0, -0.06, 40]),
        obj("Skyline", template="Props/City/Skyline", pos=[0, 0, 40])]
names = list(BLOCKS)
k = 0
def add_block(x, z, sx=1.0):
    global k
    name = names[k % len(names)]
    rot = (k * 90) % 360 if sx == 1.0 else (180 if k % 2 else 0)
    k += 1
    b = obj(f"Block{k}", template=f"Props/City/{name}", pos=[x, 0, z], rot=[0, rot, 0] if rot else None)
    if sx != 1.0: b["scale"] = [sx, 1, 1]
    kids.append(b)
# sides: columns at x = +-59 and +-111, rows between the cross streets at z = -62, -10, 42, 94, 146
for z in (-36, 16, 68, 120, 172):
    for x in (-111, -59, 59, 111):
        add_block(x, z)
# in front of the field and behind it, between the streets at x = +-33: wider blocks
for z in (120, 172, -59):
    add_block(0, z, sx=1.35)
# a last row far out on each side and in front
for z in (-36, 16, 68, 120, 172, 224):
    for x in (-163, 163):
        add_block(x, z)
for x in (-111, -59, 0, 59, 111):
    add_block(x, 224, sx=1.35 if x == 0 else 1.0)
marks = []
m = 0
def add_marks(x, z, along_x=False):
    global m
    m += 1
    marks.append(obj(f"Marks{m}", template="Props/City/StreetMarks", pos=[x, 0, z], rot=[0, 90, 0] if along_x else None))
for x in (-33, 33, -85, 85, -137, 137):
    for z in (-36, 16, 68, 120, 172):
        add_marks(x, z)
for z in (94, 146, 198):
    for x in (-111, -59, 0, 59, 111):
        add_marks(x, z, along_x=True)
for z in (-62, -10, 42):
    for x in (-111, -59, 59, 111):
        add_marks(x, z, along_x=True)
add_marks(0, -33, along_x=True)
kids.append(obj("Streets", children=marks))
dump('Props/City/District.json', {
    "kind": "template",
    "comment": "A whole city around a level: ground to the horizon, the skyline, streets and blocks, leaving a field of 54 x 115 m (x from -27 to 27, z from -27 to 88 at its pivot) free for play. Static, no collider, no navigation.",
    "root": obj("District", children=kids)})
print(f"city: {len(BLOCKS)} block meshes ({sum(BLOCK_COUNTS.values())} buildings), a district of {k} blocks and {m} streets")
