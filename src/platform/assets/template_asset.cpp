/*
 * Turns a template or scene document into a tree of object descriptions, refusing unknown members
 * and wrong types on the way. One parser object serves one document: it goes down from the roots
 * through children and components, building the JSON pointer as it goes so that each error names
 * its place. A base template is loaded through the database during the parse, whereas component
 * values are only copied, with just their field names checked against the registered type.
 */
#include "platform/assets/template_asset.h"

#include "platform/reflect/json.h"
#include "platform/reflect/type_registry.h"

namespace sw {

namespace {

class Parser {
public:
    Parser(const AssetSource& src, AssetDatabase& db) : src_(src), db_(db) {}

    // Marked as not returning, so the code after a failed check can rely on what was checked.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& reason) const {
        throw AssetError(src_.file, pointer, reason);
    }

    float ReadFloat(const Value& v, const std::string& ptr) const {
        // The range is tested on the double, because converting one beyond the float range is
        // undefined behaviour.
        if (!json::FitsFloat(v.asDouble())) Fail(ptr, "a number beyond the float range");
        return static_cast<float>(v.asDouble());
    }

    Vec3 ReadVec3(const Value& v, const std::string& ptr) const {
        // A single number fills all three axes: 2 gives {2, 2, 2}. This holds for position and
        // rotation as well as scale.
        if (v.isNumber()) {
            const float f = ReadFloat(v, ptr);
            return {f, f, f};
        }
        if (!v.isArray() || v.array().size() != 3) Fail(ptr, "expected [x, y, z]");
        Vec3 out;
        for (int i = 0; i < 3; ++i) {
            if (!v.array()[static_cast<size_t>(i)].isNumber()) Fail(ptr + "/" + std::to_string(i), "expected a number");
            out[i] = ReadFloat(v.array()[static_cast<size_t>(i)], ptr + "/" + std::to_string(i));
        }
        return out;
    }

    ObjectDesc ParseObject(const Value& v, const std::string& ptr) {
        if (!v.isObject()) Fail(ptr, "expected an object description");
        ObjectDesc d;
        // Pointers grow with the depth: the second component of a template root's first child gets
        // "/root/children/0/components/1".
        d.pointer = ptr;
        // Goes through the members present instead of asking for known ones, so a misspelt member
        // is an error. Members left out stay unset, which tells them apart from values given on
        // purpose.
        for (const auto& [key, m] : v.members()) {
            const std::string mp = ptr + "/" + key;
            if (key == "name") {
                if (!m.isString()) Fail(mp, "expected a string");
                d.name = m.asString();
            } else if (key == "tag") {
                if (!m.isString()) Fail(mp, "expected a string");
                d.tag = m.asString();
            } else if (key == "layer") {
                if (!m.isString() && !m.isInt()) Fail(mp, "expected a layer name or number");
                d.layer = m;
            } else if (key == "active") {
                if (!m.isBool()) Fail(mp, "expected true or false");
                d.active = m.asBool();
            } else if (key == "position") {
                d.position = ReadVec3(m, mp);
            } else if (key == "rotation") {
                d.rotation = math::FromEuler(ReadVec3(m, mp));
            } else if (key == "scale") {
                d.scale = ReadVec3(m, mp);
            } else if (key == "template") {
                if (!m.isString()) Fail(mp, "expected a resource path");
                try {
                    // Goes through Load, so a base is shared by all its users, and a template that
                    // reaches itself through its bases is reported there as a cycle.
                    d.base = db_.Load<TemplateAsset>(m.asString());
                } catch (const AssetError& e) {
                    // Wraps the inner error's text, so the message names both this reference and
                    // the place in the base file that failed.
                    Fail(mp, e.what());
                }
                // Scenes load as the same C++ type, so the type alone does not rule them out as a
                // base.
                if (d.base->scene || d.base->roots.size() != 1) Fail(mp, "\"" + m.asString() + "\" is not a template");
            } else if (key == "components") {
                if (!m.isArray()) Fail(mp, "expected an array of components");
                for (size_t i = 0; i < m.array().size(); ++i)
                    d.components.push_back(ParseComponent(m.array()[i], mp + "/" + std::to_string(i)));
            } else if (key == "children") {
                if (!m.isArray()) Fail(mp, "expected an array of objects");
                for (size_t i = 0; i < m.array().size(); ++i)
                    d.children.push_back(ParseObject(m.array()[i], mp + "/" + std::to_string(i)));
            } else if (key == "comment") {
                // Authors' notes.
            } else {
                Fail(mp, "unknown member \"" + key + "\"");
            }
        }
        // Tested after the loop because members may come in any order. An object with a base may
        // go without a name.
        if (!d.name && !d.base) Fail(ptr, "an object needs a \"name\"");
        return d;
    }

