#pragma once
#include <exception>
#include <string>

namespace Orchardy::Scripts::Cloud {

// A caught error as the cloud sync's warnings name it: its class name and message.
struct ErrorText {
    std::string typeName;
    std::string message;

    static ErrorText Of(const std::exception_ptr& error);
    // "<type> <message>"
    std::string ToString() const { return typeName + " " + message; }
};

} // namespace Orchardy::Scripts::Cloud
