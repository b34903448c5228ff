#include "platform/store/StoreSettings.h"

#include "platform/json/JsonText.h"
#include "platform/json/Reader.h"

#include <nlohmann/json.hpp>

namespace platform::store {

namespace {

bool ParseType(const std::string& name, ProductType& out) {
    if (name == "Consumable") out = ProductType::Consumable;
    else if (name == "NonConsumable") out = ProductType::NonConsumable;
    else if (name == "Subscription") out = ProductType::Subscription;
    else return false;
    return true;
}

} // namespace

StoreSettings StoreSettings::Load(const std::filesystem::path& path, std::vector<std::string>* problems) {
    StoreSettings s;
    std::string error;
    auto root = json::ReadJsonFile(path, &error);
    if (!root) {
        if (problems) problems->push_back(path.string() + ": " + error);
        return s;
    }
    json::Reader r(*root, "store settings");
    r.Optional<std::string>("storeName", s.storeName, s.storeName);
    r.Optional<std::string>("currency", s.currency, s.currency);
    std::string confirmation;
    r.Optional<std::string>("confirmation", confirmation, "Auto");
    if (confirmation == "AskPlayer") s.confirmation = ConfirmationMode::AskPlayer;
    else if (confirmation != "Auto") r.AddProblem("confirmation", "expected Auto or AskPlayer");
    r.Optional("connectSeconds", s.connectSeconds, s.connectSeconds);
    r.Optional("fetchSeconds", s.fetchSeconds, s.fetchSeconds);
    r.Optional("purchaseSeconds", s.purchaseSeconds, s.purchaseSeconds);
    r.Optional("confirmSeconds", s.confirmSeconds, s.confirmSeconds);
    r.Array("products", [&](json::Reader& item) {
        CatalogueEntry e;
        std::string type;
        const bool ok = item.Required("id", e.id) & item.Required("price", e.price);
        item.Optional<std::string>("type", type, "Consumable");
        item.Optional<std::string>("title", e.title, e.id);
        item.Optional<std::string>("description", e.description, "");
        if (!ParseType(type, e.type)) item.AddProblem("type", "unknown product type '" + type + "'");
        if (ok && e.price <= 0) item.AddProblem("price", "must be above 0");
        if (ok && !e.id.empty()) s.products.push_back(e);
    });
    if (problems) problems->insert(problems->end(), r.problems().begin(), r.problems().end());
    return s;
}

} // namespace platform::store
