#pragma once
// How one C++ field type is read from and written to a Value. The registry picks the
// codec from the field's type when a type describes itself (type_builder.h).
// Composite codecs (lists, nested records, enums) are templates here; the basic ones
// live in field_codec.cpp. References are read through a ReferenceResolver, which the
// scene provides, and assets through an AssetResolver, which the asset database provides.

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/reflect/value.h"
#include "platform/scene/math.h"

namespace sw {

class TypeRegistry;
class Object;
template <class T>
class TypeBuilder;

// A field value that cannot be read: wrong kind, unknown name, missing reference.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Resolves a reference written in authored data (a path inside the tree being loaded).
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // Queues assign(object at path) for when the whole tree exists; assign returns false
    // when the object lacks what the field needs. pointer names the field for errors.
    virtual void Defer(const std::string& path, std::function<bool(Object*)> assign,
                       const std::string& pointer, const std::string& wants) = 0;
};

// Resolves an asset reference by resource path and asset type.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    // Returns the loaded asset (shared) or throws FieldError.
    virtual std::shared_ptr<void> Load(const std::string& path, std::type_index type) = 0;
};

// Everything a read needs besides the value itself.
class ReadContext {
public:
    ReadContext(const TypeRegistry& types, bool strict) : types_(types), strict_(strict) {}

    const TypeRegistry& types() const { return types_; }
    // Strict reads (authored assets) fail on unknown members and wrong types; lenient
    // reads (stored records) skip them with one log line each.
    bool strict() const { return strict_; }
    ReferenceResolver* refs = nullptr;
    AssetResolver* assets = nullptr;

    // The JSON pointer of the value being read, for messages (after base, if set).
    std::string Pointer() const;
    void SetBase(std::string pointer) { base_ = std::move(pointer); }
    void PushPath(std::string segment) { path_.push_back(std::move(segment)); }
    void PopPath() { path_.pop_back(); }

    // What a lenient read left out or changed: the member's pointer and why.
    struct Skipped {
        std::string pointer;
        std::string reason;
    };
    // Notes a member that was ignored or brought into range.
    void NoteSkipped(std::string pointer, std::string reason) { skipped_.push_back({std::move(pointer), std::move(reason)}); }
    const std::vector<Skipped>& skipped() const { return skipped_; }

private:
    const TypeRegistry& types_;
    bool strict_;
    std::vector<Skipped> skipped_;
    std::vector<std::string> path_;
    std::string base_;
};

// Maps objects and components of a copied tree to their copies, so that references
// inside the tree point into the copy and references outside it stay.
class CopyContext {
public:
    explicit CopyContext(const TypeRegistry& types) : types_(types) {}
    const TypeRegistry& types() const { return types_; }
    void Map(const void* original, void* copy) { map_[original] = copy; }
    // Returns the copy of original, or original itself when it is outside the tree.
    void* Remap(void* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : it->second;
    }

private:
    const TypeRegistry& types_;
    std::unordered_map<const void*, void*> map_;
};

// Reads, writes and copies one field type.
class FieldCodec {
public:
    virtual ~FieldCodec() = default;
    // Reads v into the field at field; throws FieldError when v does not fit.
    virtual void Read(void* field, const Value& v, ReadContext& ctx) const = 0;
    // Writes the field's value.
    virtual Value Write(const void* field, const TypeRegistry& types) const = 0;
    // Copies the field from src to dst (references are remapped by ctx).
    virtual void Copy(void* dst, const void* src, const CopyContext& ctx) const = 0;
};

// A codec whose copy is plain assignment.
template <class T>
class AssignCodec : public FieldCodec {
public:
    void Copy(void* dst, const void* src, const CopyContext&) const override {
        *static_cast<T*>(dst) = *static_cast<const T*>(src);
    }
};

// Codec<F>::Get() gives the codec of field type F.
template <class F, class Enable = void>
struct Codec;

#define SW_BASIC_CODEC(T) \
    template <>           \
    struct Codec<T> {     \
        static const FieldCodec& Get(); \
    }
SW_BASIC_CODEC(bool);
SW_BASIC_CODEC(int);
SW_BASIC_CODEC(float);
SW_BASIC_CODEC(double);
SW_BASIC_CODEC(std::string);
SW_BASIC_CODEC(Vec2);
SW_BASIC_CODEC(Vec3);
SW_BASIC_CODEC(Vec4);
SW_BASIC_CODEC(Quat);
SW_BASIC_CODEC(Color);
#undef SW_BASIC_CODEC

// Reads and writes enums by registered name or by number; size and signedness are
// those of the enum's underlying type.
const FieldCodec& EnumCodecFor(std::type_index type, size_t size, bool isSigned);
// Reads and writes a nested record of a registered type.
const FieldCodec& RecordCodecFor(std::type_index type);

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(sizeof(E) <= sizeof(int), "enum values must fit an int");
    static const FieldCodec& Get() {
        return EnumCodecFor(typeid(E), sizeof(E), std::is_signed_v<std::underlying_type_t<E>>);
    }
};

template <class T, class = void>
struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<TypeBuilder<T>&>()))>> : std::true_type {};

template <class R>
struct Codec<R, std::enable_if_t<HasDescribe<R>::value && !std::is_polymorphic_v<R>>> {
    static const FieldCodec& Get() { return RecordCodecFor(typeid(R)); }
};

// Lists: a JSON array of the element's form.
template <class T>
class VectorCodec final : public FieldCodec {
public:
    void Read(void* field, const Value& v, ReadContext& ctx) const override {
        if (!v.isArray()) throw FieldError(std::string("expected an array, found ") + Value::KindName(v.kind()));
        // Elements are read in place and the buffer is moved into the field, so an element's
        // address stays the same: references inside elements resolve later into that address.
        std::vector<T> out;
        out.reserve(v.array().size());
        const FieldCodec& elem = Codec<T>::Get();
        for (size_t i = 0; i < v.array().size(); ++i) {
            ctx.PushPath(std::to_string(i));
            elem.Read(&out.emplace_back(), v.array()[i], ctx);
            ctx.PopPath();
        }
        *static_cast<std::vector<T>*>(field) = std::move(out);
    }
    Value Write(const void* field, const TypeRegistry& types) const override {
        Value a = Value::MakeArray();
        const FieldCodec& elem = Codec<T>::Get();
        for (const T& item : *static_cast<const std::vector<T>*>(field)) a.Push(elem.Write(&item, types));
        return a;
    }
    void Copy(void* dst, const void* src, const CopyContext& ctx) const override {
        const auto& from = *static_cast<const std::vector<T>*>(src);
        auto& to = *static_cast<std::vector<T>*>(dst);
        to.assign(from.size(), T{});
        const FieldCodec& elem = Codec<T>::Get();
        for (size_t i = 0; i < from.size(); ++i) elem.Copy(&to[i], &from[i], ctx);
    }
};

// std::vector<bool> has no addressable elements.
template <>
class VectorCodec<bool> final : public AssignCodec<std::vector<bool>> {
public:
    void Read(void* field, const Value& v, ReadContext& ctx) const override;
    Value Write(const void* field, const TypeRegistry& types) const override;
};

template <class T>
struct Codec<std::vector<T>> {
    static const FieldCodec& Get() {
        static const VectorCodec<T> codec;  // stateless, immutable
        return codec;
    }
};

}  // namespace sw
