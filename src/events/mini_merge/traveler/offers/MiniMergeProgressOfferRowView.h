#pragma once
#include "events/mini_merge/traveler/MiniMergeProgressOfferState.h"
#include "rewards/records/RewardData.h"
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class ProgressBar;
}
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeProgressOfferClaimButtonView;

struct MiniMergeProgressOfferRowViewData {
    std::string itemId;
    const platform::render::Sprite* itemSprite = nullptr;
    std::optional<Rewards::RewardData> freeReward;
    std::optional<Rewards::RewardData> paidReward;
    // Item id, paid track, and the world point the reward flies from.
    std::function<void(const std::string&, bool, platform::Vector2)> onClaim;
    std::function<void(platform::Vector3)> onPadlockTap;
    std::function<void(platform::ui::RectTransform*)> onButtonAppeared;
};

// One rung of the progress ladder: the item, a bar that fills once it was
// discovered, and the free and the paid reward, each shown plain or as a
// claim button. Cells make their views on first need and keep them.
//
// Template settings: "itemIcon", "progressBar", "freeRoot", "freeClaimed", "paidRoot", "paidClaimed", "paidShine" (node paths);
// "plainTemplate", "buttonTemplate" (template keys); "paidShineDelay" (0.1 s), "paidShineDuration" (0.6 s).
class MiniMergeProgressOfferRowView final : public Core::InnerView<MiniMergeProgressOfferRowViewData> {
public:
    using Data = MiniMergeProgressOfferRowViewData;
    using RewardState = MiniMergeProgressOfferState::RewardState;
    using Row = MiniMergeProgressOfferState::Row;

    struct Cell {
        platform::scene::Node* root = nullptr;
        platform::scene::Node* claimedRoot = nullptr;
        platform::scene::Ref<Rewards::RewardViewHolder> plain;
        platform::scene::Ref<MiniMergeProgressOfferClaimButtonView> button;
        std::optional<Rewards::RewardData> reward;
        RewardState state = RewardState::Locked;
    };

    explicit MiniMergeProgressOfferRowView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<Data>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates) { _templates = std::move(templates); }

    using InnerView::Setup;
    void Setup(const Data& data) override;
    void Prepare(const Row& row);
    void Render(const Row& row, bool isRevealed, bool isAppearAnimated);
    void PrepareFill();
    task::Task<void> PlayFill();
    // The shine's length in seconds; 0 when the row has none.
    float PlayShine();
    void StopShine();
    platform::Vector2 ClaimPoint(bool isPaidTrack) const;

    const std::string& itemId() const { return _data.itemId; }
    // The paid button while it shows its padlock.
    MiniMergeProgressOfferClaimButtonView* padlockedButton() const;
    const Cell& free() const { return _free; }
    const Cell& paid() const { return _paid; }
    Core::ProgressBar* progressBar() const { return _progressBar.get(); }
    platform::ui::Image* itemIcon() const { return _itemIcon.get(); }
    platform::scene::Node* paidShine() const { return _paidShine; }
    bool isFillPending() const { return _isFillPending; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Resolve();
    Rewards::RewardViewHolder* PlainOf(Cell& cell);
    MiniMergeProgressOfferClaimButtonView* ButtonOf(Cell& cell, bool isPaid);
    void RenderCell(Cell& cell, bool isUnlockedAndRevealed, bool isAppearAnimated);
    void RenderButton(Cell& cell, bool isAppearAnimated);
    void OnFreeClick();
    void OnPaidClick();

    std::string _itemIconPath, _progressBarPath, _freeRootPath, _freeClaimedPath, _paidRootPath, _paidClaimedPath, _paidShinePath;
    std::string _plainTemplate, _buttonTemplate;
    float _paidShineDelay, _paidShineDuration;
    platform::scene::Ref<platform::ui::Image> _itemIcon;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Node* _paidShine = nullptr;
    platform::tween::Tween _paidShineTweener;
    Cell _free, _paid;
    Data _data;
    bool _isFillPending = false;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
