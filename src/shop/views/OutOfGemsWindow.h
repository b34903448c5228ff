#pragma once
#include "shop/OutOfGemsWindowData.h"
#include "ui/windows/WindowWithCloseButton.h"

#include <string>

namespace Orchardy::Scripts::UI {
class CurrencyGemView;
}

namespace Orchardy::Scripts::Shop {

class GemSectionView;

// The gem packs offered when gems ran short or the player asked for more; it
// closes as soon as a pack bought in it has been granted.
// Template settings: "closeButton", "currencyGemView", "gemSectionView".
class OutOfGemsWindow final : public Core::WindowWithCloseButton<OutOfGemsWindowData> {
public:
    static constexpr const char* kGemPlacement = "GemOfferCardView";
    static constexpr const char* kWindowName = "OutOfGemsWindow";

    explicit OutOfGemsWindow(platform::scene::ComponentSettings& settings);

    void Setup(const OutOfGemsWindowData& data) override;
    void OnPurchaseSucceed();
    GemSectionView* gemSection() const { return _gemSectionView; }

protected:
    void Awake() override;

private:
    std::string _gemViewPath, _gemSectionPath;
    UI::CurrencyGemView* _currencyGemView = nullptr;
    GemSectionView* _gemSectionView = nullptr;
};

} // namespace Orchardy::Scripts::Shop
