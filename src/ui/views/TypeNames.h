#pragma once
#include <string>
#include <typeindex>

namespace Orchardy::Scripts::Core {

// Readable names of view types and view keys for logs and analytics.
class TypeNames {
public:
    // "Orchardy::Scripts::Core::Window<Shop::ShopWindowData>".
    static std::string FullName(std::type_index type);
    // The class name without namespaces ("ConfirmationWindow").
    static std::string ClassName(std::type_index type);
    // For a generic type its type arguments' names joined by ", "
    // (Window<ShopWindowData> gives "ShopWindowData"), else the class name.
    static std::string ToName(std::type_index type);
};

} // namespace Orchardy::Scripts::Core
