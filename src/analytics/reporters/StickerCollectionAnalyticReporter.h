#pragma once
#include "analytics/reporters/ISpecialEventAnalyticReporter.h"
#include "platform/rx/CompositeDisposable.h"

#include <cstddef>
#include <memory>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Analytics::AnalyticMessages::StickerCollection {
class StarsShopOfferPurchasedAnalyticMessage;
class StickerPackOpenedAnalyticMessage;
class StickerSetCompletedAnalyticMessage;
class StickersPlacedAnalyticMessage;
} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::StickerCollection

namespace Orchardy::Scripts::Analytics {

class IAnalyticService;

// Reports the sticker collection's stars shop purchases, opened packs,
// completed sets and placed stickers: one event per published record, its
// fields copied as they are. Subscribed from construction on, for the
// application's whole life; keeps nothing else.
class StickerCollectionAnalyticReporter final : public ISpecialEventAnalyticReporter {
public:
    // `broker`: the game's, required.
    explicit StickerCollectionAnalyticReporter(std::shared_ptr<IAnalyticService> analyticService,
                                               rx::MessageBroker* broker);
    StickerCollectionAnalyticReporter(const StickerCollectionAnalyticReporter&) = delete;
    StickerCollectionAnalyticReporter& operator=(const StickerCollectionAnalyticReporter&) = delete;

private:
    void SubscribeToAnalyticsMessages();
    template <class Record, size_t N>
    void Track(const char* eventName, const Record& record, const char* const (&keys)[N]);

    void ReportStarsShopOfferPurchasedEvent(
        const AnalyticMessages::StickerCollection::StarsShopOfferPurchasedAnalyticMessage& m);
    void ReportStickerSetCompletedEvent(
        const AnalyticMessages::StickerCollection::StickerSetCompletedAnalyticMessage& m);
    void ReportStickerPackOpenedEvent(const AnalyticMessages::StickerCollection::StickerPackOpenedAnalyticMessage& m);
    void ReportStickersPlacedEvent(const AnalyticMessages::StickerCollection::StickersPlacedAnalyticMessage& m);

    std::shared_ptr<IAnalyticService> _analyticService;
    rx::MessageBroker& _broker;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::Analytics
