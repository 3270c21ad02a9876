/*
 * Turns a parsed material document into a MaterialAsset. FromDocument first rejects unknown
 * top-level members, then fills the draw state and name, and last reads the parameters, typing
 * each from the shader kind's layout or, failing that, from the JSON value itself. The shader must
 * therefore be read before the parameters. Codec failures become AssetErrors that carry the file
 * and JSON pointer, so the first bad value aborts the load.
 */
#include "platform/render/material_asset.h"

#include "platform/assets/asset_database.h"
#include "platform/reflect/field_codec.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/texture_asset.h"

namespace sw {

namespace {

// A missing member yields the fallback; one that is present but unreadable throws instead.
template <class E>
E ReadEnum(const Value& doc, const char* member, E fallback, const std::string& file, const TypeRegistry& types) {
    const Value* v = doc.Find(member);
    if (!v) return fallback;
    E out = fallback;
    ReadContext ctx(types, true);
    try {
        Codec<E>::Get().Read(&out, *v, ctx);
    } catch (const FieldError& e) {
        throw AssetError(file, std::string("/") + member, e.what());
    }
    return out;
}

// Components the array leaves out stay 0, so [2, 2] gives {2, 2, 0, 0}. Empty arrays and more than
// four entries are errors.
Vec4 ReadVec4(const Value& v, const std::string& file, const std::string& pointer) {
    if (!v.isArray() || v.array().empty() || v.array().size() > 4)
        throw AssetError(file, pointer, "expected an array of 1 to 4 numbers");
    Vec4 out{0, 0, 0, 0};
    for (size_t i = 0; i < v.array().size(); ++i) {
        if (!v.array()[i].isNumber()) throw AssetError(file, pointer + "/" + std::to_string(i), "expected a number");
        out[static_cast<int>(i)] = static_cast<float>(v.array()[i].asDouble());
    }
    return out;
}

Vec4 ReadColour(const Value& v, const std::string& file, const std::string& pointer, const TypeRegistry& types) {
    Color c;
    ReadContext ctx(types, true);
    try {
        Codec<Color>::Get().Read(&c, v, ctx);
    } catch (const FieldError& e) {
        throw AssetError(file, pointer, e.what());
    }
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

std::shared_ptr<MaterialAsset> MaterialAsset::FromDocument(const Value& doc, const std::string& path,
                                                           const std::string& file, AssetDatabase& db) {
    const TypeRegistry& types = db.types();
    // A misspelt member fails here instead of being silently ignored. A new top-level member has
    // to be added to this list as well as read below.
    for (const auto& [name, value] : doc.members()) {
        static const char* known[] = {"kind", "comment", "shader", "blend", "cull", "depthWrite", "queue", "name", "params"};
        bool ok = false;
        for (const char* k : known) ok = ok || name == k;
        if (!ok) throw AssetError(file, "/" + name, "unknown member \"" + name + "\" of a material");
    }
    auto m = std::make_shared<MaterialAsset>();
    m->desc.kind = ReadEnum(doc, "shader", ShaderKind::Lit, file, types);
    m->desc.blend = ReadEnum(doc, "blend", BlendMode::Opaque, file, types);
    m->desc.cull = ReadEnum(doc, "cull", CullMode::Back, file, types);
    if (const Value* v = doc.Find("depthWrite")) {
        if (!v->isBool()) throw AssetError(file, "/depthWrite", "expected true or false");
        m->desc.depthWrite = v->asBool();
    } else {
        // Without an explicit value, only opaque materials write depth; this needs blend to be
        // read already.
        m->desc.depthWrite = m->desc.blend == BlendMode::Opaque;
    }
    if (const Value* v = doc.Find("queue")) {
        if (!v->isInt()) throw AssetError(file, "/queue", "expected a whole number");
        m->desc.queue = static_cast<int>(v->asInt());
    }
    m->desc.name = path;
    // A name that is not a string is ignored, leaving the path as the name.
    if (const Value* v = doc.Find("name"); v && v->isString()) m->desc.name = v->asString();
    const Value* params = doc.Find("params");
    if (!params) return m;
    if (!params->isObject()) throw AssetError(file, "/params", "expected an object of parameter values");
    const ShaderLayout& layout = ShaderLayout::Of(m->desc.kind);
    for (const auto& [name, value] : params->members()) {
        const std::string pointer = "/params/" + name;
        Param p;
        p.name = name;
        const ParamSlot* slot = layout.Find(name);
        ParamType type;
        // The layout's type wins over the look of the value, so a number given for a colour slot
        // goes to the colour reader and is not taken as a float. Names outside the layout are
        // still kept, with a type inferred from the value.
        if (slot) type = slot->type;
        else if (value.isNumber()) type = ParamType::Float;
        else if (value.isString()) type = (!value.asString().empty() && value.asString()[0] == '#') ? ParamType::Color : ParamType::Texture;
        else if (value.isArray()) type = ParamType::Vector;
        else throw AssetError(file, pointer, "expected a number, colour, vector or texture path");
        p.type = type;
        switch (type) {
            case ParamType::Float:
                if (!value.isNumber()) throw AssetError(file, pointer, "expected a number");
                // One number fills all four components: 0.5 becomes {0.5, 0.5, 0.5, 0.5}.
                p.value = Vec4{static_cast<float>(value.asDouble())};
                break;
            case ParamType::Color: p.value = ReadColour(value, file, pointer, types); break;
            case ParamType::Vector: p.value = ReadVec4(value, file, pointer); break;
            case ParamType::Texture:
                if (!value.isString()) throw AssetError(file, pointer, "expected the resource path of an image");
                try {
                    p.texture = db.Load<TextureAsset>(value.asString());
                } catch (const AssetError& e) {
                    // Rethrown so that the error points at this material and parameter; the
                    // texture's own message is kept as the text.
                    throw AssetError(file, pointer, e.what());
                }
                break;
        }
        m->params.push_back(std::move(p));
    }
    return m;
}

}  // namespace sw
