/*
 * Shows one pot of the table: its lock, brewing animation, timer, skip, boost and claim buttons,
 * glow and tint. The factory instantiates the template, hands over the dependencies and calls
 * Setup, which subscribes to the pot's data. From there the lock state leads to the craft event,
 * the craft event to order status and selection, and selection to the buttons. Subscriptions live
 * as long as the pot, the craft or the selection, and a new craft event ends those of the previous
 * craft and selection. The visibility of the actions group and the glow are instead worked out
 * again on each Update.
 */
#include "merge_screen/pot_table/PotView.h"

#include "merge_screen/pot_table/PotAnimationController.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/highlight/ToolLayering.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotTableRenderingConfig.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"

#include "core/input/EInputGroup.h"
#include "core/input/EInputGroupState.h"
#include "core/input/IInteractionBlockerService.h"
#include "core/time/IReadOnlyTimer.h"
#include "flow/events/EGameEventType.h"
#include "flow/events/IAwaitableRequest.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/model/BrewSkipperBoosterFieldItem.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Forget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "platform/view/Drawable.h"
#include "platform/view/SortingLayers.h"
#include "platform/view/SpriteRenderer.h"
#include "shop/IAdMediationService.h"
#include "story/service/IStoryService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/TimerView.h"

#include <fmt/format.h>

#include <cmath>

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {

using Core::Input::EInputGroup;
using Core::Input::EInputGroupState;

// An empty path, a missing node and a node without the component all give null, so a template may
// leave a piece out and the code using it has to check.
template <class T>
T* ComponentAt(platform::scene::Node& root, const std::string& path) {
    if (path.empty()) return nullptr;
    platform::scene::Node* at = root.Find(path);
    return at ? at->GetComponent<T>() : nullptr;
}

// Tells by the item's runtime type; a null item is not a skipper.
bool IsBrewSkipper(const std::shared_ptr<MergeField::FieldItem>& item) {
    return item && dynamic_cast<const MergeField::BrewSkipperBoosterFieldItem*>(item.get()) != nullptr;
}

// Each call makes a separate instance, which lets glowKind tell the glows apart by pointer.
std::shared_ptr<platform::render::MaterialInstance> GlowMaterial(const char* name, platform::Color color) {
    auto material = platform::render::MaterialInstance::Create("Sprites/Default", name);
    material->SetColor(platform::render::MaterialProperty::Id("_Color"), color);
    return material;
}

// Switches the button's whole node, and does nothing for a button the template lacks.
void SetShown(platform::ui::Button* button, bool shown) {
    if (button) button->node().SetActive(shown);
}

// Reads back the flag that SetShown writes; an absent button counts as hidden.
bool IsShown(const platform::ui::Button* button) { return button && button->node().activeSelf(); }

} // namespace

// ---- factory ---------------------------------------------------------------

PotView::Factory::Factory(const platform::scene::TemplateRegistry& templates, std::shared_ptr<const PotTableRenderingConfig> config,
                          std::function<Dependencies()> dependencies)
    : _templates(templates), _config(std::move(config)), _dependencies(std::move(dependencies)) {}

// Returns null when the config or the pot data is missing, or when the template yields no PotView;
// the caller has to allow for that.
PotView* PotView::Factory::Create(const std::shared_ptr<PotData>& potData, platform::scene::Node& parent) const {
    if (!_config || !potData) return nullptr;
    platform::scene::Node* made = _templates.Instantiate(_config->potViewTemplate, parent);
    PotView* view = made ? made->GetComponent<PotView>() : nullptr;
    if (!view) {
        platform::Log::Error("[PotView] the template \"{}\" made no pot view", _config->potViewTemplate);
        return nullptr;
    }
    // Named by position, so the pot at index 2 becomes "Pot_2".
    made->setName(fmt::format("Pot_{}", potData->posIndex()));
    // The canvas is looked up in Awake, so the camera is set only if Awake has already run by now.
    if (view->_canvas)
        if (platform::view::Camera* camera = platform::view::Camera::main(made->world())) view->_canvas->setWorldCamera(&camera->camera());
    // Has to precede Setup, whose subscriptions use the dependencies: the skin handler needs the
    // sprites and the unlock needs the inventory.
    view->Construct(_dependencies ? _dependencies() : Dependencies{});
    // Setup switches the node on again, so the pot is inactive only between these two calls.
    made->SetActive(false);
    view->Setup(PotViewData{potData, _config});
    return view;
}

