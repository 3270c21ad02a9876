// GLSL 3.30 sources of the GL renderer and their compilation.
#include "platform/render/exposure.h"
#include "platform/render/gl_renderer_impl.h"

namespace sw::gl {

namespace {

// Put in front of both stages of every program. Noise hashes the eight corners of the unit cell
// around a point and blends them, so the same position always gives the same value. The curve f *
// f * (3 - 2f) flattens the blend at the cell borders to hide the grid: 0.25 becomes 0.156.
const char* kNoise = R"(
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.11, 0.17, 0.13));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),
                   mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                   mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
)";

// The atlas holds three texels per vertex: position with u, normal with v, then colour. First
// corner 30 and vertex 2 read texels 96 to 98. The instance rows are loaded as columns, hence the
// transpose. Dividing the normal by the squared axis lengths keeps it upright under uneven scale:
// with x scaled by 2, its x part ends up at 2 / 4 = 0.5 of what it was. vHeight is measured from
// iExtra.y and scaled to world units, for the fill kind.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosIn;
layout(location = 1) in vec3 aNormalIn;
layout(location = 2) in vec2 aUvIn;
layout(location = 3) in vec4 aColorIn;
// With uPulled the vertex comes from the vertex atlas (corner_draws.h), the same values.
uniform samplerBuffer uCorners;
uniform int uPulled;
layout(location = 12) in int iFirstCorner;
#define CORNER(k) texelFetch(uCorners, (iFirstCorner + gl_VertexID) * 3 + (k))
#define aPos (uPulled != 0 ? CORNER(0).xyz : aPosIn)
#define aNormal (uPulled != 0 ? CORNER(1).xyz : aNormalIn)
#define aUv (uPulled != 0 ? vec2(CORNER(0).w, CORNER(1).w) : aUvIn)
#define aColor (uPulled != 0 ? CORNER(2) : aColorIn)
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iP0;
layout(location = 9) in vec4 iP1;
layout(location = 10) in vec4 iP2;
layout(location = 11) in vec4 iExtra;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uTime;
uniform float uShadowTexel;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vHeight;
out vec4 vShadow;
flat out vec4 vP0;
flat out vec4 vP1;
flat out vec4 vP2;
flat out vec4 vExtra;
void main() {
    mat4 model = transpose(mat4(iRow0, iRow1, iRow2, vec4(0.0, 0.0, 0.0, 1.0)));
    vec3 pos = aPos;
#ifdef KIND_WOBBLE
    // Outward from the mesh centre, a function of the position only, so faces that share a
    // corner move it together and the surface does not crack.
    vec3 outward = length(aPos) > 1e-4 ? normalize(aPos) : aNormal;
    pos += outward * iP0.x * sin(uTime * iP0.z + dot(aPos, vec3(1.0, 1.7, 0.6)) * iP0.y);
#endif
    vec4 world = model * vec4(pos, 1.0);
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = normalize(m * (aNormal / max(s2, vec3(1e-8))));
    vWorld = world.xyz;
    vUv = aUv;
    vColor = aColor * iColor;
    vHeight = (aPos.y - iExtra.y) * length(m[1]);
    // Offset along the normal by a shadow texel or so, against acne.
    vShadow = uShadowMatrix * vec4(world.xyz + vNormal * uShadowTexel, 1.0);
    vP0 = iP0;
    vP1 = iP1;
    vP2 = iP2;
    vExtra = iExtra;
    gl_Position = uViewProj * world;
}
)";

// One source for all mesh kinds; the KIND_ define picks the blocks that change base, emissive or
// lit. Point lights fade with the square of the remaining range: at 5 of 10 units the factor is
// 0.25. Shadow() treats anything outside the map as lit. For fill, the surface line is vP0.x *
// vP0.y plus a wave, so 0.5 of height 2 sits at 1. The see-through kind returns early and so gets
// neither lighting nor fog. An emissive colour replaces the lit result, but fog still applies to
// it.
const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vHeight;
in vec4 vShadow;
flat in vec4 vP0;
flat in vec4 vP1;
flat in vec4 vP2;
flat in vec4 vExtra;
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform int uHasTex0;
uniform int uHasTex1;
uniform float uTexBias;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientTop;
uniform vec3 uAmbientBottom;
uniform int uPointCount;
uniform vec4 uPointPosRange[8];
uniform vec3 uPointColor[8];
uniform sampler2DShadow uShadowMap;
uniform int uShadowMode;
uniform float uShadowTexelUv;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uTime;
out vec4 fragColor;

