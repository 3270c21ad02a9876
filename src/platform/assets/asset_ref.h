/*
 * Lets a reflected field hold a shared asset that is written in JSON as its path. When a field is
 * read, the codec asks the resolver in the read context for the asset as type T and stores path
 * and pointer together; when written, only the path goes out. The Codec specialization at the end
 * ties the two together.
 */
#pragma once
// A field that holds a shared asset by resource path: a template to instantiate, a
// configuration record, a clip. Authored as the resource path string.

#include <memory>
#include <string>

#include "platform/reflect/field_codec.h"

namespace sw {

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string path, std::shared_ptr<T> asset) : path_(std::move(path)), asset_(std::move(asset)) {}

    T* get() const { return asset_.get(); }
    // Like the dereference below, this needs a loaded asset; test the reference first, since a
    // default or null one is empty.
    T* operator->() const { return asset_.get(); }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::string& path() const { return path_; }
    const std::shared_ptr<T>& shared() const { return asset_; }

private:
    std::string path_;
    std::shared_ptr<T> asset_;
};

template <class T>
class AssetRefCodec final : public AssignCodec<AssetRef<T>> {
public:
    // Null clears the field, replacing any earlier reference. The cast back from void relies on
    // the resolver returning an object of the type it was asked for.
    void Read(void* field, const Value& v, ReadContext& ctx) const override {
        auto* ref = static_cast<AssetRef<T>*>(field);
        if (v.isNull()) {
            *ref = AssetRef<T>();
            return;
        }
        if (!v.isString()) throw FieldError(std::string("expected a resource path, found ") + Value::KindName(v.kind()));
        if (!ctx.assets) throw FieldError("assets cannot be loaded here");
        *ref = AssetRef<T>(v.asString(), std::static_pointer_cast<T>(ctx.assets->Load(v.asString(), typeid(T))));
    }
    Value Write(const void* field, const TypeRegistry&) const override {
        const auto* ref = static_cast<const AssetRef<T>*>(field);
        // An empty path becomes null, which Read turns back into an empty reference.
        return ref->path().empty() ? Value() : Value(ref->path());
    }
};

template <class T>
struct Codec<AssetRef<T>> {
    static const FieldCodec& Get() {
        static const AssetRefCodec<T> codec;
        return codec;
    }
};

}  // namespace sw
