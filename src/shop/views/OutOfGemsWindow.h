#pragma once
#include "shop/OutOfGemsWindowData.h"
#include "ui/windows/WindowWithCloseButton.h"

#include <string>

namespace Orchardy::Scripts::UI {
class CurrencyGemView;
}

namespace platform::ui {
class Text;
}

namespace Orchardy::Scripts::Shop {

class GemSectionView;

// The gem packs offered when gems ran short or the player asked for more; it
// closes as soon as a pack bought in it has been granted.
// Template settings: "closeButton", "currencyGemView", "gemSectionView",
// "title" and "subtitle" (labels worded by why the window opened).
class OutOfGemsWindow final : public Core::WindowWithCloseButton<OutOfGemsWindowData> {
public:
    static constexpr const char* kGemPlacement = "GemOfferCardView";
    static constexpr const char* kWindowName = "OutOfGemsWindow";
    // The open source of a gem payment that failed.
    static constexpr const char* kFailedPaymentSource = "auto";
    static constexpr const char* kOutOfGemsTitle = "Out of gems!";
    static constexpr const char* kOutOfGemsSubtitle = "Top up your gems to keep going";
    static constexpr const char* kMoreGemsTitle = "More gems";
    static constexpr const char* kMoreGemsSubtitle = "Pick a pack of gems";

    explicit OutOfGemsWindow(platform::scene::ComponentSettings& settings);

    void Setup(const OutOfGemsWindowData& data) override;
    void OnPurchaseSucceed();
    GemSectionView* gemSection() const { return _gemSectionView; }
    platform::ui::Text* title() const { return _title; }

protected:
    void Awake() override;

private:
    std::string _gemViewPath, _gemSectionPath, _titlePath, _subtitlePath;
    platform::ui::Text* _title = nullptr;
    platform::ui::Text* _subtitle = nullptr;
    UI::CurrencyGemView* _currencyGemView = nullptr;
    GemSectionView* _gemSectionView = nullptr;
};

} // namespace Orchardy::Scripts::Shop
