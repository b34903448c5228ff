/*
 * Turns a Google Play purchase into a transaction for the attribution SDK. The unified receipt is
 * JSON whose Payload is itself JSON text, so it is parsed in two steps, and the inner receipt and
 * signature are passed on as strings.
 */
#include "shop/ads/AttributionPurchaseTracker.h"

#include "platform/attribution/IAttribution.h"
#include "platform/core/Log.h"
#include "platform/store/StoreTypes.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Shop {

namespace {

// A missing key, a value that is not a string and a document that is not an object all give an
// empty string, so callers need only one test.
std::string TextAt(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

AttributionPurchaseTracker::AttributionPurchaseTracker(std::shared_ptr<platform::attribution::IAttribution> sdk,
                                                       std::string apiKey)
    : _sdk(std::move(sdk)), _apiKey(std::move(apiKey)) {}

void AttributionPurchaseTracker::Track(const platform::store::Product* product, const std::string& unifiedReceipt,
                                       const std::string&) {
    if (!product || unifiedReceipt.empty() || !_sdk) return;
    // Broken JSON in either layer throws from parse; it is logged here, so a failed report cannot
    // disturb the purchase that called it.
    try {
        platform::attribution::Transaction t;
        t.unitPrice = product->metadata.localizedPrice;
        t.currencyCode = product->metadata.isoCurrencyCode;
        t.productId = product->definition.id;
        const auto receipt = nlohmann::json::parse(unifiedReceipt);
        const std::string payload = TextAt(receipt, "Payload");
        if (payload.empty()) return;
        if (TextAt(receipt, "Store") != "GooglePlay") return;
        const auto details = nlohmann::json::parse(payload);
        t.receiptData = TextAt(details, "json");
        t.signature = TextAt(details, "signature");
        t.quantity = 1;
        _sdk->ReportTransaction(_apiKey, t);
    } catch (const std::exception& e) {
        platform::Log::Error("[Attribution] Purchase tracking failed: {}", e.what());
    }
}

} // namespace Orchardy::Scripts::Shop
