#pragma once
#include "platform/store/StoreTypes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform::store {

// Auto: a purchase is approved after purchaseSeconds (automated runs).
// AskPlayer: it waits for an answer from the debug console.
enum class ConfirmationMode { Auto = 0, AskPlayer = 1 };

struct CatalogueEntry {
    std::string id;
    ProductType type = ProductType::Consumable;
    double price = 0;
    std::string title;
    std::string description;
};

// assets/platform/store.json.
struct StoreSettings {
    std::string storeName = "FennwickLocalStore";
    std::string currency = "USD";
    ConfirmationMode confirmation = ConfirmationMode::Auto;
    double connectSeconds = 0.4;
    double fetchSeconds = 0.3;
    double purchaseSeconds = 1.0;
    double confirmSeconds = 0.2;
    std::vector<CatalogueEntry> products;

    // A missing or broken file gives the defaults and an empty catalogue, with the problems listed.
    static StoreSettings Load(const std::filesystem::path& path, std::vector<std::string>* problems = nullptr);
};

} // namespace platform::store
