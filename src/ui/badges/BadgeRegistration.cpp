/*
 * Checks the arguments while the constant members are being initialized, so a registration that
 * exists has a non-blank address, a holder that passed ValidateHolder and a non-null prefab.
 */
#include "ui/badges/BadgeRegistration.h"

#include "platform/scene/ViewTemplate.h"
#include "ui/badges/BadgeResources.h"

#include <stdexcept>

namespace Orchardy::Scripts::UI {

namespace {
std::string RequireAddress(std::string address) {
    if (address.find_first_not_of(" \t\r\n") == std::string::npos)
        throw std::invalid_argument("A badge address is required. (address)");
    return address;
}
EBadgeHolderType RequireHolder(EBadgeHolderType holder) {
    ValidateHolder(holder);
    return holder;
}
// Also covers a null view template, which arrives here converted to an untyped pointer.
std::shared_ptr<const void> RequirePrefab(std::shared_ptr<const void> prefab) {
    if (!prefab) throw std::invalid_argument("prefab");
    return prefab;
}
} // namespace

BadgeRegistration::BadgeRegistration(std::string address_, EBadgeHolderType holder_,
                                     std::shared_ptr<const void> prefab_, int priority_)
    : address(RequireAddress(std::move(address_))), holder(RequireHolder(holder_)),
      prefab(RequirePrefab(std::move(prefab_))), priority(priority_) {}

// The template is copied into prefab and only then moved into viewTemplate. Members are
// initialized in the order the class declares them, so viewTemplate must stay declared after
// prefab, or the null check would see an emptied pointer.
BadgeRegistration::BadgeRegistration(std::string address_, EBadgeHolderType holder_,
                                     std::shared_ptr<const platform::scene::ViewTemplate> viewTemplate_, int priority_,
                                     std::shared_ptr<BadgeResources> resources_)
    : address(RequireAddress(std::move(address_))), holder(RequireHolder(holder_)),
      prefab(RequirePrefab(viewTemplate_)), priority(priority_), viewTemplate(std::move(viewTemplate_)),
      resources(std::move(resources_)) {}

} // namespace Orchardy::Scripts::UI
