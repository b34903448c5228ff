#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {

class IPersistent;

// Names one group of persistent objects and lists them on demand. Copies of a
// resolver are equal; a resolver made afresh never equals an earlier one, even
// with the same name, so a new installer instance registers a new group.
class Resolver {
public:
    using Function = std::function<std::vector<std::shared_ptr<IPersistent>>()>;

    Resolver(std::string name, Function resolver);

    const std::string& name() const { return name_; }
    std::vector<std::shared_ptr<IPersistent>> Resolve() const;
    // "Resolver { name = <name> }"
    std::string ToString() const;

    bool operator==(const Resolver& other) const { return identity_ == other.identity_ && name_ == other.name_; }

private:
    std::string name_;
    Function resolver_;
    uint64_t identity_;
};

} // namespace Orchardy::Scripts::Core
