#pragma once
#include "merge_screen/flask/FlaskLootWindowData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
class TemplateRegistry;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}
namespace Orchardy::Scripts::Core {
class RewardViewWithRays;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}
namespace Orchardy::Scripts::Orders {
class IHintMessageService;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

class FlaskLootWindowAnimationController;
class FlaskTool;
class LootCardView;
struct LootHelperData;

// Where the player breaks the flask: its copy flies to the centre and cracks
// under the taps, a flame reveals the loot round it, the bonus cards open as
// far as the stage allows, and a last tap packs everything into the
// pending-reward box; only then does the flask hand its loot on. A break
// carries over a restart: the flask stays broken with its loot and picks
// until the loot has reached the pending rewards.
//
// Template settings (paths): "animationController", "flaskButton",
// "canvasGroup", "lootParent" (where the loot views go), "cardsSection",
// "lootCards" (three), "tapToContinueLabel"; "rewardViewTemplate" (key in the
// game's template registry), "tapsToBreak" (5).
class FlaskLootWindow final : public Core::WindowWithCloseButton<FlaskLootWindowData> {
public:
    static constexpr int kCards = 3;

    explicit FlaskLootWindow(platform::scene::ComponentSettings& settings);
    ~FlaskLootWindow() override;

    using Core::WindowWithCloseButton<FlaskLootWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(FlaskTool* flaskTool, Orders::IHintMessageService* hintMessageService,
                   std::shared_ptr<const platform::scene::TemplateRegistry> templates,
                   std::shared_ptr<const MergeField::MergeFieldConfig> fieldConfig);
    void Setup(const FlaskLootWindowData& data) override;
    void OnViewRemove() override;

    // Where the sequence stands, for tests and tutorials.
    enum class EPhase { Idle, Appearing, Tapping, Breaking, Loot, LootShown, Cards, Collecting, Closed, Failed };
    EPhase phase() const { return _phase; }
    int tapsToBreak() const { return _tapsToBreak; }
    platform::ui::Button* flaskButton() const { return _flaskButton.get(); }
    platform::ui::Button* closeButtonView() const { return closeButton(); }
    LootCardView* card(int index) const { return _cards[static_cast<size_t>(index)]; }
    const std::vector<Core::RewardViewWithRays*>& lootViews() const { return _rewardViews; }
    FlaskLootWindowAnimationController* animationController() const { return _animationController; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    task::Task<void> RunSequence();
    task::Task<void> Sequence();
    task::Task<void> StartAnimationSequence(uint8_t stage, FlaskView* flaskToolView);
    task::Task<void> CountTaps();
    task::Task<void> BreakFlask();
    task::Task<void> DoLootItems();
    void CreateRewardViews();
    task::Task<void> DoBonusLootCards();
    void CollectBonusRewardsHint(const LootHelperData& loot);
    task::Task<void> UnlockCard(int index);
    task::Task<void> CollectLoot();
    task::Task<void> NextTap();
    void SetCloseButtonShown(bool shown);
    void SetOrdersPanelShown(bool shown);
    void ClearLoot();

    std::string _animationControllerPath, _flaskButtonPath, _canvasGroupPath, _lootParentPath, _cardsSectionPath,
        _tapToContinuePath, _rewardViewTemplate;
    std::array<std::string, kCards> _cardPaths;
    int _tapsToBreak;

    FlaskTool* _flaskTool = nullptr;
    Orders::IHintMessageService* _hintMessageService = nullptr;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
    std::shared_ptr<const MergeField::MergeFieldConfig> _fieldConfig;

    FlaskLootWindowAnimationController* _animationController = nullptr;
    platform::scene::Ref<platform::ui::Button> _flaskButton;
    platform::ui::CanvasGroup* _canvasGroup = nullptr;
    platform::scene::Node* _lootParent = nullptr;
    platform::ui::RectTransform* _cardsSection = nullptr;
    platform::ui::Text* _tapToContinue = nullptr;
    std::array<LootCardView*, kCards> _cards{};
    std::vector<Core::RewardViewWithRays*> _rewardViews;
    std::unique_ptr<task::CancellationTokenSource> _crackCancellation;
    task::CancellationTokenSource _life;
    rx::Disposable _hintSubscription;
    EPhase _phase = EPhase::Idle;
    bool _started = false;
    bool _setUp = false;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
