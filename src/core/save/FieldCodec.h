#pragma once
#include <memory>
#include <optional>

namespace Orchardy::Scripts::Core {

// How a persistent field holds its value: `Get` is null while the field holds
// null (nothing is written then), `Set` stores a value read back. Plain
// fields are never null; optional and pointer fields are null when empty.
// `Value` needs a JSON mapping (nlohmann to_json/from_json).
template <class V>
struct FieldCodec {
    using Value = V;
    static const Value* Get(const V& field) { return &field; }
    static void Set(V& field, Value&& value) { field = std::move(value); }
};

template <class U>
struct FieldCodec<std::optional<U>> {
    using Value = U;
    static const Value* Get(const std::optional<U>& field) { return field ? &*field : nullptr; }
    static void Set(std::optional<U>& field, Value&& value) { field = std::move(value); }
};

template <class U>
struct FieldCodec<std::shared_ptr<U>> {
    using Value = U;
    static const Value* Get(const std::shared_ptr<U>& field) { return field.get(); }
    static void Set(std::shared_ptr<U>& field, Value&& value) { field = std::make_shared<U>(std::move(value)); }
};

template <class U>
struct FieldCodec<std::unique_ptr<U>> {
    using Value = U;
    static const Value* Get(const std::unique_ptr<U>& field) { return field.get(); }
    static void Set(std::unique_ptr<U>& field, Value&& value) { field = std::make_unique<U>(std::move(value)); }
};

} // namespace Orchardy::Scripts::Core
