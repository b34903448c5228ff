#pragma once
#include "platform/scene/Ref.h"

#include <map>
#include <optional>
#include <string>

namespace platform::scene {
class Component;
}

namespace Orchardy::Scripts::MergeScreen {

class IItemFlightPresenter;

// Flights by flavour ("lucky1", "lucky2", "ruvara_chest"). Presenters come
// and go with their features; the registry does not own them. A presenter
// that is a scene component is dropped from view once its object is
// destroyed; any other must Clear its flavours before it goes away.
class ItemFlightPresenterRegistry {
public:
    // Adds or replaces the flavour's presenter.
    void Set(const std::string& flavor, IItemFlightPresenter* presenter);
    void Clear(const std::string& flavor);
    // False (and null) for no flavour, an unregistered one, a missing
    // presenter or a destroyed scene presenter.
    bool TryGet(const std::optional<std::string>& flavor, IItemFlightPresenter*& presenter) const;

private:
    struct Entry {
        IItemFlightPresenter* presenter = nullptr;
        // Set when the presenter lives on a scene object.
        platform::scene::Ref<platform::scene::Component> sceneObject;
    };
    std::map<std::string, Entry> _presenters;
};

} // namespace Orchardy::Scripts::MergeScreen