// ---- view ------------------------------------------------------------------

PotView::PotView(platform::scene::ComponentSettings& s)
    : _canvasPath(s.GetString("canvas", "")), _actionsGroupPath(s.GetString("actionsGroup", "")),
      _timerViewPath(s.GetString("timerView", "")), _skipPath(s.GetString("skipTimer", "")),
      _skipTextPath(s.GetString("skipButtonText", "")), _boostPath(s.GetString("boostTimer", "")),
      _boostTextPath(s.GetString("boostButtonText", "")), _claimPath(s.GetString("claimButton", "")),
      _claimBackplatePath(s.GetString("claimBackplate", "")), _animationPath(s.GetString("potAnimationController", "")),
      _potRendererPath(s.GetString("potRenderer", "")), _foamRendererPath(s.GetString("foamRenderer", "")),
      _roasterRendererPath(s.GetString("roasterRenderer", "")), _glowPath(s.GetString("potGlow", "")),
      _anchorPath(s.GetString("ingredientsAnchor", "")), _hintMessagesOffset(s.GetVector3("hintMessagesOffset", {0, 0, 0})),
      _brewPromptColor(s.GetColor("brewPromptGlowColor", platform::Color(1, 0.95f, 0.6f, 0.9f))),
      _completedColor(s.GetColor("completedGlowColor", platform::Color(0.55f, 1, 0.45f, 1))),
      _spoonTargetColor(s.GetColor("spoonTargetGlowColor", platform::Color(0.5f, 0.8f, 1, 1))) {}

PotView::~PotView() = default;

// Resolves the template's paths once; the rest of the view works with the pointers found here,
// many of which may be null.
void PotView::Awake() {
    platform::scene::Node& n = node();
    _canvas = ComponentAt<platform::ui::Canvas>(n, _canvasPath);
    _actionsGroup = ComponentAt<platform::ui::CanvasGroup>(n, _actionsGroupPath);
    _timerView = ComponentAt<Core::TimerView>(n, _timerViewPath);
    _skipTimer = ComponentAt<platform::ui::Button>(n, _skipPath);
    _skipButtonText = ComponentAt<platform::ui::Text>(n, _skipTextPath);
    _boostTimer = ComponentAt<platform::ui::Button>(n, _boostPath);
    _boostButtonText = ComponentAt<platform::ui::Text>(n, _boostTextPath);
    _claimButton = ComponentAt<platform::ui::Button>(n, _claimPath);
    _claimBackplate = _claimBackplatePath.empty() ? nullptr : n.Find(_claimBackplatePath);
    // Empty: the controller sits on the view's own node.
    _potAnimationController =
        _animationPath.empty() ? n.GetComponent<PotAnimationController>() : ComponentAt<PotAnimationController>(n, _animationPath);
    _potRenderer = ComponentAt<platform::view::Drawable>(n, _potRendererPath);
    _foamRenderer = ComponentAt<platform::view::Drawable>(n, _foamRendererPath);
    _roasterRenderer = ComponentAt<platform::view::Drawable>(n, _roasterRendererPath);
    _potGlow = ComponentAt<platform::view::SpriteRenderer>(n, _glowPath);
    // The anchor ends up non-null either way: an empty path or a failed lookup falls back to the
    // view's own node.
    _ingredientsAnchor = _anchorPath.empty() ? &n : n.Find(_anchorPath);
    if (!_ingredientsAnchor) _ingredientsAnchor = &n;
    // The three glow materials are made once per view and then only swapped, since ChooseGlow
    // hands out pointers to these members.
    _brewPromptGlowMaterial = GlowMaterial("BrewPromptGlow", _brewPromptColor);
    _completedGlowMaterial = GlowMaterial("CompletedGlow", _completedColor);
    _spoonTargetGlowMaterial = GlowMaterial("SpoonTargetGlow", _spoonTargetColor);
    // Dark until UpdateGlow first finds a reason to light it.
    if (_potGlow) _potGlow->setEnabled(false);
}

void PotView::Construct(Dependencies dependencies) { _d = dependencies; }

