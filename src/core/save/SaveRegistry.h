#pragma once
#include <memory>
#include <vector>

namespace Orchardy::Scripts::Core {

class IPersistent;
class PersistentType;

// The persistent objects registered under one resolver, in the order its
// function listed them. Held weakly: an object that is gone is skipped.
struct SaveRegistry {
    std::vector<std::weak_ptr<IPersistent>> services;
    // Each service's registered type, looked up once when the group is
    // registered rather than at every save; null for one not registered then,
    // which each save looks up again (and reports while it stays unknown).
    std::vector<const PersistentType*> types;
};

} // namespace Orchardy::Scripts::Core
