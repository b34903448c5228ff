#pragma once
#include "events/mini_merge/traveler/MiniMergeTravelerCollectionsState.h"
#include "rewards/records/RewardData.h"

#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class CanvasGroup;
class GridLayoutGroup;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class ProgressBar;
}
namespace Orchardy::Scripts::MiniMerge {
struct MiniMergeItemConfig;
}
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeBookGlow;
class MiniMergeCollectionsSlotView;
class MiniMergeUiBurst;

struct MiniMergeCollectionsSectionViewData {
    std::string sectionKey;
    std::string title;
    std::vector<const Orchardy::Scripts::MiniMerge::MiniMergeItemConfig*> items;
    // Positions in `items` that end a chain.
    std::set<int> chainEndIndices;
    const std::vector<Rewards::RewardData>* bundleRewards = nullptr;
    std::function<void(const std::string&, platform::Vector2)> onSlotClaim;
};

// One section of the collection book: its title, how many of its items were
// found, a grid of its item slots five wide, and the bundle paid once all
// of them are claimed, with its claimed marks.
//
// Template settings: "categoryName", "progressBar", "slotsHost", "bundleRoot", "bundleAura", "bundleGlow" (node paths);
// "bundleRewardViews", "bundleChecks" (lists of node paths, by position); "slotTemplate", "lastSlotTemplate" (template keys).
class MiniMergeCollectionsSectionView final : public Core::InnerView<MiniMergeCollectionsSectionViewData> {
public:
    using Section = MiniMergeTravelerCollectionsState::Section;
    static constexpr int _COLUMNS = 5;

    explicit MiniMergeCollectionsSectionView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<MiniMergeCollectionsSectionViewData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates) { _templates = std::move(templates); }

    void Setup(const MiniMergeCollectionsSectionViewData& data) override;
    void Render(const Section& section);
    void CollapseGrid();
    void HoldClaimedMark() { _isClaimedMarkHeld = true; }
    void ReleaseClaimedMark() { _isClaimedMarkHeld = false; }
    task::Task<void> PlayAcquisition(std::weak_ptr<MiniMergeUiBurst> emitter);
    task::Task<void> PlayClaimed();

    // "RoyalJewels" reads "Royal Jewels", "XLBox" reads "XL Box".
    static std::string SplitWords(const std::string& key);
    // The width of one of five cells across a host, insets and spacing taken off.
    static float CellWidth(float hostWidth, float leftInset, float rightInset, float spacing);

    const std::vector<platform::scene::Ref<MiniMergeCollectionsSlotView>>& slots() const { return _slots; }
    platform::ui::Text* categoryName() const { return _categoryName.get(); }
    Core::ProgressBar* progressBar() const { return _progressBar.get(); }
    platform::scene::Node* slotsHost() const { return _slotsHost; }
    platform::scene::Node* bundleRoot() const { return _bundleRoot; }
    platform::scene::Node* bundleAura() const { return _bundleAura; }
    MiniMergeBookGlow* bundleGlow() const { return _bundleGlow.get(); }
    const std::vector<platform::scene::Ref<Rewards::RewardViewHolder>>& bundleRewardViews() const { return _bundleRewardViews; }
    const std::vector<platform::scene::Node*>& bundleChecks() const { return _bundleChecks; }
    bool isClaimedMarkHeld() const { return _isClaimedMarkHeld; }
    platform::Vector2 authoredCellSize() const { return _authoredCellSize; }

protected:
    void Awake() override;

private:
    void SizeGrid();
    void BuildSlots();
    void SetupBundle();
    platform::ui::CanvasGroup* GroupOf(size_t index) const;
    platform::scene::Node* CheckOf(size_t index) const;
    std::string LogName() const;

    std::string _categoryNamePath, _progressBarPath, _slotsHostPath, _bundleRootPath, _bundleAuraPath, _bundleGlowPath;
    std::vector<std::string> _bundleRewardViewPaths, _bundleCheckPaths;
    std::string _slotTemplate, _lastSlotTemplate;

    platform::scene::Ref<platform::ui::Text> _categoryName;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Node* _slotsHost = nullptr;
    platform::scene::Node* _bundleRoot = nullptr;
    platform::scene::Node* _bundleAura = nullptr;
    platform::scene::Ref<MiniMergeBookGlow> _bundleGlow;
    std::vector<platform::scene::Ref<Rewards::RewardViewHolder>> _bundleRewardViews;
    std::vector<platform::scene::Node*> _bundleChecks;

    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
    std::vector<platform::scene::Ref<MiniMergeCollectionsSlotView>> _slots;
    bool _isClaimedMarkHeld = false;
    bool _isCellSizeRemembered = false;
    platform::Vector2 _authoredCellSize{};
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
