/*
 * Fills the storage window by pairing its slot views with the service's slots by position. The
 * constructor reads the view paths, Awake finds the views and Setup hands them their slots, so
 * Construct and Awake must both have run by then. After that each view follows its own slot.
 */
#include "orders/storage/ItemStorageWindow.h"

#include "merge_field/boosters/IItemStorageService.h"
#include "orders/storage/ItemStorageSlotView.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Orders {

ItemStorageWindow::ItemStorageWindow(platform::scene::ComponentSettings& settings) : WindowWithCloseButton(settings) {
    // An entry that is not a string becomes an empty path instead of being skipped, so the third
    // path still meets slot 2.
    if (const nlohmann::json* raw = settings.GetRaw("slots"); raw && raw->is_array())
        for (const nlohmann::json& path : *raw) _slotPaths.push_back(path.is_string() ? path.get<std::string>() : "");
}

void ItemStorageWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: scene services (bound only by the scene that holds them).
    Construct(resolver.TryResolve<IItemStorageService>());
}

void ItemStorageWindow::Construct(std::shared_ptr<IItemStorageService> itemStorageService) {
    _itemStorageService = std::move(itemStorageService);
}

void ItemStorageWindow::Awake() {
    WindowWithCloseButton::Awake();
    for (const std::string& path : _slotPaths)
        _slots.emplace_back(platform::scene::FindComponentAt<ItemStorageSlotView>(node(), path));
}

void ItemStorageWindow::Setup(const ItemStorageWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (!_itemStorageService) {
        platform::Log::Error("[ItemStorageWindow] no item storage; the shelf stays empty");
        return;
    }
    const auto& slots = _itemStorageService->slots();
    if (slots.size() != _slots.size())
        platform::Log::Error("[ItemStorageWindow] {} slot views for {} storage slots", _slots.size(), slots.size());
    // Pairs up to the shorter list: 20 views for 28 slots leave slots 20 to 27 without a view. A
    // view that was not found is passed over without shifting the others.
    for (size_t i = 0; i < slots.size() && i < _slots.size(); ++i)
        if (ItemStorageSlotView* view = _slots[i].get()) view->Setup(slots[i]);
}

} // namespace Orchardy::Scripts::Orders
