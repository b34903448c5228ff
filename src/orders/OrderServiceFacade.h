#pragma once
#include "core/save/IManualPersistent.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}

namespace Orchardy::Scripts::Orders {

// The switch story chapters use to stop and restart automatic order creation;
// it outlives scenes. Saved as "OrderServiceFacade", the bool alone.
struct OrderServiceFacadeSaveData {
    // Anything but a bool is ignored: the switch keeps its value.
    nlohmann::json value;
};
void to_json(nlohmann::json& json, const OrderServiceFacadeSaveData& save);
void from_json(const nlohmann::json& json, OrderServiceFacadeSaveData& save);

class OrderServiceFacade final : public Core::ManualPersistent<OrderServiceFacadeSaveData> {
public:
    using SaveData = OrderServiceFacadeSaveData;
    static void RegisterPersistence(Core::PersistentRegistry& registry);

    bool isOrdersAutocreationEnabled() const { return _isOrdersAutocreationEnabled; }
    void isOrdersAutocreationEnabled(bool value) { _isOrdersAutocreationEnabled = value; }

    std::optional<SaveData> GetSave() override { return SaveData{_isOrdersAutocreationEnabled}; }
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override { _isOrdersAutocreationEnabled = true; }

private:
    bool _isOrdersAutocreationEnabled = true;
};

} // namespace Orchardy::Scripts::Orders
