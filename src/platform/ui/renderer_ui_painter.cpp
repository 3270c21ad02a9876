#include "platform/ui/renderer_ui_painter.h"

#include <cmath>
#include <vector>

#include "platform/render/font_atlas.h"
#include "platform/ui/shape_image.h"

namespace sw {

namespace {

TextAlign ToTextAlign(UiAlign align) {
    switch (align) {
        case UiAlign::Left: return TextAlign::Left;
        case UiAlign::Center: return TextAlign::Center;
        case UiAlign::Right: return TextAlign::Right;
    }
    return TextAlign::Left;
}

// The size of the whole rectangle a cut quad belongs to: its size over its share of uv 0..1.
Vec2 WholeSizeOfQuad(const UiQuad& q) {
    const Vec2 size = q.max - q.min, span = q.uvMax - q.uvMin;
    return {span.x != 0.0f ? size.x / span.x : size.x, span.y != 0.0f ? size.y / span.y : size.y};
}

// The size of the whole rectangle a fan samples over uv 0..1: positions are an affine map of
// uvs (the rectangle's axes ex, ey, perhaps turned), solved from the hub and two rim points.
Vec2 WholeSizeOfFan(const std::vector<UiVertex>& v) {
    if (v.size() < 3) return {0, 0};
    const Vec2 p0 = v[0].position, uv0 = v[0].uv;
    size_t bi = 0, bj = 0;
    float best = 0.0f;
    for (size_t i = 1; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j) {
            const Vec2 a = v[i].uv - uv0, b = v[j].uv - uv0;
            const float det = a.x * b.y - b.x * a.y;
            if (std::fabs(det) > std::fabs(best)) {
                best = det;
                bi = i;
                bj = j;
            }
        }
    if (std::fabs(best) < 1e-8f) return {0, 0};
    const Vec2 a = v[bi].uv - uv0, b = v[bj].uv - uv0;
    const Vec2 pa = v[bi].position - p0, pb = v[bj].position - p0;
    const Vec2 ex = (pa * b.y - pb * a.y) / best;
    const Vec2 ey = (pb * a.x - pa * b.x) / best;
    return {std::sqrt(ex.x * ex.x + ex.y * ex.y), std::sqrt(ey.x * ey.x + ey.y * ey.y)};
}

}  // namespace

RendererUiPainter::RendererUiPainter(Renderer& renderer, SpriteLookup sprites)
    : renderer_(renderer), lookup_(std::move(sprites)) {}

// The shape textures are left to the renderer: the render system may destroy it before the
// overlay pass that owns this painter.
RendererUiPainter::~RendererUiPainter() = default;

void RendererUiPainter::BeginFrame(Vec2) { world_ = false; }

void RendererUiPainter::BeginCanvas(const UiCanvasInfo& canvas) {
    world_ = canvas.space == CanvasSpace::World;
    canvasToWorld_ = canvas.canvasToWorld;
}

// ---- textures and fonts ----

TextureId RendererUiPainter::SpriteTexture(const std::string& path) {
    if (path.empty()) return {};
    auto it = sprites_.find(path);
    if (it != sprites_.end()) return it->second;
    const TextureId texture = lookup_ ? lookup_(path) : TextureId{};
    sprites_.emplace(path, texture);  // failures too: looked up (and reported) once
    return texture;
}

TextureId RendererUiPainter::ShapeTexture(UiShape shape, Vec2 size) {
    if (shape == UiShape::None) return {};
    const IVec2 texels = ShapeImageSize(shape, size);
    const auto key = std::make_tuple(shape, texels.x, texels.y);
    auto it = shapes_.find(key);
    if (it != shapes_.end()) return it->second;
    TextureDesc desc;
    desc.image = RasteriseShape(shape, texels);
    desc.repeat = false;  // the edges must not bleed into the other side
    desc.name = "ui shape";
    const TextureId texture = renderer_.CreateTexture(std::move(desc));
    shapes_.emplace(key, texture);
    return texture;
}

TextureId RendererUiPainter::TextureOf(const std::string& sprite, UiShape shape, Vec2 wholeSize) {
    if (const TextureId texture = SpriteTexture(sprite)) return texture;
    return ShapeTexture(shape, wholeSize);
}

FontId RendererUiPainter::FontFor(bool bold) {
    if (bold)
        if (const FontId font = renderer_.defaultBoldFont()) return font;
    return renderer_.defaultFont();
}

float RendererUiPainter::WorldDescent() {
    if (descent_ < 0.0f) {
        // World text has no line-bottom anchor, so the offset comes from the default font's
        // own metrics (the screen text path gets the same from the renderer).
        RenderStatus status = RenderStatus::Ok;
        std::string message;
        const auto atlas = FontAtlas::Load(FontDesc{}, status, message);
        descent_ = atlas && atlas->lineHeight() > 0.0f ? atlas->descent() / atlas->lineHeight() : 0.0f;
    }
    return descent_;
}

Vec3 RendererUiPainter::ToWorld(Vec2 p) const { return Vec3{canvasToWorld_ * Vec4{p.x, p.y, 0.0f, 1.0f}}; }

// ---- drawing ----

void RendererUiPainter::DrawQuad(const UiQuad& q) {
    const TextureId texture = TextureOf(q.sprite, q.shape, WholeSizeOfQuad(q));
    if (world_) {
        WorldQuad w;
        const std::array<Vec2, 4> corners = q.Corners();
        for (int k = 0; k < 4; ++k) w.corners[k] = ToWorld(corners[static_cast<size_t>(k)]);
        w.uvMin = q.uvMin;
        w.uvMax = q.uvMax;
        w.color = q.color;
        w.texture = texture;
        renderer_.DrawWorldQuad(w);
        return;
    }
    ScreenQuad s;
    s.min = q.min;
    s.max = q.max;
    s.uvMin = q.uvMin;
    s.uvMax = q.uvMax;
    s.color = q.color;
    s.texture = texture;
    s.rotation = q.rotation;
    // The toolkit's pivot is a point; the renderer's is a share of the rectangle.
    const Vec2 size = q.max - q.min;
    s.pivot = {size.x != 0.0f ? (q.pivot.x - q.min.x) / size.x : 0.0f,
               size.y != 0.0f ? (q.pivot.y - q.min.y) / size.y : 0.0f};
    renderer_.DrawScreenQuad(s);
}

void RendererUiPainter::DrawFan(const UiFan& fan) {
    if (fan.vertices.size() < 3) return;
    ImmediateFan out;
    out.color = fan.color;
    out.texture = TextureOf(fan.sprite, fan.shape, fan.shape == UiShape::None ? Vec2{0, 0} : WholeSizeOfFan(fan.vertices));
    out.vertices.reserve(fan.vertices.size());
    for (const UiVertex& v : fan.vertices)
        out.vertices.push_back({world_ ? ToWorld(v.position) : Vec3{v.position.x, v.position.y, 0.0f}, v.uv});
    if (world_) renderer_.DrawWorldFan(out);
    else renderer_.DrawScreenFan(out);
}

void RendererUiPainter::DrawText(const UiText& t) {
    if (t.text.empty()) return;
    const FontId font = FontFor(t.bold);
    if (world_) {
        // The anchor (the baseline at the alignment point) turned about the pivot, in canvas units.
        const float rad = t.rotation * math::kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
        const Vec2 d = t.position + Vec2{0.0f, WorldDescent() * t.size} - t.pivot;
        const Vec2 anchor = t.pivot + Vec2{c * d.x - s * d.y, s * d.x + c * d.y};
        Mat4 local{1.0f};
        local[0] = Vec4{c, s, 0, 0};
        local[1] = Vec4{-s, c, 0, 0};
        local[3] = Vec4{anchor.x, anchor.y, 0, 1};
        WorldText w;
        w.text = t.text;
        w.localToWorld = canvasToWorld_ * local;
        w.size = t.size;
        w.color = t.color;
        w.align = ToTextAlign(t.align);
        w.font = font;
        renderer_.DrawWorldText(w);
        return;
    }
    ScreenText s;
    s.text = t.text;
    s.position = t.position;
    s.size = t.size;
    s.color = t.color;
    s.align = ToTextAlign(t.align);
    s.font = font;
    s.fromLineBottom = true;
    s.rotation = t.rotation;
    s.pivot = t.pivot;
    renderer_.DrawScreenText(s);
}

Vec2 RendererUiPainter::MeasureText(std::string_view text, float size, bool bold) {
    const TextExtent e = renderer_.MeasureText(FontFor(bold), text, size);
    return {e.width, e.height};
}

}  // namespace sw
