#pragma once
#include "ui/badges/EBadgeHolderType.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::UI {

// One loaded, published badge. Compared by identity: a reload is a new registration.
class BadgeRegistration {
public:
    // Throws for a blank address, an undefined holder or a missing prefab.
    BadgeRegistration(std::string address, EBadgeHolderType holder, std::shared_ptr<const void> prefab, int priority);

    const std::string address;
    const EBadgeHolderType holder;
    // The loaded view template, owned through whatever keeps its content reference.
    const std::shared_ptr<const void> prefab;
    // Higher shows first.
    const int priority;
};

} // namespace Orchardy::Scripts::UI
