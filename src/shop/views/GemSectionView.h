#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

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

namespace Orchardy::Scripts::Shop {

class GemOfferCardView;
class IShopService;

// The purchase context every gem pack of the section is sold under, and what
// the host does once one has been bought and granted (may be empty).
struct GemSectionViewData {
    std::string analyticPlacement;
    std::string windowName;
    std::string windowSource;
    std::function<void()> onPurchaseSucceed;
};

// The gem packs, in the shop and in the out-of-gems window. Cards whose
// first purchase still carries a bonus wave in turn, then rest a while.
// Template setting: "gemOfferCardViews" (paths).
class GemSectionView final : public Core::InnerView<GemSectionViewData> {
public:
    static constexpr float kWaveStagger = 0.25f;
    static constexpr int kWaveRestMs = 4000;

    explicit GemSectionView(platform::scene::ComponentSettings& settings);
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IShopService> shop) { _shop = std::move(shop); }
    void Setup(const GemSectionViewData& data) override;
    const std::vector<GemOfferCardView*>& cards() const { return _gemOfferCardViews; }

protected:
    void Awake() override;

private:
    static task::Task<void> WaveLoop(platform::scene::Ref<GemSectionView> self, int generation);

    std::vector<std::string> _cardPaths;
    std::vector<GemOfferCardView*> _gemOfferCardViews;
    std::shared_ptr<IShopService> _shop;
    // A new set-up starts a new loop; the old one sees the number change and ends.
    int _generation = 0;
};

} // namespace Orchardy::Scripts::Shop
