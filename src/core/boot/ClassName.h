#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Orchardy::Scripts::Core {

// The unqualified class name of a dynamic type ("PurchaseService"), for the
// boot's logs and pending lists.
class ClassName {
public:
    static std::string Of(const std::type_info& type);
    static std::string Of(std::type_index type);
};

} // namespace Orchardy::Scripts::Core