float Shadow() {
    if (uShadowMode == 0 || vExtra.x < 0.5) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    p.z -= 0.0015;
    if (uShadowMode == 1) return texture(uShadowMap, p);
    float s = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            s += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexelUv, p.z));
    return s / 9.0;
}

vec3 Light(vec3 n) {
    vec3 c = mix(uAmbientBottom, uAmbientTop, n.y * 0.5 + 0.5);
    c += uSunColor * max(dot(n, -uSunDir), 0.0) * Shadow();
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosRange[i].xyz - vWorld;
        float dist = length(d);
        float f = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);
        c += uPointColor[i] * f * f * (0.35 + 0.65 * max(dot(n, d / max(dist, 1e-4)), 0.0));
    }
    return c;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#if defined(KIND_LIT) || defined(KIND_UNLIT) || defined(KIND_FILL)
    vec2 uv = vUv * vP2.xy + vP2.zw;
#else
    vec2 uv = vUv;
#endif
    vec4 base = vColor;
    if (uHasTex0 != 0) base *= texture(uTex0, uv, uTexBias);
    bool lit = true;
    vec3 emissive = vec3(0.0);

#ifdef KIND_FILL
    float line = vP0.x * vP0.y + vP0.z * sin(vWorld.x * 7.0 + vWorld.z * 5.0 + uTime * 5.0);
    if (vHeight < line || vP0.x >= 0.9999) {
        vec4 fill = vP1;
        if (vP0.w > 0.5 && uHasTex1 != 0) fill = texture(uTex1, uv, uTexBias);
        base = vec4(fill.rgb, max(fill.a, 0.0));
        if (base.a < 0.01) discard;
    } else if (base.a < 0.01) {
        discard;
    }
#endif
#ifdef KIND_DISSOLVE
    float nz = Noise(vWorld * vP0.w);
    if (nz < vP0.x) discard;
    float cut = vP0.y + (nz - 0.5) * vP0.z;
    if (vWorld.y > cut) discard;
    if ((vP0.x > 0.001 && nz - vP0.x < 0.05) || (vP0.y < 999.0 && cut - vWorld.y < 0.04)) emissive = vP1.rgb;
#endif
#ifdef KIND_GROUND
    vec2 g = vWorld.xz / max(vP0.x, 1e-3);
    vec2 cell = floor(g);
    base.rgb *= mod(cell.x + cell.y, 2.0) < 0.5 ? 1.0 + vP0.z : 1.0 - vP0.z;
    vec2 f = abs(fract(g) - 0.5);
    float edge = 0.5 - max(f.x, f.y);
    float aa = fwidth(g.x) + fwidth(g.y);
    float lineMix = 1.0 - smoothstep(vP0.y * 0.5, vP0.y * 0.5 + aa, edge);
    base.rgb = mix(base.rgb, vP1.rgb, lineMix * vP1.a);
#endif
#if defined(KIND_UNLIT) || defined(KIND_PARTICLE)
    lit = false;
#endif
#ifdef KIND_SEETHROUGH
    vec3 v = normalize(uCameraPos - vWorld);
    float rim = pow(1.0 - abs(dot(n, v)), max(vP0.x, 0.01));
    fragColor = vec4(base.rgb * (0.7 + 0.6 * rim), base.a * (0.45 + 0.55 * rim));
    return;
#endif

    vec3 rgb = lit ? ToneMap(base.rgb * Light(n)) : base.rgb;
    if (emissive != vec3(0.0)) rgb = emissive;
    if (uFogDensity > 0.0) {
        float fog = 1.0 - exp(-uFogDensity * length(vWorld - uCameraPos));
        rgb = mix(rgb, uFogColor, fog);
    }
    fragColor = vec4(rgb, base.a);
}
)";

