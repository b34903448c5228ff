/*
 * Stores the autocreation switch as one bare JSON value; from_json accepts any JSON, and LoadSave
 * alone tests the type, so a malformed save is passed over without an exception.
 */
#include "orders/OrderServiceFacade.h"

#include "core/save/PersistentRegistry.h"

namespace Orchardy::Scripts::Orders {

void to_json(nlohmann::json& json, const OrderServiceFacadeSaveData& save) { json = save.value; }
void from_json(const nlohmann::json& json, OrderServiceFacadeSaveData& save) { save.value = json; }

void OrderServiceFacade::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<OrderServiceFacade>("OrderServiceFacade");
}

void OrderServiceFacade::LoadSave(const SaveData& save, int) {
    if (save.value.is_boolean()) _isOrdersAutocreationEnabled = save.value.get<bool>();
}

} // namespace Orchardy::Scripts::Orders
