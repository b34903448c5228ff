#pragma once
#include <memory>
#include <vector>

namespace Orchardy::Scripts::Core {

class IPersistent;

// The persistent objects registered under one resolver, in the order its
// function listed them. Held weakly: an object that is gone is skipped.
struct SaveRegistry {
    std::vector<std::weak_ptr<IPersistent>> services;
};

} // namespace Orchardy::Scripts::Core