// The matrix rows sit at locations 4 to 6, the three that BindInstances sets for shadow batches.
// The first corner is at 7 here but at 12 in the mesh shader, so the atlas needs a separate
// attribute setup for each. The position must be built as in the mesh shader for the shadow to
// match its caster.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosIn;
// With uPulled the vertex comes from the vertex atlas, as in the mesh shader.
uniform samplerBuffer uCorners;
uniform int uPulled;
layout(location = 7) in int iFirstCorner;
#define aPos (uPulled != 0 ? texelFetch(uCorners, (iFirstCorner + gl_VertexID) * 3).xyz : aPosIn)
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
uniform mat4 uViewProj;
void main() {
    mat4 model = transpose(mat4(iRow0, iRow1, iRow2, vec4(0.0, 0.0, 0.0, 1.0)));
    gl_Position = uViewProj * (model * vec4(aPos, 1.0));
}
)";

// Only depth is wanted from this pass, and that is written without any fragment output.
const char* kShadowFragment = R"(
void main() {}
)";

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), one triangle that covers the whole
// viewport without a diagonal seam. With z equal to w the depth is 1, the far plane, so the sky
// stays behind everything.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Turns the pixel's far-plane point into a world direction and picks the colour by its height.
// Both branches give the horizon colour at height 0, so there is no step between them. The powers
// are below 1, so the colour leaves the horizon quickly: a height of 0.25 is already about 0.44 of
// the way to the top. Negative heights are negated before pow, which is undefined for a negative
// base.
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
out vec4 fragColor;
void main() {
    vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uCameraPos);
    float t = dir.y;
    vec3 c = t >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(t, 0.6)) : mix(uSkyHorizon, uSkyBottom, pow(-t, 0.45));
    fragColor = vec4(c, 1.0);
}
)";

// The four strip corners come from the two low bits of gl_VertexID, in the range -1 to 1, so the
// half size is used as the scale. A plain sprite is turned by iParams.x degrees in the camera
// plane. A streak ignores that rotation: it runs along the motion, and its width is perpendicular
// to both the motion and the view. If the motion points at the camera, the camera's right vector
// gives the width.
const char* kParticleVertex = R"(
layout(location = 0) in vec4 iPosSize;
layout(location = 1) in vec4 iColor;
layout(location = 2) in vec4 iParams;
layout(location = 3) in vec4 iStreak;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCameraPos;
out vec2 vCorner;
out vec4 vColor;
flat out vec4 vParams;
void main() {
    vec2 c = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    float a = radians(iParams.x);
    vec2 r = vec2(c.x * cos(a) - c.y * sin(a), c.x * sin(a) + c.y * cos(a));
    vec3 w = iPosSize.xyz + (uCamRight * r.x + uCamUp * r.y) * (iPosSize.w * 0.5);
    if (iStreak.w > 0.5) {
        // Long along the motion, size wide across it, facing the camera as far as it can.
        vec3 side = cross(iStreak.xyz, uCameraPos - iPosSize.xyz);
        float s = length(side);
        side = s > 1e-6 ? side / s : uCamRight;
        w = iPosSize.xyz + iStreak.xyz * (c.y * 0.5) + side * (c.x * iPosSize.w * 0.5);
    }
    vCorner = c;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
flat in vec4 vParams;
uniform sampler2D uTex0;
uniform int uHasTex0;
out vec4 fragColor;
void main() {
    vec2 uv = vCorner * 0.5 + 0.5;
    vec4 c = vColor;
    if (uHasTex0 != 0) {
        c *= texture(uTex0, uv);
    } else {
        float d = clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0);
        c.a *= d * d;
    }
    if (vParams.y > 0.0 && Noise(vec3(uv * 5.0, vParams.z)) < vParams.y) discard;
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

// uMatrix is the camera's view-projection for world sprites and the pixel projection for the
// overlay, so positions are passed through unchanged.
const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// uSprite matters only without a texture. Mode 1 softens the long edges of a trail, with v running
// 0 to 1 across it: alpha is full in the middle, 0.875 at v = 0.75 and 0 at the edge.
const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex0;
uniform int uHasTex0;
uniform int uSprite;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uHasTex0 != 0) c *= texture(uTex0, vUv);
    else if (uSprite == 1) c.a *= 1.0 - pow(abs(vUv.y * 2.0 - 1.0), 3.0);
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

