#pragma once
#include "events/season_pass/SeasonPassConfigRepository.h"
#include "events/season_pass/views/ISeasonPassClaimSource.h"

#include "ui/views/InnerView.h"

#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
class RectTransform;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Events::SeasonPass {

class SeasonPassFreeRewardSlotView;
class SeasonPassPremiumRewardSlotView;

// One level of the track: its number on a medal, the segment joining it to
// the level below, and the free and premium reward slots.
//
// Template settings: "levelText", "levelImage", "lockedLevelSprite",
// "lockedLevelTextColor", "freeSlot", "premiumSlot", "segmentFill", "segmentRoot",
// "leadInSegmentHeightScale" (5).
class SeasonPassLevelView final : public Core::InnerView<SeasonPassLevelConfig> {
public:
    explicit SeasonPassLevelView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> service) { _service = std::move(service); }

    using InnerView::Setup;
    void Setup(const SeasonPassLevelConfig& config) override;
    void UpdateState();
    void SetRevealed(bool isRevealed);
    void SetLeadInSegment();
    void SetSegmentForLevel(int reachedLevel);
    // The segment's fill for a reached level: full once the row's level is reached.
    float EvaluateSegmentFill(int reachedLevel) const;
    void PlayPremiumUnlock();
    // The segment filling up over `duration`, owned by the row; none for the lead-in row or a row without a fill.
    platform::tween::Tween SegmentFillTween(float duration);

    int level() const { return _config.level; }
    bool isUnlocked() const { return _isUnlocked; }
    bool hasUnclaimedReward() const;
    rx::Observable<ISeasonPassClaimSource*> onClaim() const;
    rx::Observable<SeasonPassLevelView*> onUnlocked() const { return _onUnlocked.AsObservable(); }
    // The medal's rectangle, where the level's aura and burst sit.
    platform::ui::RectTransform* levelIndicatorRect() const;
    SeasonPassFreeRewardSlotView* freeSlot() const { return _freeSlot.get(); }
    SeasonPassPremiumRewardSlotView* premiumSlot() const;

protected:
    void Awake() override;

private:
    void FindParts();
    void UpdateLevelIndicator();

    std::string _levelTextPath, _levelImagePath, _lockedLevelSprite, _freeSlotPath, _premiumSlotPath, _segmentFillPath,
        _segmentRootPath;
    platform::Color _lockedLevelTextColor;
    float _leadInSegmentHeightScale;
    platform::scene::Ref<platform::ui::Text> _levelText;
    platform::scene::Ref<platform::ui::Image> _levelImage;
    platform::scene::Ref<SeasonPassFreeRewardSlotView> _freeSlot;
    platform::scene::Ref<SeasonPassFreeRewardSlotView> _premiumSlot;
    platform::scene::Ref<platform::ui::Image> _segmentFill;
    platform::scene::Ref<platform::scene::Node> _segmentRoot;
    std::optional<platform::render::Sprite> _reachedSprite;
    platform::Color _levelTextColor;
    bool _isLookCaptured = false;
    bool _isLeadInSegment = false;
    bool _isRevealed = true;
    bool _isUnlocked = false;
    bool _isIndicatorPainted = false;
    bool _partsFound = false;
    rx::Subject<SeasonPassLevelView*> _onUnlocked;
    std::shared_ptr<ISeasonPassSpecialEvent> _service;
    SeasonPassLevelConfig _config;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
