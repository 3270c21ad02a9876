#pragma once
// The persistent screen fader and scene loader. BlackIn fades to black ("IN"), whose clip
// shows the loading indicator and calls GoToScene; the new scene's start calls BlackOut
// ("OUT"), whose clip hides the indicator again.

#include <string>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Animator;
class TextLabel;

class Black : public Component {
public:
    Ref<Animator> blackAnimator;
    Ref<Object> loading;
    Ref<TextLabel> loadingText;
    std::string sceneName;

    // Remembers the scene and fades to black; the fade's clip then loads the scene.
    void BlackIn(std::string sceneN);
    // Fades from black.
    void BlackOut();
    // Shows the black overlay without fading.
    void BlackDef();
    // Remembers the scene and loads it at once.
    void OpenScene(std::string sceneN);
    // Loads the remembered scene.
    void GotoScene();

    static void Describe(TypeBuilder<Black>& t);

private:
    void ShowOverlay();
    Routine LoadScene();
};

}  // namespace sw