// The overlay's runs in one draw: each vertex finds its run by its index (uRunEnd: the first
// vertex after each run) and the run's texture slot; every slot is sampled in uniform
// control flow and the run's taken, so a fragment's value is the sprite program's to the
// bit (a plain run samples white: the colour times 1).
const char* kOverlayVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
uniform int uRunEnd[64];
uniform int uRunSlot[64];
out vec2 vUv;
out vec4 vColor;
flat out int vSlot;
void main() {
    int run = 0;
    while (run < 63 && gl_VertexID >= uRunEnd[run]) ++run;
    vSlot = uRunSlot[run];
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// GLSL 3.30 lets a sampler array be indexed only by constants, so the slot cannot be used as an
// index and the result is chosen afterwards. The 8 here and the eight reads go with
// kOverlayTextures; a larger count would need more of both.
const char* kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in int vSlot;
uniform sampler2D uTex[8];
out vec4 fragColor;
void main() {
    vec4 t0 = texture(uTex[0], vUv), t1 = texture(uTex[1], vUv), t2 = texture(uTex[2], vUv),
         t3 = texture(uTex[3], vUv), t4 = texture(uTex[4], vUv), t5 = texture(uTex[5], vUv),
         t6 = texture(uTex[6], vUv), t7 = texture(uTex[7], vUv);
    vec4 t = vSlot == 0 ? t0 : vSlot == 1 ? t1 : vSlot == 2 ? t2 : vSlot == 3 ? t3
           : vSlot == 4 ? t4 : vSlot == 5 ? t5 : vSlot == 6 ? t6 : t7;
    vec4 c = vColor;
    c *= t;
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

// Returns 0 on failure with the stage and the compiler's log in error, and the failed shader is
// already deleted. On success the caller owns the shader object.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds one program and records its uniform locations. On failure, error says which step went
// wrong; p's locations are filled in only after a successful link.
bool Link(Program& p, const std::string& defines, const char* vs, const char* fs, std::string& error) {
    // The version directive has to come before everything else in the source, and the defines must
    // come before the code that tests them.
    std::string head = "#version 330 core\n" + defines + kNoise;
    GLuint v = Compile(GL_VERTEX_SHADER, head + vs, error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, head + fs, error);
    if (!f) {
        // The vertex shader has compiled by now and nothing else holds it, so it is deleted here.
        glDeleteShader(v);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    // Deleting an attached shader only marks it; GL frees it together with the program. Nothing
    // has to track the two shader objects after this.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096];
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        return false;
    }
    // A name that the program lacks, or that was optimised away, gives -1. The same list can
    // therefore be used for every program, and the passes may set such a uniform without a check.
    auto loc = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.viewProj = loc("uViewProj");
    p.time = loc("uTime");
    p.shadowMatrix = loc("uShadowMatrix");
    p.sunDir = loc("uSunDir");
    p.sunColor = loc("uSunColor");
    p.ambientTop = loc("uAmbientTop");
    p.ambientBottom = loc("uAmbientBottom");
    p.pointCount = loc("uPointCount");
    p.pointPosRange = loc("uPointPosRange");
    p.pointColor = loc("uPointColor");
    p.tex0 = loc("uTex0");
    p.tex1 = loc("uTex1");
    p.hasTex0 = loc("uHasTex0");
    p.hasTex1 = loc("uHasTex1");
    p.shadowMap = loc("uShadowMap");
    p.shadowMode = loc("uShadowMode");
    p.shadowTexel = loc("uShadowTexel");
    p.cameraPos = loc("uCameraPos");
    p.fogColor = loc("uFogColor");
    p.fogDensity = loc("uFogDensity");
    p.texBias = loc("uTexBias");
    p.matrix = loc("uMatrix");
    p.camRight = loc("uCamRight");
    p.camUp = loc("uCamUp");
    p.invViewProj = loc("uInvViewProj");
    p.skyTop = loc("uSkyTop");
    p.skyHorizon = loc("uSkyHorizon");
    p.skyBottom = loc("uSkyBottom");
    p.sprite = loc("uSprite");
    p.shadowTexelUv = loc("uShadowTexelUv");
    p.corners = loc("uCorners");
    p.pulled = loc("uPulled");
    p.runEnds = loc("uRunEnd");
    p.runSlots = loc("uRunSlot");
    p.textures = loc("uTex");
    // Texture units are fixed: 0 and 1 for material textures, 2 for the shadow map, 3 for the
    // corner atlas.
    glUseProgram(p.id);
    // Sampler units are program state, so setting them once here is enough and the passes only
    // bind textures to the fixed units. The program must be in use for these calls to reach it.
    if (p.tex0 >= 0) glUniform1i(p.tex0, 0);
    if (p.tex1 >= 0) glUniform1i(p.tex1, 1);
    if (p.shadowMap >= 0) glUniform1i(p.shadowMap, 2);
    if (p.corners >= 0) glUniform1i(p.corners, kCornerAtlasUnit);
    if (p.textures >= 0) {
        GLint units[kOverlayTextures];
        // The overlay samplers take consecutive units from kOverlayFirstUnit on, the same units
        // DrawOverlayMerged binds its slots to.
        for (int i = 0; i < kOverlayTextures; ++i) units[i] = kOverlayFirstUnit + i;
        glUniform1iv(p.textures, kOverlayTextures, units);
    }
    glUseProgram(0);
    return true;
}

// The newline at the end of each define is needed, because the strings are joined directly and a
// directive ends with its line. A value that matches no case gives an empty string, which leaves
// all the KIND_ blocks out.
const char* KindDefine(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit: return "#define KIND_LIT\n";
        case ShaderKind::Unlit: return "#define KIND_UNLIT\n";
        case ShaderKind::Fill: return "#define KIND_FILL\n";
        case ShaderKind::SeeThrough: return "#define KIND_SEETHROUGH\n";
        case ShaderKind::Wobble: return "#define KIND_WOBBLE\n";
        case ShaderKind::Dissolve: return "#define KIND_DISSOLVE\n";
        case ShaderKind::Ground: return "#define KIND_GROUND\n";
        case ShaderKind::Particle: return "#define KIND_PARTICLE\n";
    }
    return "";
}

}  // namespace