// The craft and selection handlers capture a bare this, so they are ended before the base class
// tears down.
void PotView::OnDestroy() {
    _perCraftCollector.Clear();
    DisposeSelection();
    ReactiveBehavior::OnDestroy();
}

// Gives -1 before Setup or when Setup was given no pot. Here config is the pot's own PotData; the
// art's settings are in renderingConfig.
int32_t PotView::posIndex() const { return _data.config ? _data.config->posIndex() : -1; }

IPotAnimationController* PotView::potAnimationController() { return _potAnimationController; }

// Binds the view to a pot and may be called again: the collectors are cleared first, since
// otherwise the old pot's handlers would go on firing beside the new ones. Without a pot the view
// stays active but subscribes to nothing.
void PotView::Setup(const PotViewData& data) {
    _data = data;
    collector.Clear();
    _perCraftCollector.Clear();
    _perActivityCollector.Clear();
    node().SetActive(true);
    if (!_data.config) return;
    _data.config->skinIdRx().Subscribe([this](const std::string& skin) { HandleSkinChanged(skin); }).AddTo(collector);
    ShowClaim(false);
    if (_claimButton)
        _claimButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                // The view does not settle the claim itself; without a table renderer the click
                // has no effect.
                if (_d.potTableRenderer && _data.config) _d.potTableRenderer->TryClaimFromPot(*_data.config);
            })
            .AddTo(collector);
    // Subscribed last, because the lock state can lead on to a finished craft that shows the claim
    // button, which the ShowClaim(false) above must not hide again.
    _data.config->lockStateRx().Subscribe([this](const EToolLockState& state) { HandlePotLockStateChanged(state); }).AddTo(collector);
}

void PotView::HandleSkinChanged(const std::string& skinId) {
    if (!_data.renderingConfig) return;
    const PotSkinConfig* skin = _data.renderingConfig->TryGetConfig(skinId);
    if (!skin) {
        // A stored skin the art no longer has keeps the pot in its own look.
        Core::DebugExtension::ReportErrorAsException("[PotView] no pot skin '" + skinId + "'");
        return;
    }
    // The skeleton and the glow are set separately: if the skin's glow sprite is not found, the
    // glow keeps its previous sprite while the pot still changes skin.
    if (_potAnimationController) _potAnimationController->SetSkin(skin->skin);
    if (_potGlow && _d.sprites)
        if (const platform::render::Sprite* sdf = _d.sprites->FindSprite(skin->sdf)) _potGlow->setSprite(*sdf);
}

void PotView::SetFoamShown(bool shown) {
    if (_foamRenderer) _foamRenderer->node().SetActive(shown);
}

void PotView::SetCanvasShown(bool shown) {
    if (_canvas) _canvas->node().SetActive(shown);
}

// Locked only dresses the pot as closed. ReadyToUnlock starts an unlock that ends by writing
// Unlocked to the inventory. Unlocked is the one state that starts listening for crafts.
void PotView::HandlePotLockStateChanged(EToolLockState state) {
    switch (state) {
    case EToolLockState::Locked:
        if (_potAnimationController) _potAnimationController->PlayAnimation(EPotAnimations::LOCKED, false);
        SetFoamShown(false);
        SetCanvasShown(false);
        break;
    case EToolLockState::ReadyToUnlock:
        // Runs before the branch because it plays the empty idle loop; for pots other than the
        // first, the LOCKED animation below must come after it to replace that loop.
        ResetForNoBrewing();
        // Pot 0 unlocks at once and keeps its foam and canvas as they are; pots 1 to 4 go back to
        // the closed look and wait for their turn in the event queue.
        if (posIndex() == 0) {
            task::Forget(AppearThenUnlock());
            break;
        }
        if (_potAnimationController) _potAnimationController->PlayAnimation(EPotAnimations::LOCKED, false);
        SetFoamShown(false);
        SetCanvasShown(false);
        EnqueueUnlock();
        break;
    case EToolLockState::Unlocked:
        if (_potAnimationController) _potAnimationController->PlayAnimation(EPotAnimations::IDLE_EMPTY, true);
        // Held by the pot-long collector, so it outlasts single crafts and ends with the next
        // Setup.
        _data.config->potionCraftEventRx()
            .Subscribe([this](const std::shared_ptr<PotionCraftEvent>& brewing) { HandlePotionCraftEvent(brewing); })
            .AddTo(collector);
        break;
    }
}

