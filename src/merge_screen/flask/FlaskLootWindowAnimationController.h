#pragma once
#include "core/extensions/AnimationSettings.h"

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
}
namespace platform::ui {
class CanvasGroup;
class RectTransform;
class Toggle;
}
namespace Orchardy::Scripts::Core {
class RewardViewWithRays;
}
namespace Orchardy::Scripts::MergeScreen {
class MergeFieldRewardView;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

class FlaskLootAnimationController;
class FlaskView;
class LootCardView;
class OrbitingFlameAnimator;

// Sequences the loot window's animations and lays the loot out on an orbit
// round the flask's copy: the flame circles it and reveals the items in their
// slots, the bonus cards come and go, and everything is packed and flown to
// the pending-reward box.
//
// Template settings: "flaskCopy" (path of the copy with its
// FlaskLootAnimationController), "itemsOrbitRadius", "itemsOrbitOffsetY" (in
// copy heights), "lootCards", "lootStars" (three paths each), "punchExtraScale",
// tween settings "flyLootItemsToPendingRewards", "lootItemsPopping",
// "lootItemsPacking", "lootItemsPackingPunch", "bonusLootCardAppear",
// "bonusLootCardDisappear", "bonusLootItemsPacking", "orbitingFlameAnimSettings";
// "lootCardPaths" (three point lists), "orbitingFlamePath" (a point list: the
// flame leaves the orbit's centre and follows it as cubic Bézier threes), in
// orbit units; "orbitingFlame" (path), "startAngle", "flamePathToOrbitTolerance".
class FlaskLootWindowAnimationController final : public platform::scene::Component {
public:
    struct Orbit {
        platform::Vector3 centre;
        float radius = 0;
    };
    using BonusItem = std::pair<Core::RewardViewWithRays*, int>;

    explicit FlaskLootWindowAnimationController(platform::scene::ComponentSettings& settings);
    ~FlaskLootWindowAnimationController() override;

    void Init(const FlaskView* flaskToolView, uint8_t stage, int tapsToBreak);
    task::Task<void> PlayFlaskMoveToCenter();
    void CrackFlask(task::CancellationToken cancellation);
    task::Task<void> PlayFlaskExplosion(uint8_t stage, std::vector<Core::RewardViewWithRays*> rewardItemViews);
    task::Task<void> PlayItemsPoppingUp(std::vector<Core::RewardViewWithRays*> rewardItemViews);
    task::Task<void> PlayBonusLootCardsAppear();
    void UpdateStarsProgress(int rewardsLeft);
    task::Task<void> CollectRewards(std::vector<Core::RewardViewWithRays*> items);
    task::Task<void> CollectBonusRewards(std::vector<BonusItem> items);
    task::Task<void> PlayBonusLootCardsDisappear();
    void FlyRewardsToStack(const std::vector<Core::RewardViewWithRays*>& items, MergeFieldRewardView* rewardView,
                           platform::ui::CanvasGroup* canvasGroup);
    task::Task<void> PlayFlaskMoveToCorner();

    // Degrees from straight below the centre, anticlockwise, of a loot item's slot.
    static float SlotAngle(int index, int count, float startAngle);
    // Degrees from the top of the orbit of a point; 0 is the top itself.
    static float AngleFromTop(platform::Vector3 point, platform::Vector3 centre);
    // The angles an item at `angleFromTop` slides through to the top.
    static std::vector<float> PackingAngles(float angleFromTop);
    // The share of the packing time an item that far from the top takes.
    static float PackingTimeFactor(float angleFromTop);
    // The time of the bonus item at `index` of `count` to fly its card's path.
    static float BonusPackingTime(float duration, int index, int count);

    Orbit GetOrbitWorldData() const;
    platform::Vector3 SlotPosition(int index, int count) const;
    FlaskLootAnimationController* flaskCopy() const { return _flaskCopy; }
    OrbitingFlameAnimator* flame() const { return _orbitingFlame; }
    platform::ui::Toggle* star(int index) const { return _lootStars[static_cast<size_t>(index)]; }
    LootCardView* card(int index) const { return _lootCards[static_cast<size_t>(index)]; }
    int revealedCount() const { return _revealed; }
    float startAngle() const { return _startAngle; }

protected:
    void Awake() override;

private:
    struct Reveal;
    void PlayFireAnimation(uint8_t stage, const std::shared_ptr<Reveal>& reveal);
    void RevealStep(Reveal& reveal);
    void PlaceItem(Reveal& reveal, int index);
    std::vector<platform::Vector3> GetFireWorldPath() const;
    std::vector<platform::Vector3> GetCardLootWorldPath(int cardIndex) const;
    task::Task<void> Punch(Core::RewardViewWithRays* item);
    task::Task<void> PackItem(Core::RewardViewWithRays* item);
    task::Task<void> PackBonusItem(Core::RewardViewWithRays* item, int position, int count, int cardIndex);

    std::string _flaskCopyPath, _orbitingFlamePath;
    std::array<std::string, 3> _lootCardPathsOfNodes, _lootStarPaths;
    float _itemsOrbitRadius, _itemsOrbitOffsetY, _punchExtraScale, _startAngle, _flamePathToOrbitTolerance;
    Core::AnimationSettings _flyLootItemsToPendingRewards, _lootItemsPopping, _lootItemsPacking, _lootItemsPackingPunch,
        _bonusLootCardAppear, _bonusLootCardDisappear, _bonusLootItemsPacking, _orbitingFlameAnimSettings;
    std::array<std::vector<platform::Vector3>, 3> _lootCardPaths;
    std::vector<platform::Vector3> _orbitingFlameWaypoints;

    FlaskLootAnimationController* _flaskCopy = nullptr;
    OrbitingFlameAnimator* _orbitingFlame = nullptr;
    std::array<LootCardView*, 3> _lootCards{};
    std::array<platform::ui::Toggle*, 3> _lootStars{};
    platform::tween::Tween _flameTween;
    int _revealed = 0;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
