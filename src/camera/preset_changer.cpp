/*
 * Picks a group id, checks it against the list, then applies that group's fog material and
 * platform meshes to the referenced objects. Start and later enables both go through SetPreset,
 * which can also be called by its registered name. Each call draws afresh, so a look can change
 * between enables or come up twice in a row.
 */
#include "camera/preset_changer.h"

#include "platform/log/log.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void PresetGroup::Describe(TypeBuilder<PresetGroup>& t) {
    t.Field("_fogMaterialPresets", &PresetGroup::_fogMaterialPresets);
    t.Field("_platformMesh", &PresetGroup::_platformMesh);
    t.Field("_platformHexMesh", &PresetGroup::_platformHexMesh);
    t.Field("_platformSpareMesh", &PresetGroup::_platformSpareMesh);
}

void PresetChanger::OnStarted() { SetPreset(); }

void PresetChanger::OnEnabled() {
    if (started()) SetPreset();  // the first enable comes before the start, which sets it
}

void PresetChanger::SetPreset() {
    Random& random = world().random();
    if (isRandom) {
        // With no groups at all, whatever is drawn here fails the range check below.
        choosenPresetId_ = random.Range(0, static_cast<int>(_presetGroups.size()));
    } else {
        // An id may be listed more than once to raise its odds: {0, 0, 2} gives group 0 two times
        // in three.
        choosenPresetId_ = randomPresetIds.empty()
                               ? 0
                               : randomPresetIds[static_cast<size_t>(random.Range(0, static_cast<int>(randomPresetIds.size())))];
    }
    // An id outside the groups is an authoring slip: the look stays as it is.
    if (choosenPresetId_ < 0 || choosenPresetId_ >= static_cast<int>(_presetGroups.size())) {
        log::Warn("PresetChanger on " + object().name() + ": no preset " + std::to_string(choosenPresetId_));
        return;
    }
    const PresetGroup& group = _presetGroups[static_cast<size_t>(choosenPresetId_)];
    // A missing fog object skips the fog part, and the platforms are still dressed.
    if (Object* fog = fogObject.get()) {
        fog->SetActive(isFogActive);
        // The material is drawn separately from the group, so one look can show different fog.
        // Inactive fog keeps the material it had.
        if (isFogActive && !group._fogMaterialPresets.empty())
            if (MeshRenderer* r = fog->GetComponent<MeshRenderer>())
                r->SetMaterial(0, group._fogMaterialPresets[static_cast<size_t>(
                                      random.Range(0, static_cast<int>(group._fogMaterialPresets.size())))]);
    }
    // Skips unset references and objects without a MeshFilter, so a partly filled list still
    // dresses the rest.
    auto dress = [](const std::vector<Ref<Object>>& platforms, const AssetRef<MeshAsset>& mesh) {
        for (const auto& p : platforms)
            if (MeshFilter* f = p ? p->GetComponent<MeshFilter>() : nullptr) f->SetMesh(mesh);
    };
    dress(platformsPlain, group._platformMesh);
    dress(platformsHex, group._platformHexMesh);
    dress(platformsSpare, group._platformSpareMesh);
}

void PresetChanger::Describe(TypeBuilder<PresetChanger>& t) {
    t.Field("fogObject", &PresetChanger::fogObject);
    t.Field("isFogActive", &PresetChanger::isFogActive);
    t.Field("platformsPlain", &PresetChanger::platformsPlain);
    t.Field("platformsHex", &PresetChanger::platformsHex);
    t.Field("platformsSpare", &PresetChanger::platformsSpare);
    t.Field("_presetGroups", &PresetChanger::_presetGroups);
    t.Field("isRandom", &PresetChanger::isRandom);
    t.Field("randomPresetIds", &PresetChanger::randomPresetIds);
    t.Op("SetPreset", &PresetChanger::SetPreset);
}

}  // namespace sw
