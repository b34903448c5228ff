/*
 * Reports sticker collection records as analytics events, in the same way as the special event
 * reporter. The constructor subscribes the handlers, and each hands its record to Track with a
 * name and keys that must follow the record's field order.
 */
#include "analytics/reporters/StickerCollectionAnalyticReporter.h"

#include "analytics/reporters/RequiredBroker.h"
#include "analytics/messages/sticker_collection/StarsShopOfferPurchasedAnalyticMessage.h"
#include "analytics/messages/sticker_collection/StickerPackOpenedAnalyticMessage.h"
#include "analytics/messages/sticker_collection/StickerSetCompletedAnalyticMessage.h"
#include "analytics/messages/sticker_collection/StickersPlacedAnalyticMessage.h"
#include "analytics/reporters/RecordEvent.h"
#include "analytics/service/IAnalyticService.h"
#include "platform/rx/MessageBroker.h"

namespace Orchardy::Scripts::Analytics {

using namespace AnalyticMessages::StickerCollection;

// A null broker throws before the body runs, so no half-subscribed reporter is left behind.
StickerCollectionAnalyticReporter::StickerCollectionAnalyticReporter(
    std::shared_ptr<IAnalyticService> analyticService, rx::MessageBroker* broker)
    : _analyticService(std::move(analyticService)), _broker(RequiredBroker(broker, "StickerCollectionAnalyticReporter")) {
    SubscribeToAnalyticsMessages();
}

// A new handler must be listed here too, or its records go unreported without any compile error.
void StickerCollectionAnalyticReporter::SubscribeToAnalyticsMessages() {
    auto on = [this](auto handler) { RecordEvent::Subscribe(_broker, this, handler, _subscriptions); };
    on(&StickerCollectionAnalyticReporter::ReportStarsShopOfferPurchasedEvent);
    on(&StickerCollectionAnalyticReporter::ReportStickerSetCompletedEvent);
    on(&StickerCollectionAnalyticReporter::ReportStickerPackOpenedEvent);
    on(&StickerCollectionAnalyticReporter::ReportStickersPlacedEvent);
}

// A key list of the wrong length fails to compile; a wrong order does not.
template <class Record, size_t N>
void StickerCollectionAnalyticReporter::Track(const char* eventName, const Record& record,
                                              const char* const (&keys)[N]) {
    RecordEvent::Track(_analyticService.get(), "StickerCollectionAnalyticReporter", eventName,
                       RecordEvent::ParamsOf(record, keys));
}

// A record that deconstructs to (7, 50, 20) gives offer_id 7, price 50 and stars 20.
void StickerCollectionAnalyticReporter::ReportStarsShopOfferPurchasedEvent(
    const StarsShopOfferPurchasedAnalyticMessage& m) {
    Track("stars_shop_offer_purchased", m, {"offer_id", "price", "stars"});
}

void StickerCollectionAnalyticReporter::ReportStickerSetCompletedEvent(const StickerSetCompletedAnalyticMessage& m) {
    Track("sticker_set_completed", m, {"set_id"});
}

// with_new and with_guaranteed_new are passed on separately, with no check of one against the
// other.
void StickerCollectionAnalyticReporter::ReportStickerPackOpenedEvent(const StickerPackOpenedAnalyticMessage& m) {
    Track("sticker_pack_opened", m, {"pack_id", "with_new", "with_guaranteed_new"});
}

// The key stickers_placed has the same text as the event name; they are separate strings, so
// renaming one leaves the other.
void StickerCollectionAnalyticReporter::ReportStickersPlacedEvent(const StickersPlacedAnalyticMessage& m) {
    Track("stickers_placed", m, {"set_id", "stickers_placed", "set_progress"});
}

} // namespace Orchardy::Scripts::Analytics
