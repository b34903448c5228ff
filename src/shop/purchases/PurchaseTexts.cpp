/*
 * Supplies the purchase texts by localization key, each with an English default; nothing is cached
 * here, so every call does a new lookup.
 */
#include "shop/purchases/PurchaseTexts.h"

#include "data/localization/LocalizationUtils.h"

namespace Orchardy::Scripts::Shop {

using Core::LocalizationUtils;

std::string PurchaseTexts::ProgressHeader() {
    return LocalizationUtils::GetLocalizedStringOr("purchase_progress_header", "Processing purchase…");
}

std::string PurchaseTexts::ReplayHeader() {
    return LocalizationUtils::GetLocalizedStringOr("purchase_replay_header", "Purchase Issue");
}

std::string PurchaseTexts::ReplayDescription() {
    // The promise of automatic delivery rests on PurchaseService confirming an order only after
    // its grant is saved; change this default if that order of steps changes.
    return LocalizationUtils::GetLocalizedStringOr(
        "purchase_replay_description",
        "The store reported this pack as already purchased, so nothing new was bought. If you were charged, the "
        "items are delivered automatically. If this keeps happening, our support can help.");
}

std::string PurchaseTexts::ReplayButton() { return LocalizationUtils::GetLocalizedStringOr("purchase_replay_button", "OK"); }

} // namespace Orchardy::Scripts::Shop