    ComponentDesc ParseComponent(const Value& v, const std::string& ptr) {
        if (!v.isObject()) Fail(ptr, "expected a component description");
        const Value* type = v.Find("type");
        if (!type || !type->isString()) Fail(ptr + "/type", "a component needs a \"type\"");
        ComponentDesc c;
        c.pointer = ptr;
        c.type = db_.types().Find(type->asString());
        if (!c.type || !c.type->isComponent()) Fail(ptr + "/type", "unknown component type \"" + type->asString() + "\"");
        // Made an object first, so that a component without fields still holds an empty object and
        // not null.
        c.fields = Value::MakeObject();
        for (const auto& [key, m] : v.members()) {
            if (key == "type" || key == "comment") continue;
            // Only the name is checked here; a value of the wrong type passes and is copied as it
            // stands.
            if (!c.type->FindField(key)) Fail(ptr + "/" + key, c.type->name + " has no field \"" + key + "\"");
            c.fields.members().emplace_back(key, m);
        }
        return c;
    }

    std::shared_ptr<TemplateAsset> Parse() {
        const Value& doc = *src_.document;
        auto t = std::make_shared<TemplateAsset>();
        t->path = src_.path;
        t->file = src_.file;
        // Relies on the caller: AssetDatabase::Load has already made sure that "kind" is there and
        // is a string. A direct caller of ParseTemplate must do the same.
        const std::string kind = doc.Find("kind")->asString();
        t->scene = kind == "scene";
        for (const auto& [key, m] : doc.members()) {
            if (key == "kind" || key == "comment") continue;
            // Each kind has its own member: "objects" in a template or "root" in a scene falls
            // through to the unknown member error.
            if (!t->scene && key == "root") {
                t->roots.push_back(ParseObject(m, "/root"));
            } else if (t->scene && key == "objects") {
                if (!m.isArray()) Fail("/objects", "expected an array of objects");
                for (size_t i = 0; i < m.array().size(); ++i)
                    t->roots.push_back(ParseObject(m.array()[i], "/objects/" + std::to_string(i)));
            } else {
                Fail("/" + key, "unknown member \"" + key + "\"");
            }
        }
        // A scene may be empty, but a template must have its root.
        if (!t->scene && t->roots.empty()) Fail("", "a template needs a \"root\" object");
        return t;
    }

private:
    const AssetSource& src_;
    AssetDatabase& db_;
};

}  // namespace

std::shared_ptr<TemplateAsset> ParseTemplate(const AssetSource& src, AssetDatabase& db) {
    return Parser(src, db).Parse();
}

void RegisterTemplateKinds(AssetDatabase& db) {
    // Both kinds share this loader, and the parser reads "kind" again to tell them apart.
    auto load = [](const AssetSource& src, AssetDatabase& d) -> std::shared_ptr<void> { return ParseTemplate(src, d); };
    db.RegisterKind("template", typeid(TemplateAsset), load);
    db.RegisterKind("scene", typeid(TemplateAsset), load);
}

}  // namespace sw
