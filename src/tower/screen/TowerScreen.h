#pragma once
#include "tower/view/ITowerScreen.h"
#include "ui/views/ViewBehaviour.h"

#include "platform/di/IInitializable.h"
#include "platform/math/Vector.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <array>
#include <memory>
#include <string>

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class CanvasGroup;
class RectTransform;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class GridLayoutElement;
class IUiVisibilityBlockerService;
struct UiVisibilityRequest;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::UI {
class BadgeHolderView;
class TopPanelView;
} // namespace Orchardy::Scripts::UI
namespace Orchardy::Scripts::Progress {
class ProgressCollectionsButton;
}
namespace Orchardy::Scripts::Collections {
class StickerCollectionBadge;
}
namespace Orchardy::Scripts::Quests {
class LoginRewardsBoard;
class DailyQuestsButton;
}
namespace Orchardy::Scripts::Story::Settings {
class SettingsButtonView;
}

namespace Orchardy::Scripts::Tower {

class CharacterChoreView;
class DayProgressButton;
class ITowerSceneView;
class MergeScreenButton;

// The tower scene's heads-up display. When the scene's container starts it
// sets up the tower and every view around it, and it slides its four groups
// (header, footer, left, right) off screen and back when the tower frames a
// room or the visibility blocker asks.
//
// Template settings (paths from the screen's node): "topPanel", "mergeScreenButton",
// "dayProgressButton", "collectionBookButton", "settingsButton", "stickerCollectionBadge", "loginRewardsBoard", "dailyQuestsButton", "leftBadges", "rightBadges", and the
// groups "headerCanvasGroup", "footerCanvasGroup", "leftCanvasGroup", "rightCanvasGroup"
// (each a CanvasGroup with its RectTransform and, optionally, its GridLayoutElement).
// The tower's view and the chore bubble live outside the screen; the scene hands them over.
class TowerScreen : public Core::ViewBehaviour, public di::IInitializable, public ITowerScreen {
public:
    static constexpr float _OFFSCREEN_OFFSET = 100;
    static constexpr float _OFFSCREEN_OFFSET_ANIM_DURATION = 0.3f;
    static constexpr int kHideWaitMilliseconds = 300;

    enum class Group { Header, Footer, Left, Right };

    TowerScreen() = default;
    explicit TowerScreen(platform::scene::ComponentSettings& settings);
    ~TowerScreen() override;

    using Core::ViewBehaviour::Construct;
    void Construct(di::Resolver& resolver) override;
    void Constructor(std::shared_ptr<Core::IUiVisibilityBlockerService> uiVisibilityBlocker);
    // Scene objects outside the screen's own tree.
    void SetSceneViews(ITowerSceneView* towerView, CharacterChoreView* choreView);

    void Initialize() override;

    // Leave the display alone while the blocker owns it.
    task::Task<void> HideUi(task::CancellationToken cancellation) override;
    task::Task<void> ShowUi(task::CancellationToken cancellation) override;

    CharacterChoreView* characterChoreView() const override { return _choreView.get(); }
    platform::ui::CanvasGroup* canvasGroup(Group group) const;
    platform::Vector2 initialPosition(Group group) const;
    platform::Vector2 offsetPosition(Group group) const;
    UI::BadgeHolderView* leftBadges() const { return _leftBadges.get(); }
    UI::BadgeHolderView* rightBadges() const { return _rightBadges.get(); }
    Story::Settings::SettingsButtonView* settingsButton() const { return _settingsButton.get(); }
    Collections::StickerCollectionBadge* stickerCollectionBadge() const { return _stickerCollectionBadge.get(); }
    Quests::LoginRewardsBoard* loginRewardsBoard() const { return _loginRewardsBoard.get(); }
    Quests::DailyQuestsButton* dailyQuestsButton() const { return _dailyQuestsButton.get(); }

protected:
    void OnDestroy() override;

private:
    struct DisplayGroup {
        std::string path;
        platform::Vector2 direction;
        platform::scene::Ref<platform::ui::CanvasGroup> group;
        platform::scene::Ref<platform::ui::RectTransform> rect;
        platform::scene::Ref<Core::GridLayoutElement> layout;
        platform::Vector2 initialPosition;
        platform::Vector2 offsetPosition;
    };

    void FindViews();
    void SetupViews();
    void RecordPositions();
    void HandleUiVisibilityRequest(const Core::UiVisibilityRequest& request);
    task::Task<void> AnswerVisibilityRequest(Core::UiVisibilityRequest request);
    task::Task<void> HideUiInternal(bool isInstant, task::CancellationToken cancellation);
    task::Task<void> ShowUiInternal(bool isInstant, task::CancellationToken cancellation);
    platform::tween::Tween DoOffscreenAnimation(DisplayGroup& group, platform::Vector2 position, platform::tween::Ease ease,
                                                bool isHide);
    void SetLayoutsEnabled(bool enabled);
    void SetGroupsShown(bool interactable, float alpha);

    std::string _topPanelPath, _mergeScreenButtonPath, _dayProgressButtonPath, _collectionBookButtonPath;
    std::string _leftBadgesPath, _rightBadgesPath, _settingsButtonPath, _stickerBadgePath, _loginRewardsBoardPath, _dailyQuestsButtonPath;
    std::array<DisplayGroup, 4> _groups;

    platform::scene::Ref<UI::TopPanelView> _topPanel;
    platform::scene::Ref<MergeScreenButton> _mergeScreenButton;
    platform::scene::Ref<DayProgressButton> _dayProgressButton;
    platform::scene::Ref<Progress::ProgressCollectionsButton> _collectionBookButton;
    platform::scene::Ref<Story::Settings::SettingsButtonView> _settingsButton;
    platform::scene::Ref<Collections::StickerCollectionBadge> _stickerCollectionBadge;
    platform::scene::Ref<UI::BadgeHolderView> _leftBadges;
    platform::scene::Ref<UI::BadgeHolderView> _rightBadges;
    platform::scene::Ref<Quests::LoginRewardsBoard> _loginRewardsBoard;
    platform::scene::Ref<Quests::DailyQuestsButton> _dailyQuestsButton;
    platform::scene::Ref<CharacterChoreView> _choreView;
    ITowerSceneView* _towerView = nullptr;

    std::shared_ptr<Core::IUiVisibilityBlockerService> _uiVisibilityBlocker;
    rx::Disposable _visibilitySubscription;
};

// "TowerScreen".
bool RegisterTowerScreenComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Tower