// The first pot opens as the screen shows it, with nothing queued.
task::Task<void> PotView::AppearThenUnlock() {
    // The view can be destroyed while the animation plays. The service and index are therefore
    // copied beforehand, and self is checked before anything else happens.
    platform::scene::Ref<PotView> self(this);
    IPlayerInventoryService* inventory = _d.inventory;
    const int index = posIndex();
    // Without a controller there is nothing to wait for and the pot unlocks straight away.
    if (_potAnimationController) co_await _potAnimationController->PlayAnimationAsync(EPotAnimations::UNLOCK, false);
    if (!self) co_return;
    if (inventory) inventory->SetPotLockState(index, EToolLockState::Unlocked);
}

void PotView::EnqueueUnlock() {
    platform::scene::Ref<PotView> self(this);
    // The queue may run this much later, so it captures a Ref instead of this. If the view is gone
    // by then, it returns a finished task and the queue can move on.
    auto unlock = [self]() -> task::Task<void> {
        if (PotView* view = self.get()) return view->UnlockPotAsync();
        return task::CompletedTask();
    };
    // With no orchestrator the unlock starts immediately, and no story chapter is attached.
    if (!_d.orchestrator) {
        task::Forget(unlock());
        return;
    }
    auto request = _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::PotUnlock, std::move(unlock), -1);
    // Only the pot at index 1 brings a story chapter, nested in its own unlock request; pots 2 to
    // 4 just unlock.
    if (posIndex() == 1 && _d.storyService && request)
        task::Forget(_d.storyService->EnqueueNestedChapter(kSecondPotChapter, request));
}

// The queued unlock: blocks input, makes the pot active, brings back the foam and canvas hidden
// while it waited, plays the animation and only then stores Unlocked. If the view goes during the
// animation, nothing is stored.
task::Task<void> PotView::UnlockPotAsync() {
    Core::Input::IInteractionBlockerService* blocker = _d.inputBlocker;
    if (blocker) {
        blocker->SetInputGroupState(EInputGroup::Ui, EInputGroupState::Disabled, kInputSource);
        blocker->SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, kInputSource);
    }
    // Input comes back on every way out, also when the view goes mid-way (its
    // pot then stays ReadyToUnlock and unlocks at the next start).
    struct InputBack {
        // The guard keeps its own pointer because the view, and _d with it, may already be gone
        // when the destructor runs.
        Core::Input::IInteractionBlockerService* blocker;
        ~InputBack() {
            if (!blocker) return;
            blocker->SetInputGroupState(EInputGroup::Ui, EInputGroupState::Enabled, kInputSource);
            blocker->SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Enabled, kInputSource);
        }
    } inputBack{blocker};
    platform::scene::Ref<PotView> self(this);
    IPlayerInventoryService* inventory = _d.inventory;
    const int index = posIndex();
    if (_d.potSelector) _d.potSelector->SetActivePot(index);
    SetFoamShown(true);
    SetCanvasShown(true);
    if (_potAnimationController) co_await _potAnimationController->PlayAnimationAsync(EPotAnimations::UNLOCK, false);
    if (!self) co_return;
    if (inventory) inventory->SetPotLockState(index, EToolLockState::Unlocked);
}

// Brings the pot back to empty, and drops the craft's subscriptions so that a late status or
// selection change cannot bring its buttons back.
void PotView::ResetForNoBrewing() {
    if (_timerView) _timerView->Hide();
    if (_potAnimationController) _potAnimationController->PlayAnimation(EPotAnimations::IDLE_EMPTY, true);
    _perCraftCollector.Clear();
}

// The backplate is a separate node, so it has to be switched together with the button.
void PotView::ShowClaim(bool shown) {
    SetShown(_claimButton, shown);
    if (_claimBackplate) _claimBackplate->SetActive(shown);
}

