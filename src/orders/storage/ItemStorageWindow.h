#pragma once
#include "orders/storage/ItemStorageWindowData.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Orders {

class IItemStorageService;
class ItemStorageSlotView;

// The shelf behind the storage button: one slot view per storage slot, set
// up afresh each time the window opens and following its slot live.
//
// Template settings: "closeButton", "slots" (node paths, in slot order).
class ItemStorageWindow : public Core::WindowWithCloseButton<ItemStorageWindowData> {
public:
    explicit ItemStorageWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<ItemStorageWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IItemStorageService> itemStorageService);

    void Setup(const ItemStorageWindowData& data) override;

    const std::vector<platform::scene::Ref<ItemStorageSlotView>>& slots() const { return _slots; }

protected:
    void Awake() override;

private:
    std::vector<std::string> _slotPaths;
    std::vector<platform::scene::Ref<ItemStorageSlotView>> _slots;
    std::shared_ptr<IItemStorageService> _itemStorageService;
};

} // namespace Orchardy::Scripts::Orders
