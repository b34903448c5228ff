/*
 * Rethrows a captured exception to recover its class name and message; a null pointer or a thrown
 * object outside std::exception becomes "Exception unknown error".
 */
#include "cloud/save/ErrorText.h"

#include "core/boot/ClassName.h"

#include <typeinfo>

namespace Orchardy::Scripts::Cloud {

ErrorText ErrorText::Of(const std::exception_ptr& error) {
    if (!error) return {"Exception", "unknown error"};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return {Core::ClassName::Of(typeid(e)), e.what()};
    } catch (...) {
        return {"Exception", "unknown error"};
    }
}

} // namespace Orchardy::Scripts::Cloud
