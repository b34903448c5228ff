#pragma once
#include <stdexcept>
#include <string>

namespace di {

// A wiring error: a missing binding, a dependency cycle, an ambiguous
// contract or a creation method that produced nothing. The message names the
// types and the chain of resolves that led there, so the faulty binding can
// be found without a debugger.
class ResolveError : public std::runtime_error {
public:
    explicit ResolveError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace di
