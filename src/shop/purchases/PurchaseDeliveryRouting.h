#pragma once
#include <string>

namespace Orchardy::Scripts::Shop {

// What a pending store order means for the game.
enum class EPurchaseDelivery { GrantInFlight, GrantOutOfBand, HoldUnknownSku, ConfirmOnly };
// What a failed store order means for the request in flight.
enum class EFailureAnswer { NotForRequest = 0, ReplayForRequest = 1, FailsRequest = 2 };

// The purchase service's decisions, without state, so every branch can be
// checked on its own.
class PurchaseDeliveryRouting {
public:
    // A store that answers a second purchase of the same product with the
    // transaction it just finished does so within this window.
    static constexpr float SAME_SKU_REPLAY_WINDOW_SECONDS = 5.0f;

    static EPurchaseDelivery Decide(bool isInFlight, bool skuKnown, bool alreadyGranted);
    static EFailureAnswer ClassifyFailure(bool isDuplicateTransaction, bool isAppleStore, const std::string& failedSku,
                                          const std::string& processingSku);
    // How long a new purchase of a SKU waits after its last confirm; a
    // negative age (a clock that went back) waits the whole window.
    static float SameSkuDelaySeconds(double secondsSinceConfirm);
    // "NoConfirm" (+infinity), "Under5s", "5to60s", "Over60s".
    static std::string ReplayReasonSuffix(double secondsSinceConfirm);
};

} // namespace Orchardy::Scripts::Shop
