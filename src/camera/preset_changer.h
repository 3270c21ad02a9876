#pragma once
// Dresses a decorated stage in one of its looks (PresetGroup) when it starts and each time it
// is enabled: a fog material and the platforms' meshes. The look is drawn from all groups
// (isRandom) or from the listed ids (the first group when the list is empty).

#include <vector>

#include "camera/preset_group.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class PresetChanger : public Component {
public:
    Ref<Object> fogObject;
    bool isFogActive = true;
    std::vector<Ref<Object>> platformsPlain;  // objects with a mesh, each kind its group's mesh
    std::vector<Ref<Object>> platformsHex;
    std::vector<Ref<Object>> platformsSpare;
    std::vector<PresetGroup> _presetGroups;
    bool isRandom = false;
    std::vector<int> randomPresetIds;

    void OnStarted() override;
    void OnEnabled() override;
    // Chooses a look and puts it on.
    void SetPreset();
    // Returns the look chosen last.
    int choosenPresetId() const { return choosenPresetId_; }

    static void Describe(TypeBuilder<PresetChanger>& t);

private:
    int choosenPresetId_ = 0;
};

}  // namespace sw
