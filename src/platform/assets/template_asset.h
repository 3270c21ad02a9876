#pragma once
// A template (one root object) or a scene (several roots), parsed from JSON. Component
// fields stay as values until instantiation, where references inside the tree resolve.
// The format is documented in docs/assets.md.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/asset_database.h"
#include "platform/reflect/value.h"
#include "platform/scene/math.h"

namespace sw {

struct TypeInfo;
struct TemplateAsset;

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    Value fields;         // the members other than "type"
    std::string pointer;  // JSON pointer of the component, for errors
};

struct ObjectDesc {
    std::string pointer;
    std::optional<std::string> name;
    std::optional<std::string> tag;
    Value layer;  // null, a layer name or a number
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    std::shared_ptr<const TemplateAsset> base;  // "template": instantiate this, then apply the rest
};

struct TemplateAsset {
    std::string path;
    std::string file;
    bool scene = false;
    std::vector<ObjectDesc> roots;
};

// Registers the "template" and "scene" kinds.
void RegisterTemplateKinds(AssetDatabase& db);
// Parses a template or scene document; throws AssetError.
std::shared_ptr<TemplateAsset> ParseTemplate(const AssetSource& src, AssetDatabase& db);

}  // namespace sw