// Starts from a clean slate for every event: selection ended, all three buttons hidden. A null
// event means the pot is empty; otherwise the subscriptions below decide which buttons return.
void PotView::HandlePotionCraftEvent(const std::shared_ptr<PotionCraftEvent>& brewing) {
    DisposeSelection();
    SetShown(_skipTimer, false);
    SetShown(_boostTimer, false);
    _isBoostShown = false;
    ShowClaim(false);
    if (!brewing) {
        ResetForNoBrewing();
        return;
    }
    if (_potAnimationController) _potAnimationController->PlayAnimation(EPotAnimations::COOKING_IDLE, true);
    if (_timerView) _timerView->Setup(brewing->timer());
    // Without this the previous craft's handlers would stay subscribed next to the new ones.
    _perCraftCollector.Clear();
    // The handlers hold the craft weakly, so a view still subscribed does not keep a finished
    // craft alive; once it is gone they do nothing.
    std::weak_ptr<PotionCraftEvent> weak = brewing;
    if (brewing->orderData()) {
        auto status = brewing->orderData()->statusRx().Subscribe([this, weak](const Orders::EOrderStatus&) {
            if (auto held = weak.lock()) HandleStatusChanged(held);
        });
        _perCraftCollector.Add(std::move(status));
    }
    // The buttons belong to the active pot only, so each change of selection shows or hides them
    // for this craft.
    auto active = _data.config->isActiveRx().Subscribe([this, weak](const bool& isActive) {
        auto held = weak.lock();
        if (!held) return;
        if (isActive) HandlePotSelected(held);
        else HandlePotDeselected();
    });
    _perCraftCollector.Add(std::move(active));
}

// Acts on completion alone. The timer goes for any pot, but only the active one swaps skip and
// boost for claim now; another pot shows its claim when it is next selected.
void PotView::HandleStatusChanged(const std::shared_ptr<PotionCraftEvent>& brewing) {
    if (!brewing->isCompleted()) return;
    if (_timerView) _timerView->Hide();
    if (_data.config->isActiveRx().Value()) HandlePotSelected(brewing);
}

void PotView::HandlePotSelected(const std::shared_ptr<PotionCraftEvent>& brewing) {
    SetCanvasShown(true);
    if (!brewing->isCompleted()) {
        ShowSkipAndBoostButton(brewing);
        return;
    }
    // Clears away skip and boost, and also hides the claim button, so ShowClaim(true) has to come
    // after it.
    HandlePotDeselected();
    ShowClaim(true);
}

// The skip, boost and time-left subscriptions are the selection's: they end with it.
void PotView::DisposeSelection() {
    _perActivityCollector.Clear();
    _skipBtnDisposable.Dispose();
    _boostBtnDisposable.Dispose();
    _leftTimeDisposable.Dispose();
}

void PotView::HandlePotDeselected() {
    DisposeSelection();
    SetShown(_skipTimer, false);
    SetShown(_boostTimer, false);
    // Must be reset along with the button. If it stayed true, TryShowBoostButton would see no
    // change at the next selection and leave the button hidden and without a click handler.
    _isBoostShown = false;
    ShowClaim(false);
}

void PotView::ShowSkipAndBoostButton(const std::shared_ptr<PotionCraftEvent>& brewing) {
    SetShown(_skipTimer, true);
    std::weak_ptr<PotionCraftEvent> weak = brewing;
    _skipBtnDisposable.Dispose();
    if (_skipTimer)
        _skipBtnDisposable = _skipTimer->OnClickAsObservable().Subscribe([this, weak](const rx::Unit&) {
            if (auto held = weak.lock()) Skip(held);
        });
    _leftTimeDisposable.Dispose();
    // The remaining time drives the price, the boost offer and both texts, so they follow the
    // countdown while the pot is selected.
    _leftTimeDisposable = brewing->timer().leftTimeRx().Subscribe([this, weak](const Core::TimeSpan&) {
        if (auto held = weak.lock()) Tick(held);
    });
}

// A price below 1 shows the free text and withdraws the boost, as there is nothing left to shorten
// for payment. A price of 5 reads "SKIP 5" with the gem sprite, and the boost is considered.
void PotView::Tick(const std::shared_ptr<PotionCraftEvent>& brewing) {
    const int32_t price = brewing->EvaluateSkipPrice();
    if (price < 1) {
        if (_skipButtonText) _skipButtonText->setText(kFreeSkipText);
        if (_isBoostShown) {
            SetShown(_boostTimer, false);
            _isBoostShown = false;
            _boostBtnDisposable.Dispose();
        }
        return;
    }
    if (_skipButtonText) _skipButtonText->setText(fmt::format("SKIP {0}{1}", price, "<sprite name=\"gem\">"));
    TryShowBoostButton(brewing);
}

