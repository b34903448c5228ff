/*
 * Turns facts about a store order into a routing answer, a wait or a reason text; each result
 * depends on the arguments alone, so the caller supplies the age of the last confirm.
 */
#include "shop/purchases/PurchaseDeliveryRouting.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Shop {

EPurchaseDelivery PurchaseDeliveryRouting::Decide(bool isInFlight, bool skuKnown, bool alreadyGranted) {
    // Asked first: an order granted before must not be granted again, even while a request for the
    // same SKU is open.
    if (alreadyGranted) return EPurchaseDelivery::ConfirmOnly;
    if (isInFlight) return EPurchaseDelivery::GrantInFlight;
    if (skuKnown) return EPurchaseDelivery::GrantOutOfBand;
    return EPurchaseDelivery::HoldUnknownSku;
}

EFailureAnswer PurchaseDeliveryRouting::ClassifyFailure(bool isDuplicateTransaction, bool isAppleStore,
                                                        const std::string& failedSku, const std::string& processingSku) {
    if (failedSku.empty()) return EFailureAnswer::FailsRequest;
    // The caller passes an empty processingSku when idle, so a failure that names a SKU ends here.
    if (failedSku != processingSku) return EFailureAnswer::NotForRequest;
    if (isDuplicateTransaction && isAppleStore) return EFailureAnswer::ReplayForRequest;
    return EFailureAnswer::FailsRequest;
}

float PurchaseDeliveryRouting::SameSkuDelaySeconds(double secondsSinceConfirm) {
    if (secondsSinceConfirm < 0) return SAME_SKU_REPLAY_WINDOW_SECONDS;
    // 2 s after a confirm gives 3; 7 s and +infinity both give 0.
    return static_cast<float>(std::max(SAME_SKU_REPLAY_WINDOW_SECONDS - secondsSinceConfirm, 0.0));
}

std::string PurchaseDeliveryRouting::ReplayReasonSuffix(double secondsSinceConfirm) {
    if (std::isinf(secondsSinceConfirm) && secondsSinceConfirm > 0) return "NoConfirm";
    if (secondsSinceConfirm < SAME_SKU_REPLAY_WINDOW_SECONDS) return "Under5s";
    if (secondsSinceConfirm <= 60) return "5to60s";
    return "Over60s";
}

} // namespace Orchardy::Scripts::Shop
