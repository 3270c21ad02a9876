#pragma once
// Text in the world at its object (damage numbers, names over heads): a line height in metres,
// facing the camera unless billboard is off (then it lies in the object's xy plane, read from -z).

#include <string>

#include "platform/render/render_types.h"
#include "platform/scene/component.h"

namespace sw {

template <class T>
class TypeBuilder;
class RenderSystem;

class TextLabel3D : public Component {
public:
    std::string text;
    float size = 0.5f;              // line height [m]
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool billboard = true;

    static void Describe(TypeBuilder<TextLabel3D>& t);

    // Sets the text (UTF-8; '\n' breaks lines).
    void SetText(std::string value) { text = std::move(value); }
    // Clears the text.
    void ClearText() { text.clear(); }

    TextLabelId handle() const { return handle_; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    ~TextLabel3D() override;

private:
    friend class RenderSystem;
    void Push();
    void Release();
    RenderSystem* system_ = nullptr;
    TextLabelId handle_;
};

}  // namespace sw
