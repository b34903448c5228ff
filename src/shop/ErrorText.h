#pragma once
#include <exception>
#include <string>

namespace Orchardy::Scripts::Shop {

// The message of a caught failure, for a log line.
inline std::string ErrorText(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

} // namespace Orchardy::Scripts::Shop
