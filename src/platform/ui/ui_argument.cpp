/*
 * Moves a binding's constant argument between its three forms: the authored value, the variant
 * held in UiArgument, and the OpArg passed to an operation. Read picks the variant's alternative
 * from the kind of the value and Write reverses that. Object references take their own path
 * throughout, while plain values pass straight through.
 */
#include "platform/ui/ui_argument.h"

#include "platform/scene/object.h"

namespace sw {

OpArg UiArgument::ToOpArg() const {
    return std::visit(
        [](const auto& v) -> OpArg {
            using T = std::decay_t<decltype(v)>;
            // The reference is resolved at call time, so the operation receives a plain Object
            // pointer rather than the Ref.
            if constexpr (std::is_same_v<T, Ref<Object>>) return v.get();
            else return v;
        },
        data_);
}

void UiArgumentCodec::Read(void* field, const Value& v, ReadContext& ctx) const {
    auto& data = static_cast<UiArgument*>(field)->data();
    switch (v.kind()) {
        case Value::Kind::Null: data = std::monostate{}; return;
        case Value::Kind::Bool: data = v.asBool(); return;
        case Value::Kind::Int: data = static_cast<int>(v.asInt()); return;
        case Value::Kind::Float: data = static_cast<float>(v.asDouble()); return;
        case Value::Kind::String: data = v.asString(); return;
        case Value::Kind::Object: {
            const Value* path = v.Find("object");
            // Exactly one member is accepted, so an extra key beside "object" is an error rather
            // than ignored.
            if (!path || v.members().size() != 1)
                throw FieldError("expected an argument: a number, a string, a bool or { \"object\": path }");
            // The variant must hold a Ref<Object> before the std::get below, which throws on any
            // other alternative.
            data = Ref<Object>();
            ctx.PushPath("object");
            try {
                Codec<Ref<Object>>::Get().Read(&std::get<Ref<Object>>(data), *path, ctx);
            } catch (...) {
                // The path segment is popped on failure too, so ctx stays balanced while the
                // exception travels on.
                ctx.PopPath();
                throw;
            }
            ctx.PopPath();
            return;
        }
        case Value::Kind::Array: break;
    }
    throw FieldError("expected an argument: a number, a string, a bool or { \"object\": path }, found an array");
}

Value UiArgumentCodec::Write(const void* field, const TypeRegistry& types) const {
    return std::visit(
        [&](const auto& v) -> Value {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return Value();
            else if constexpr (std::is_same_v<T, Ref<Object>>) {
                Value o = Value::MakeObject();
                o.Set("object", Codec<Ref<Object>>::Get().Write(&v, types));
                return o;
            } else return Value(v);
        },
        static_cast<const UiArgument*>(field)->data());
}

void UiArgumentCodec::Copy(void* dst, const void* src, const CopyContext& ctx) const {
    const auto& from = static_cast<const UiArgument*>(src)->data();
    auto& to = static_cast<UiArgument*>(dst)->data();
    // A reference goes through its own codec with the copy context, where the other alternatives
    // are simply assigned.
    if (const auto* ref = std::get_if<Ref<Object>>(&from)) {
        to = Ref<Object>();
        Codec<Ref<Object>>::Get().Copy(&std::get<Ref<Object>>(to), ref, ctx);
    } else {
        to = from;
    }
}

const FieldCodec& Codec<UiArgument>::Get() {
    static const UiArgumentCodec codec;
    return codec;
}

}  // namespace sw
