/*
 * Mirrors a text component into a label held by the renderer. Enabling finds the render system,
 * creates the label once and pushes the current fields; disabling only hides it, so it can be
 * reused, and Release destroys it.
 */
#include "platform/render/text_label_3d.h"

#include "platform/reflect/type_builder.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"

namespace sw {

void TextLabel3D::Describe(TypeBuilder<TextLabel3D>& t) {
    t.Field("text", &TextLabel3D::text);
    t.Field("size", &TextLabel3D::size);
    t.Field("color", &TextLabel3D::color);
    t.Field("align", &TextLabel3D::align);
    t.Field("billboard", &TextLabel3D::billboard);
    t.Op("SetText", &TextLabel3D::SetText);
    t.Op("ClearText", &TextLabel3D::ClearText);
}

// Needs both system_ and handle_ set; sends the whole state each time, not just what changed.
void TextLabel3D::Push() {
    TextLabelDesc d;
    d.text = text;
    d.size = size;
    d.color = color;
    d.align = align;
    d.billboard = billboard;
    d.localToWorld = transform().localToWorld();
    d.visible = isActiveAndEnabled();
    system_->renderer().SetTextLabel(handle_, d);
}

void TextLabel3D::OnEnabled() {
    if (!system_) {
        system_ = RenderSystem::Of(world());
        // With no render system yet, the next enabling tries again.
        if (!system_) return;
        system_->Track(this);
    }
    if (!handle_) handle_ = system_->renderer().CreateTextLabel(TextLabelDesc{});
    Push();
}

void TextLabel3D::OnDisabled() {
    if (system_ && handle_) system_->renderer().SetTextLabelVisible(handle_, false);
}

void TextLabel3D::OnDestroyed() { Release(); }

// Runs from both OnDestroyed and the destructor; clearing system_ makes the second call do
// nothing.
void TextLabel3D::Release() {
    if (!system_) return;
    if (handle_) system_->renderer().DestroyTextLabel(handle_);
    handle_ = {};
    system_->Untrack(this);
    system_ = nullptr;
}

TextLabel3D::~TextLabel3D() { Release(); }

}  // namespace sw