// Offered only from 1 percent up and with a reward advert ready. At 30 percent the text is "-30%"
// and the button shows; at 0 the text is still written, but the button stays hidden.
void PotView::TryShowBoostButton(const std::shared_ptr<PotionCraftEvent>& brewing) {
    const bool shown = brewing->boostPercentage() >= 1 && _d.adMediationService && _d.adMediationService->IsRewardAdAvailable();
    if (_boostButtonText) _boostButtonText->setText(fmt::format("-{0}%", brewing->boostPercentage()));
    // Runs on every tick, so an unchanged state leaves the click subscription alone; subscribing
    // anew would restart its throttle window each time.
    if (shown == _isBoostShown) return;
    _isBoostShown = shown;
    SetShown(_boostTimer, shown);
    _boostBtnDisposable.Dispose();
    if (!shown || !_boostTimer) return;
    std::weak_ptr<PotionCraftEvent> weak = brewing;
    // One advert per two seconds, however fast the taps come.
    _boostBtnDisposable = _boostTimer->OnClickAsObservable()
                              .ThrottleFirst(_boostTimeButtonCooldown, rx::TimeMode::Scaled)
                              .Subscribe([this, weak](const rx::Unit&) {
                                  if (auto held = weak.lock()) Boost(held);
                              });
}

// A paid skip removes the button at once, so a second tap cannot pay again. If the craft refuses,
// the button stays and an error message appears at the pot's position plus the template's offset.
void PotView::Skip(const std::shared_ptr<PotionCraftEvent>& brewing) {
    if (brewing->TrySkipWithGem()) {
        _skipBtnDisposable.Dispose();
        SetShown(_skipTimer, false);
        if (_potAnimationController) task::Forget(_potAnimationController->PlayFireVfx());
        return;
    }
    if (_d.hintMessageService)
        _d.hintMessageService->ShowMessage(Orders::HintMessageData::FromWorldPos(
            kNotEnoughGems, node().position() + _hintMessagesOffset, Orders::EHintMessageType::Error, -1));
}

void PotView::Boost(const std::shared_ptr<PotionCraftEvent>& brewing) {
    if (!_d.adMediationService) return;
    platform::scene::Ref<PotView> self(this);
    // The advert may outlast both the craft and the view, so neither is kept alive or assumed to
    // exist in the callback.
    std::weak_ptr<PotionCraftEvent> weak = brewing;
    const Shop::AdPlacementStage stage{brewing->boostStage(), brewing->boostPercentage()};
    _d.adMediationService->TryShowRewardAd(
        kBoostPlacement, stage,
        [self, weak] {
            auto held = weak.lock();
            PotView* view = self.get();
            if (!held) return;
            // Comes before the view check, so that a watched advert still boosts the craft when
            // the pot's view is gone.
            held->TryBoost();
            if (!view) return;
            if (view->_potAnimationController) task::Forget(view->_potAnimationController->PlayFireVfx());
            SetShown(view->_boostTimer, false);
            // Clearing the flag lets the next tick offer another boost if the craft still has one.
            view->_isBoostShown = false;
            view->_boostBtnDisposable.Dispose();
        },
        {});
}

void PotView::SetColor(platform::Color color) {
    _color = color;
    // A renderer may be a skeleton or a plain sprite, and each takes its colour differently. An
    // absent one fails both casts and is skipped.
    for (platform::view::Drawable* renderer : {_potRenderer, _foamRenderer, _roasterRenderer})
        if (auto* skeleton = dynamic_cast<platform::skeleton::ISkeletonAnimation*>(renderer)) skeleton->player().color = color;
        else if (auto* sprite = dynamic_cast<platform::view::SpriteRenderer*>(renderer)) sprite->setColor(color);
}

// The returned data holds what is needed to undo the lift; the caller keeps it and passes it to
// the other overload.
ILayerChangeable::SortingData PotView::SetSortingLayer(const std::string& layer, int targetHighlightSortingOrder) {
    return ToolLayering::LiftAll(sortingPieces(), layer, targetHighlightSortingOrder);
}

void PotView::SetSortingLayer(const SortingData& originalSortingData) { ToolLayering::PutBackAll(originalSortingData, sortingPieces()); }

ILayerChangeable::LayerData PotView::SetLayer(int layer) { return ToolLayering::LiftAll(sortingPieces(), layer); }

