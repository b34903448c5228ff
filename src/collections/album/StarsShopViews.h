#pragma once
#include "collections/model/StarsShopConfig.h"

#include "core/windows/WindowData.h"
#include "ui/views/InnerView.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace di {
class Resolver;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class RectTransform;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class MultiRewardsTooltipButtonView;
}
namespace Orchardy::Scripts::UI {
class RedNotifier;
}

namespace Orchardy::Scripts::Collections {

class IStickerCollectionService;

// The stars shop: three offers paid with duplicate stars.
struct StickerStarsShopWindowData : Core::WindowData {};

// One offer: its rewards behind a tooltip, its price, and a buy button that
// shows while the balance covers the price. Taps pass once per 0.5 s.
//
// Template settings: "tooltipButton", "tooltipTarget", "tooltipParent", "buyButton",
// "priceText", "priceTextInactive" (paths).
class StarsShopOfferView : public Core::InnerView<StarsShopOfferData> {
public:
    explicit StarsShopOfferView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<StarsShopOfferData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IStickerCollectionService> stickers) { _stickerCollectionService = std::move(stickers); }

    void Setup(const StarsShopOfferData& data) override;
    void CheckButtonState();
    void ShowTooltip();

    std::vector<std::function<void()>> onPurchased;
    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Text* priceText() const { return _priceText.get(); }

protected:
    void Awake() override;

private:
    void Buy();

    std::string _tooltipButtonPath, _tooltipTargetPath, _tooltipParentPath, _buyButtonPath, _pricePath, _priceInactivePath;
    platform::scene::Ref<Core::MultiRewardsTooltipButtonView> _tooltipButton;
    platform::scene::Ref<platform::ui::RectTransform> _tooltipTarget, _tooltipParent;
    platform::scene::Ref<platform::ui::Button> _buyButton;
    platform::scene::Ref<platform::ui::Text> _priceText, _priceTextInactive;
    std::shared_ptr<IStickerCollectionService> _stickerCollectionService;
};

// Template settings: "closeButton", "offerViews" (paths, matched to the offers by position), "starsText".
class StickerStarsShopWindow : public Core::WindowWithCloseButton<StickerStarsShopWindowData> {
public:
    explicit StickerStarsShopWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<StickerStarsShopWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;

    void Setup(const StickerStarsShopWindowData& data) override;
    task::Task<void> OnSetupDone() override;

    const std::vector<platform::scene::Ref<StarsShopOfferView>>& offerViews() const { return _offerViews; }
    platform::ui::Text* starsText() const { return _starsText.get(); }
    platform::ui::Button* closeButtonView() const { return closeButton(); }

protected:
    void Awake() override;

private:
    void ShowBalance();
    void OnPurchased();

    std::vector<std::string> _offerPaths;
    std::string _starsTextPath;
    std::vector<platform::scene::Ref<StarsShopOfferView>> _offerViews;
    platform::scene::Ref<platform::ui::Text> _starsText;
    std::shared_ptr<IStickerCollectionService> _stickerCollectionService;
};

// The album's way into the stars shop, with the number of offers the balance affords.
//
// Template settings: "button", "redDot" (paths).
class StickerStarsShopBadge : public Core::InnerView<> {
public:
    explicit StickerStarsShopBadge(platform::scene::ComponentSettings& settings);

    using Core::InnerView<>::Construct;
    void Construct(di::Resolver& resolver) override;

    void Setup() override;
    UI::RedNotifier* redDot() const { return _redDot.get(); }
    platform::ui::Button* button() const { return _button.get(); }

protected:
    void Awake() override;

private:
    std::string _buttonPath, _redDotPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<UI::RedNotifier> _redDot;
    std::shared_ptr<IStickerCollectionService> _stickerCollectionService;
};

} // namespace Orchardy::Scripts::Collections