// Gives code outside this unit the same header, noise functions and unit setup as the built-in
// programs, with no kind define.
bool LinkProgram(Program& p, const char* vertex, const char* fragment, std::string& error) {
    return Link(p, "", vertex, fragment, error);
}

// Stops at the first program that fails and leaves its message in error, so the programs after it
// are not built.
bool BuildPrograms(Program mesh[kShaderKindCount], Program& shadow, Program& sky, Program& particle,
                   Program& sprite, std::string& error) {
    for (int k = 0; k < kShaderKindCount; ++k) {
        ShaderKind kind = static_cast<ShaderKind>(k);
        // ToneMap is called by the mesh fragment shader and defined in none of the strings here,
        // so the text from Exposure has to bring it. The array index is the numeric value of the
        // kind, which MeshPass uses to look the program up.
        if (!Link(mesh[k], KindDefine(kind) + Exposure::ShaderDefines(), kMeshVertex, kMeshFragment, error)) {
            // The kind is added in front because all of them share one source, and the log alone
            // would not tell which variant failed.
            error = std::string(ToString(kind)) + " " + error;
            return false;
        }
    }
    return Link(shadow, "", kShadowVertex, kShadowFragment, error) &&
           Link(sky, "", kSkyVertex, kSkyFragment, error) &&
           Link(particle, "", kParticleVertex, kParticleFragment, error) &&
           Link(sprite, "", kSpriteVertex, kSpriteFragment, error);
}

bool BuildOverlayProgram(Program& overlay, std::string& error) {
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    // The overlay needs its block of units on top of those before kOverlayFirstUnit. Returning
    // before Link leaves the program id as it was, and while that is 0 OverlayPass draws the runs
    // one by one.
    if (units < kOverlayFirstUnit + kOverlayTextures) {
        error = "too few texture units for the merged overlay";
        return false;
    }
    return Link(overlay, "", kOverlayVertex, kOverlayFragment, error);
}

}  // namespace sw::gl
