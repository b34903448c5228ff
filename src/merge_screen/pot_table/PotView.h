#pragma once
#include "merge_screen/tools/IPotView.h"
#include "merge_screen/tools/EToolLockState.h"
#include "merge_screen/tools/highlight/IHasBounds.h"
#include "merge_screen/tools/highlight/ILayerChangeable.h"

#include "core/behaviour/ReactiveBehavior.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/task/Task.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace platform::render {
class MaterialInstance;
class ISpriteSource;
}
namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
}
namespace platform::ui {
class Button;
class Canvas;
class CanvasGroup;
class Text;
}
namespace platform::view {
class Drawable;
class SpriteRenderer;
}
namespace Orchardy::Scripts::Core {
class TimerView;
}
namespace Orchardy::Scripts::Core::Input {
class IInteractionBlockerService;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::MergeField {
class IReadOnlyMergeFieldState;
}
namespace Orchardy::Scripts::Orders {
class IHintMessageService;
class IOrdersService;
}
namespace Orchardy::Scripts::Shop {
class IAdMediationService;
}
namespace Orchardy::Scripts::Story {
class IStoryService;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

class IPlayerInventoryService;
class IPotSelector;
class PotAnimationController;
class PotData;
class PotionCraftEvent;
class PotTableRenderer;
class PotTableRenderingConfig;

struct PotViewData {
    std::shared_ptr<PotData> config;
    std::shared_ptr<const PotTableRenderingConfig> renderingConfig;
};

// One pot of the turntable: its skin, its lock state and unlock, its brewing
// with the timer, and on the active pot the skip, boost and claim buttons;
// its glow says what a tap on the table would do.
//
// Template settings (child paths): "canvas", "actionsGroup", "timerView",
// "skipTimer", "skipButtonText", "boostTimer", "boostButtonText",
// "claimButton", "claimBackplate", "potAnimationController" (empty: this node), "potRenderer",
// "foamRenderer", "roasterRenderer", "potGlow", "ingredientsAnchor"; the
// offset "hintMessagesOffset"; the glow colours "brewPromptGlowColor",
// "completedGlowColor", "spoonTargetGlowColor".
class PotView final : public Core::ReactiveBehavior, public IPotView, public ILayerChangeable, public IHasBounds {
public:
    static constexpr const char* kInputSource = "UnlockPotAsync";
    static constexpr const char* kSecondPotChapter = "tutorial_second_pot";
    static constexpr const char* kBoostPlacement = "CauldronSkipTimePlacement";
    static constexpr const char* kFreeSkipText = "FREE SKIP";
    static constexpr const char* kNotEnoughGems = "Not Enough Gems";
    static constexpr float _boostTimeButtonCooldown = 2.0f;

    // Each may be absent; each absence switches its part off (no advert: no
    // boost button; no orchestrator: unlocks run at once).
    struct Dependencies {
        IPlayerInventoryService* inventory = nullptr;
        Shop::IAdMediationService* adMediationService = nullptr;
        Story::IStoryService* storyService = nullptr;
        Flow::Events::IGameEventsOrchestrator* orchestrator = nullptr;
        IPotSelector* potSelector = nullptr;
        Core::Input::IInteractionBlockerService* inputBlocker = nullptr;
        const MergeField::IReadOnlyMergeFieldState* fieldState = nullptr;
        Orders::IHintMessageService* hintMessageService = nullptr;
        PotTableRenderer* potTableRenderer = nullptr;
        const Orders::IOrdersService* ordersService = nullptr;
        // The skin's glow shapes (the "sdf" sprites).
        const platform::render::ISpriteSource* sprites = nullptr;
    };

    // Makes pot views from the configuration's template under a parent.
    class Factory {
    public:
        Factory(const platform::scene::TemplateRegistry& templates, std::shared_ptr<const PotTableRenderingConfig> config,
                std::function<Dependencies()> dependencies);
        // Null when the template makes no pot view (logged).
        PotView* Create(const std::shared_ptr<PotData>& potData, platform::scene::Node& parent) const;

    private:
        const platform::scene::TemplateRegistry& _templates;
        std::shared_ptr<const PotTableRenderingConfig> _config;
        std::function<Dependencies()> _dependencies;
    };

    explicit PotView(platform::scene::ComponentSettings& settings);
    ~PotView() override;

    void Construct(Dependencies dependencies);
    void Setup(const PotViewData& data);

    int32_t posIndex() const;
    PotAnimationController* animator() const { return _potAnimationController; }
    const std::shared_ptr<PotData>& pot() const { return _data.config; }

    // Sets "_Color" on the pot, foam and roaster.
    void SetColor(platform::Color color);
    platform::Color color() const { return _color; }
    void AllowToShowActions(bool isOn) { _isAllowedToShowActions = isOn; }
    // ILayerChangeable: the pot, foam, roaster, glow and the canvas move
    // together, onto the sorting layer at that order or onto the render layer.
    SortingData SetSortingLayer(const std::string& layer, int targetHighlightSortingOrder) override;
    void SetSortingLayer(const SortingData& originalSortingData) override;
    LayerData SetLayer(int layer) override;
    void SetLayer(const LayerData& layers) override;
    // IHasBounds: the pot, foam and roaster pictures.
    platform::Bounds GetBounds() const override;

