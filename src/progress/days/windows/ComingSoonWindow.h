#pragma once
#include "progress/days/ComingSoonWindowData.h"

#include "shop/CoinOfferData.h"
#include "ui/views/InnerView.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class RewardView;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
class IGrantRewardService;
class IPendingRewardService;
} // namespace Orchardy::Scripts::Rewards

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Progress {

// One sticker pack for coins. Its buy button shows while the shown coins
// cover the price (the disabled price shows in its place otherwise); taps
// are let through once per 0.2 s, and every purchase the coins cover goes
// through: the offers have no limit. Until the sticker collection opens
// packs, a bought pack joins the merge screen's pending rewards, whose box
// opens it; without that stack it goes through the grant flow.
//
// Template settings: "buyButton", "priceText", "disabledPriceText", "rewardView" (node paths).
class ComingSoonStickerPackOfferView : public Core::InnerView<Shop::CoinOfferData> {
public:
    explicit ComingSoonStickerPackOfferView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<Shop::CoinOfferData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Rewards::ICurrencyService> currency, std::shared_ptr<Rewards::IGrantRewardService> grants,
                   std::shared_ptr<Rewards::IPendingRewardService> pendingRewards);

    void Setup(const Shop::CoinOfferData& offer) override;

    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Text* priceText() const { return _priceText.get(); }
    platform::ui::Text* disabledPriceText() const { return _disabledPriceText.get(); }

protected:
    void Awake() override;

private:
    void Buy();

    std::string _buyButtonPath, _priceTextPath, _disabledPriceTextPath, _rewardViewPath;
    platform::scene::Ref<platform::ui::Button> _buyButton;
    platform::scene::Ref<platform::ui::Text> _priceText;
    platform::scene::Ref<platform::ui::Text> _disabledPriceText;
    platform::scene::Ref<Core::RewardView> _rewardView;
    std::shared_ptr<Rewards::ICurrencyService> _currency;
    std::shared_ptr<Rewards::IGrantRewardService> _grants;
    std::shared_ptr<Rewards::IPendingRewardService> _pendingRewards;
    // Null for a card constructed from its services alone.
    std::shared_ptr<rx::MessageBroker> _broker;
};

// What the player sees once the story days have run out: the message of
// its template and three large sticker packs for coins.
//
// Template settings: "closeButton", "packsCardViews" (three node paths).
class ComingSoonWindow : public Core::WindowWithCloseButton<ComingSoonWindowData> {
public:
    static constexpr int FULFILLMENT_COIN_THRESHOLD = Progress::FULFILLMENT_COIN_THRESHOLD;

    explicit ComingSoonWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<ComingSoonWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Setup(const ComingSoonWindowData& data) override;

    // The three offers, cheapest first.
    static std::vector<Shop::CoinOfferData> Offers();
    const std::vector<platform::scene::Ref<ComingSoonStickerPackOfferView>>& packsCardViews() const { return _packsCardViews; }

protected:
    void Awake() override;

private:
    std::vector<std::string> _cardPaths;
    std::vector<platform::scene::Ref<ComingSoonStickerPackOfferView>> _packsCardViews;
    // Null for a window no container injected.
    std::shared_ptr<rx::MessageBroker> _broker;
};

} // namespace Orchardy::Scripts::Progress
