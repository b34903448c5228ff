/*
 * Spreads the shop's gem offers over a fixed row of cards and keeps their first-purchase waves
 * going. Each set-up pairs offers with cards by position, passes on the purchase context and
 * starts a new wave loop. The loop staggers the waves of eligible cards, waits for them, rests and
 * starts again until the section goes away or is set up anew.
 */
#include "shop/views/GemSectionView.h"

#include "shop/IShopService.h"
#include "shop/model/OutOfGemsBalance.h"
#include "shop/views/GemOfferCardView.h"

#include "core/reporting/DebugExtension.h"
#include "ui/windows/WindowPresentation.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/Waits.h"

namespace Orchardy::Scripts::Shop {

GemSectionView::GemSectionView(platform::scene::ComponentSettings& settings)
    : _cardPaths(Core::WindowPresentation::ReadPaths(settings, "gemOfferCardViews")) {}

void GemSectionView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the shop (it needs the tables, the window inputs and the field content).
    _shop = resolver.TryResolve<IShopService>();
}

void GemSectionView::Awake() {
    InnerView::Awake();
    // A path that finds no card still takes a slot, so positions keep matching the offers.
    for (const std::string& path : _cardPaths)
        _gemOfferCardViews.push_back(platform::scene::FindComponentAt<GemOfferCardView>(node(), path));
}

void GemSectionView::Setup(const GemSectionViewData& data) {
    InnerView::Setup(data);
    static const std::vector<Data::OutOfGemsOfferData> kNone;
    // Without a shop the list is empty and every card is hidden.
    const auto& offers = _shop ? _shop->GetGemOffers() : kNone;
    for (size_t i = 0; i < _gemOfferCardViews.size(); ++i) {
        GemOfferCardView* card = _gemOfferCardViews[i];
        if (!card) continue;
        // With four cards and three offers, the card at index 3 is hidden.
        if (i >= offers.size()) {
            card->Hide();
            continue;
        }
        card->Setup(GemOfferCardViewData{offers[i], data.analyticPlacement, data.windowName, data.windowSource});
        // Must follow the card's set-up, which clears this action.
        if (data.onPurchaseSucceed) card->onPurchaseSucceed = data.onPurchaseSucceed;
    }
    Core::DebugExtension::ForgetWithReport(WaveLoop(platform::scene::Ref<GemSectionView>(this), ++_generation));
}

task::Task<void> GemSectionView::WaveLoop(platform::scene::Ref<GemSectionView> self, int generation) {
    // The number is compared once per round, so a replaced loop may finish its rest before it
    // ends.
    while (self && self->_generation == generation) {
        std::vector<task::Task<void>> waves;
        for (size_t i = 0; i < self->_gemOfferCardViews.size(); ++i) {
            GemOfferCardView* card = self->_gemOfferCardViews[i];
            if (!card || !card->node().activeSelf() || !card->isFirstPurchaseActive()) continue;
            // The delay follows the card's position, not the count of waves: the card at index 2
            // starts after 0.5 seconds even if the ones before it are skipped.
            waves.push_back(card->PlayFirstPurchaseWaveStepAsync(kWaveStagger * static_cast<float>(i)));
        }
        // The last card started waves longest; the others are done by then.
        for (auto& wave : waves) co_await std::move(wave);
        if (!self) co_return;
        // The rest also paces the loop when no card has a bonus; without it an empty round would
        // repeat at once.
        task::Task<void> rest = task::Delay(kWaveRestMs, self->lifetimeToken());
        co_await std::move(rest);
    }
}

} // namespace Orchardy::Scripts::Shop