void PotView::SetLayer(const LayerData& layers) { ToolLayering::PutBackAll(layers, sortingPieces()); }

// Measures the pot, foam and roaster only; the glow and canvas are left out, so they do not
// enlarge the pot.
platform::Bounds PotView::GetBounds() const {
    return ToolLayering::BoundsOf({_potRenderer, _foamRenderer, _roasterRenderer}, node().position());
}

// Lifting and putting back both use this one list, so a piece added here takes part in both.
// Entries may be null.
std::array<platform::scene::Component*, 5> PotView::sortingPieces() const {
    return {_potRenderer, _foamRenderer, _roasterRenderer, _potGlow, _canvas};
}

// Without a table renderer the table counts as standing still.
bool PotView::isTableRotating() const { return _d.potTableRenderer && _d.potTableRenderer->isRotating(); }

void PotView::Update() {
    UpdateButtons();
    UpdateGlow();
}

void PotView::UpdateButtons() {
    if (!_actionsGroup) return;
    const bool triggered = _d.fieldState && _d.fieldState->triggeredItemRx().Value();
    // The actions hide while an item is triggered on the field or the table turns, whatever the
    // pot's own state.
    const bool visible = _isAllowedToShowActions && !triggered && !isTableRotating();
    const float target = visible ? 1.0f : 0.0f;
    // The target is exactly 0 or 1, so this skips frames in which nothing changed.
    if (std::fabs(_actionsGroup->alpha - target) < 1e-3f) return;
    _actionsGroup->alpha = target;
    // Follows the alpha, so that a group faded to 0 neither takes clicks nor blocks those meant
    // for what lies behind it.
    _actionsGroup->interactable = visible;
    _actionsGroup->blocksRaycasts = visible;
}

// Picks one glow by priority, or null for none: a held brew skipper first, then a finished potion,
// then the prompt to brew.
const std::shared_ptr<platform::render::MaterialInstance>* PotView::ChooseGlow() const {
    const auto& pot = _data.config;
    if (!pot) return nullptr;
    const auto& triggered = _d.fieldState ? _d.fieldState->triggeredItemRx().Value() : nullptr;
    const bool rotating = isTableRotating();
    // While a skipper is held this decides alone: even a finished pot loses its completed glow
    // unless it is the active, unlocked target on a still table, and then it shows the target
    // glow.
    if (IsBrewSkipper(triggered))
        return pot->isActiveRx().Value() && pot->isUnlocked() && !rotating ? &_spoonTargetGlowMaterial : nullptr;
    if (pot->isCompleted()) return &_completedGlowMaterial;
    // Order index 0 counts as a match; a negative value, or no orders service, means nothing is
    // prepared.
    const bool prepared = _d.ordersService && _d.ordersService->preparedMatchedOrderRx().Value() >= 0;
    // The prompt needs every condition at once: no item triggered, a still table, and a pot that
    // is unlocked, idle and active with a matching order prepared.
    if (triggered || rotating || !pot->isUnlocked() || pot->isBusy() || !pot->isActiveRx().Value() || !prepared) return nullptr;
    return &_brewPromptGlowMaterial;
}

void PotView::UpdateGlow() {
    if (!_potGlow) return;
    const auto* glow = ChooseGlow();
    _potGlow->setEnabled(glow != nullptr);
    // Assigned only when it differs, since this runs every frame.
    if (glow && _potGlow->sharedMaterialInstance() != *glow) _potGlow->setSharedMaterialInstance(*glow);
}

// Compares material pointers, not colours, so two glows given the same colour are still told
// apart. Empty when the glow is off or carries some other material.
std::string PotView::glowKind() const {
    if (!_potGlow || !_potGlow->enabled()) return {};
    const auto& m = _potGlow->sharedMaterialInstance();
    if (m == _brewPromptGlowMaterial) return "brewPrompt";
    if (m == _completedGlowMaterial) return "completed";
    if (m == _spoonTargetGlowMaterial) return "spoonTarget";
    return {};
}

bool PotView::isSkipShown() const { return IsShown(_skipTimer); }
bool PotView::isBoostShown() const { return IsShown(_boostTimer); }
bool PotView::isClaimShown() const { return IsShown(_claimButton); }

} // namespace Orchardy::Scripts::MergeScreen::Tools