    // IPotView
    platform::scene::Node& transform() override { return node(); }
    platform::scene::Node* ingredientsAnchor() override { return _ingredientsAnchor; }
    bool isAllowedToShowActions() const override { return _isAllowedToShowActions; }
    void isAllowedToShowActions(bool value) override { _isAllowedToShowActions = value; }
    IPotAnimationController* potAnimationController() override;

    // What the player sees, for tests and tutorials.
    platform::ui::Button* skipButton() const { return _skipTimer; }
    platform::ui::Button* boostButton() const { return _boostTimer; }
    platform::ui::Button* claimButton() const { return _claimButton; }
    platform::ui::Text* skipButtonText() const { return _skipButtonText; }
    platform::ui::Text* boostButtonText() const { return _boostButtonText; }
    platform::ui::CanvasGroup* actionsGroup() const { return _actionsGroup; }
    platform::ui::Canvas* canvas() const { return _canvas; }
    Core::TimerView* timerView() const { return _timerView; }
    platform::view::SpriteRenderer* glow() const { return _potGlow; }
    // Which glow shows now: "brewPrompt", "completed", "spoonTarget" or empty.
    std::string glowKind() const;
    bool isSkipShown() const;
    bool isBoostShown() const;
    bool isClaimShown() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleSkinChanged(const std::string& skinId);
    void HandlePotLockStateChanged(EToolLockState state);
    void HandlePotionCraftEvent(const std::shared_ptr<PotionCraftEvent>& brewing);
    void HandleStatusChanged(const std::shared_ptr<PotionCraftEvent>& brewing);
    void HandlePotSelected(const std::shared_ptr<PotionCraftEvent>& brewing);
    void HandlePotDeselected();
    void DisposeSelection();
    void ShowSkipAndBoostButton(const std::shared_ptr<PotionCraftEvent>& brewing);
    void Tick(const std::shared_ptr<PotionCraftEvent>& brewing);
    void TryShowBoostButton(const std::shared_ptr<PotionCraftEvent>& brewing);
    void Skip(const std::shared_ptr<PotionCraftEvent>& brewing);
    void Boost(const std::shared_ptr<PotionCraftEvent>& brewing);
    void ResetForNoBrewing();
    void ShowClaim(bool shown);
    void SetCanvasShown(bool shown);
    void SetFoamShown(bool shown);
    void EnqueueUnlock();
    task::Task<void> UnlockPotAsync();
    task::Task<void> AppearThenUnlock();
    void UpdateButtons();
    void UpdateGlow();
    const std::shared_ptr<platform::render::MaterialInstance>* ChooseGlow() const;
    bool isTableRotating() const;
    // What a tutorial lifts, in one list so the lifting and the restore agree.
    std::array<platform::scene::Component*, 5> sortingPieces() const;

    // Template paths.
    std::string _canvasPath, _actionsGroupPath, _timerViewPath, _skipPath, _skipTextPath, _boostPath, _boostTextPath,
        _claimPath, _claimBackplatePath, _animationPath, _potRendererPath, _foamRendererPath, _roasterRendererPath,
        _glowPath, _anchorPath;
    platform::Vector3 _hintMessagesOffset{};
    platform::Color _brewPromptColor, _completedColor, _spoonTargetColor;

    platform::ui::Canvas* _canvas = nullptr;
    platform::ui::CanvasGroup* _actionsGroup = nullptr;
    Core::TimerView* _timerView = nullptr;
    platform::ui::Button* _skipTimer = nullptr;
    platform::ui::Text* _skipButtonText = nullptr;
    platform::ui::Text* _boostButtonText = nullptr;
    platform::ui::Button* _boostTimer = nullptr;
    platform::ui::Button* _claimButton = nullptr;
    platform::scene::Node* _claimBackplate = nullptr;
    PotAnimationController* _potAnimationController = nullptr;
    platform::view::Drawable* _potRenderer = nullptr;
    platform::view::Drawable* _foamRenderer = nullptr;
    platform::view::Drawable* _roasterRenderer = nullptr;
    platform::view::SpriteRenderer* _potGlow = nullptr;
    platform::scene::Node* _ingredientsAnchor = nullptr;
    std::shared_ptr<platform::render::MaterialInstance> _brewPromptGlowMaterial, _completedGlowMaterial,
        _spoonTargetGlowMaterial;

    Dependencies _d;
    PotViewData _data;
    rx::CompositeDisposable _perCraftCollector;
    rx::CompositeDisposable _perActivityCollector;
    rx::Disposable _skipBtnDisposable, _boostBtnDisposable, _leftTimeDisposable;
    bool _isAllowedToShowActions = true;
    bool _isBoostShown = false;
    platform::Color _color = platform::Color::White();
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
