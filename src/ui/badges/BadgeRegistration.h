#pragma once
#include "ui/badges/EBadgeHolderType.h"

#include <memory>
#include <string>

namespace platform::scene {
class ViewTemplate;
}

namespace Orchardy::Scripts::UI {

class BadgeResources;

// One loaded, published badge. Compared by identity: a reload is a new registration.
class BadgeRegistration {
public:
    // Throws for a blank address, an undefined holder or a missing prefab.
    BadgeRegistration(std::string address, EBadgeHolderType holder, std::shared_ptr<const void> prefab, int priority);
    // A loaded view template, which holders can show; `resources` counts the
    // references on its content handle (none for a template nobody loaded).
    BadgeRegistration(std::string address, EBadgeHolderType holder,
                      std::shared_ptr<const platform::scene::ViewTemplate> viewTemplate, int priority,
                      std::shared_ptr<BadgeResources> resources = nullptr);

    const std::string address;
    const EBadgeHolderType holder;
    // The loaded view template, owned through whatever keeps its content reference.
    const std::shared_ptr<const void> prefab;
    // Higher shows first.
    const int priority;
    // The prefab as a view template; null for an untyped prefab, which no holder can show.
    const std::shared_ptr<const platform::scene::ViewTemplate> viewTemplate;
    const std::shared_ptr<BadgeResources> resources;
};

} // namespace Orchardy::Scripts::UI
