/*
 * Maps a flavour to a presenter and reports it only while it can still be used. Set stores the
 * pointer, with a scene reference beside it for components, and TryGet checks both.
 */
#include "merge_screen/views/ItemFlightPresenterRegistry.h"

#include "merge_screen/views/IItemFlightPresenter.h"

#include "platform/scene/Component.h"

namespace Orchardy::Scripts::MergeScreen {

void ItemFlightPresenterRegistry::Set(const std::string& flavor, IItemFlightPresenter* presenter) {
    Entry entry;
    entry.presenter = presenter;
    // The raw pointer cannot tell that its object was destroyed, so a component is also tracked
    // through a reference.
    if (auto* component = dynamic_cast<platform::scene::Component*>(presenter)) entry.sceneObject = component;
    _presenters[flavor] = std::move(entry);
}

void ItemFlightPresenterRegistry::Clear(const std::string& flavor) { _presenters.erase(flavor); }

bool ItemFlightPresenterRegistry::TryGet(const std::optional<std::string>& flavor,
                                         IItemFlightPresenter*& presenter) const {
    // Cleared first, so every false return leaves the caller with null.
    presenter = nullptr;
    if (!flavor) return false;
    const auto found = _presenters.find(*flavor);
    if (found == _presenters.end() || !found->second.presenter) return false;
    if (found->second.sceneObject.expired()) return false;
    presenter = found->second.presenter;
    return true;
}

} // namespace Orchardy::Scripts::MergeScreen
