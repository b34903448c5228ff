#pragma once
#include <string>
#include <typeindex>

namespace di {

// The container keys bindings by type. std::type_index is enough: no
// registration tables, no per-type statics, nothing to keep in sync.
using TypeKey = std::type_index;

template <class T>
TypeKey TypeId() {
    return TypeKey(typeid(T));
}

// Readable (demangled) name of a type, for error messages and logs.
std::string TypeName(TypeKey type);

} // namespace di
