#pragma once
#include "events/mini_merge/traveler/offers/MiniMergeOfferGroupOrder.h"
#include "ui/badges/BadgeView.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class IMiniMergeOfferService;
class IMiniMergeProgressOfferService;
class MiniMergeOfferBadge;
class MiniMergeProgressOfferBadge;

// The two traveler offer badges on one spot of the tower: folded, only the
// badge of the offer that ends first shows; the arrow unfolds the other.
//
// Template settings (paths): "arrowButton", "arrowGraphic", "offerBadge", "progressBadge"; "spacing"
// (the distance between the two badges' centres when unfolded).
class MiniMergeOfferGroupView final : public UI::BadgeView {
public:
    static constexpr const char* ADDRESS = "MiniMergeOfferGroup";
    static constexpr double CLICK_THROTTLE_SECONDS = 0.2;

    explicit MiniMergeOfferGroupView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IMiniMergeOfferService> offerService, std::shared_ptr<IMiniMergeProgressOfferService> progressService);

    bool isUnfolded() const { return _isUnfolded; }
    // The progress badge is on top when its offer has strictly less time left.
    bool isProgressOnTop();
    platform::ui::Button* arrowButton() const { return _arrowButton.get(); }
    platform::scene::Node* arrowGraphic() const { return _arrowGraphic; }
    MiniMergeOfferBadge* offerBadge() const { return _offerBadge.get(); }
    MiniMergeProgressOfferBadge* progressBadge() const { return _progressBadge.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void SetupBadge() override;

private:
    void FindParts();
    void Render();

    std::string _arrowButtonPath, _arrowGraphicPath, _offerBadgePath, _progressBadgePath;
    float _spacing = 178;
    platform::scene::Ref<platform::ui::Button> _arrowButton;
    platform::scene::Node* _arrowGraphic = nullptr;
    platform::scene::Ref<MiniMergeOfferBadge> _offerBadge;
    platform::scene::Ref<MiniMergeProgressOfferBadge> _progressBadge;
    std::vector<MiniMergeOfferGroupOrder::Entry> _entries;
    std::shared_ptr<IMiniMergeOfferService> _offerService;
    std::shared_ptr<IMiniMergeProgressOfferService> _progressService;
    bool _isUnfolded = false;
    bool _isConstructed = false;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
