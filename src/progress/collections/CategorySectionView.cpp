/*
 * Shows one item category as a grid of slots with a progress bar and a reward for completing it.
 * Awake finds the template's parts, then Setup looks up the category state and builds the slots,
 * and the count of taken item rewards drives the bar. Each bar update ends in ShowRewardArea,
 * which picks the locked, claimable or complete look. A click in the claimable look starts
 * ClaimCategory, which collects the reward, flies the energy to its counter and scrolls the page
 * on. The _isClaiming flag keeps bar updates and further clicks out once a claim has begun.
 */
#include "progress/collections/CategorySectionView.h"

#include "progress/collections/ItemSlotView.h"
#include "progress/collections/ProgressCollectionsRules.h"
#include "progress/collections/TabPageView.h"

#include "analytics/messages/CollectionsCategoryRewardClaimAnalyticMessage.h"
#include "data/localization/LocalizationUtils.h"
#include "merge_field/discovery/ICategoryState.h"
#include "merge_field/discovery/IItemState.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "rewards/flights/FieldCollectablesAnimationConfig.h"
#include "rewards/grant/GrantRewardAnchorViewExtensions.h"
#include "rewards/records/ERewardType.h"
#include "rewards/service/IGrantRewardService.h"
#include "ui/animations/RtPunchTwiceAnimation.h"
#include "ui/collect/CollectCurrencyAnimator.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/scene/ViewTemplate.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace Orchardy::Scripts::Progress {

using platform::tween::Ease;

namespace {

// An empty path means the template leaves the part out, so it gives null instead of searching for
// a nameless node.
platform::scene::Node* NodeAt(platform::scene::Node& root, const std::string& path) {
    return path.empty() ? nullptr : root.Find(path);
}

void SetActive(platform::scene::Node* node, bool active) {
    if (node) node->SetActive(active);
}

// Width over height of a template's root rect; 1 when it has none.
float TemplateRatio(const platform::scene::ViewTemplate* view) {
    // The ratio is read from the template's settings, so no slot has to be instantiated to measure
    // it. A sizeDelta of [200, 250] gives 0.8.
    if (!view) return 1;
    for (const auto& component : view->root().components) {
        if (component.type != "RectTransform" || !component.settings) continue;
        const nlohmann::json& size = component.settings->value("sizeDelta", nlohmann::json::array());
        // The height must be above zero because it is the divisor. A rect with a malformed size is
        // passed over and the search goes on, ending in the default of 1.
        if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number() && size[1].get<float>() > 0)
            return size[0].get<float>() / size[1].get<float>();
    }
    return 1;
}

} // namespace

// Only paths and prefab keys are stored here; the nodes they point to are looked up in Awake.
CategorySectionView::CategorySectionView(platform::scene::ComponentSettings& settings)
    : _categoryNamePath(settings.GetString("categoryName", "")),
      _itemSlotContainerPath(settings.GetString("itemSlotContainer", "")),
      _progressBarPath(settings.GetString("categoryRewardProgressBar", "")),
      _rewardImagePath(settings.GetString("categoryRewardImage", "")),
      _rewardButtonPath(settings.GetString("categoryRewardButton", "")),
      _auraPath(settings.GetString("categoryRewardAuraVfx", "")),
      _tweenerPath(settings.GetString("categoryRewardImageTweener", "")),
      _checkmarkPath(settings.GetString("checkmarkImage", "")),
      _barGroupPath(settings.GetString("progressBarCanvasGroup", "")),
      _barBgPath(settings.GetString("progressBarBgImage", "")),
      _itemSlotViewPrefab(settings.GetString("itemSlotViewPrefab", "")),
      _itemSlotRewardedViewPrefab(settings.GetString("itemSlotRewardedViewPrefab", "")),
      _lastItemSlotViewPrefab(settings.GetString("lastItemSlotViewPrefab", "")),
      _lastItemSlotRewardedViewPrefab(settings.GetString("lastItemSlotRewardedViewPrefab", "")),
      _progressBarBgSpriteDisabled(settings.GetString("progressBarBgSpriteDisabled", "")),
      _spacing(settings.GetVector2("spacing", {0, 0})) {}

CategorySectionView::~CategorySectionView() = default;

void CategorySectionView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    _broker = resolver.Resolve<rx::MessageBroker>();
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.TryResolve<platform::scene::TemplateRegistry>());
}

// All paths are relative to this section's node. Every later use tests its part for null, so a
// template may lack a part and lose just that piece of the look.
void CategorySectionView::Awake() {
    InnerView::Awake();
    _categoryName = platform::scene::FindComponentAt<platform::ui::Text>(node(), _categoryNamePath);
    _itemSlotContainer = NodeAt(node(), _itemSlotContainerPath);
    _progressBar = platform::scene::FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
    _rewardImage = platform::scene::FindComponentAt<platform::ui::Image>(node(), _rewardImagePath);
    _rewardButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _rewardButtonPath);
    _aura = NodeAt(node(), _auraPath);
    _rewardImageTweener = platform::scene::FindComponentAt<Core::RtPunchTwiceAnimation>(node(), _tweenerPath);
    _checkmark = NodeAt(node(), _checkmarkPath);
    _barGroup = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(node(), _barGroupPath);
    _barBg = platform::scene::FindComponentAt<platform::ui::Image>(node(), _barBgPath);
}

// The reward jump loops without end and the flights may still be under way, so both are stopped
// before the base tears the section down.
void CategorySectionView::OnDestroy() {
    _rewardJump.Kill();
    if (_currencyAnimator) _currencyAnimator->CancelAndDisposeAnimations();
    InnerView::OnDestroy();
}

void CategorySectionView::Setup(const CategorySectionViewData& data) {
    InnerView::Setup(data);
    // The section's own name ("category.PlantItem"); a category the table has no name for shows its id spelled out.
    if (auto* name = _categoryName.get())
        name->setText(Core::LocalizationUtils::GetLocalizedStringOr(std::string(kCategoryNameKeyPrefix) + data.categoryId,
                                                                    ProgressCollectionsRules::DisplayName(data.categoryId)));
    // A missing service and an unknown category both end as null here. The section then keeps its
    // name but gets no slots, bar or reward.
    _categoryState = data.itemProgressService ? data.itemProgressService->FindCategoryState(data.categoryId) : nullptr;
    if (!_categoryState) {
        platform::Log::Error("[CategorySectionView] no item category '{}'", data.categoryId);
        return;
    }
    // This count is both the number of slots to lay out and the goal of the progress bar.
    _itemsCount = ProgressCollectionsRules::LevelCount(*_categoryState);
    LayOutSlots();
    if (data.mergeFieldConfig && data.tabPageView) {
        _collectablesConfig = std::make_unique<Rewards::FieldCollectablesAnimationConfig>(*data.mergeFieldConfig);
        _currencyAnimator = std::make_unique<UI::CollectCurrencyAnimator<platform::ui::Image>>(
            *_collectablesConfig, &data.tabPageView->node(), _random);
    }
}

void CategorySectionView::LayOutSlots() {
    // Setup may run again on the same section, so the slots of the previous run are destroyed
    // first. A slot that has already gone reads as null from its reference and is skipped.
    for (const auto& slot : _slots)
        if (ItemSlotView* made = slot.get()) platform::scene::Object::Destroy(&made->node());
    _slots.clear();
    auto* container = _itemSlotContainer ? _itemSlotContainer->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!container || !_templates) {
        platform::Log::Error("[CategorySectionView] {}: no slot container or no templates", node().path());
        return;
    }
    // The plain slot's ratio sizes the whole grid, so the rewarded and last variants get the same
    // cells whatever their own templates measure.
    const float ratio = TemplateRatio(_templates->Get(_itemSlotViewPrefab).get());
    const float width = container->rect().width;
    const CategorySlotLayout layout = CategorySlotLayout::For(width, _spacing, ratio, _itemsCount);
    int taken = 0;
    // Levels count from 1 while the layout's positions count from 0, so level 1 takes
    // positions[0].
    for (int level = 1; level <= _itemsCount; ++level) {
        const MergeField::IItemState* item = _categoryState->Item(level);
        const bool last = level == _itemsCount;
        // The prefab depends on two questions: is a reward waiting, and is this the last level?
        // With 8 levels, level 8 with a waiting reward gets the last rewarded prefab, and level 3
        // without one gets the plain prefab. A level with no item state counts as having no
        // reward.
        const bool rewarded = item && item->isRewardAvailable();
        const std::string& key = rewarded ? (last ? _lastItemSlotRewardedViewPrefab : _itemSlotRewardedViewPrefab)
                                          : (last ? _lastItemSlotViewPrefab : _itemSlotViewPrefab);
        platform::scene::Node* made = _templates->Instantiate(key, *_itemSlotContainer);
        auto* slot = made ? made->GetComponent<ItemSlotView>() : nullptr;
        // A prefab without an ItemSlotView is removed again and its level skipped. The other slots
        // don't move up, since positions go by level, so the cell stays empty.
        if (!slot) {
            platform::Log::Error("[CategorySectionView] '{}' is no item slot", key);
            if (made) platform::scene::Object::Destroy(made);
            continue;
        }
        made->setName(fmt::format("ItemSlot_{0}", level));
        if (auto* rect = made->GetComponent<platform::ui::RectTransform>()) {
            // Anchors and pivot all sit at the top left corner, which makes the layout's position
            // an offset from the container's corner to the slot's corner.
            rect->setAnchorMin({0, 1});
            rect->setAnchorMax({0, 1});
            rect->setPivot({0, 1});
            rect->setAnchoredPosition(layout.positions[static_cast<size_t>(level - 1)]);
            rect->setSizeDelta({layout.slotWidth, layout.slotHeight});
        }
        ItemSlotViewData slotData;
        // Item ids are the category id followed by the level, so level 3 of "PlantItem" is
        // "PlantItem3".
        slotData.itemId = fmt::format("{0}{1}", _data->categoryId, level);
        slotData.itemState = item;
        slotData.itemProgressService = _data->itemProgressService;
        slotData.mergeFieldConfig = _data->mergeFieldConfig;
        slotData.grantRewardService = _data->grantRewardService;
        // The callback holds a reference that turns null with the page, not a raw pointer, so a
        // reward collected after the page has gone scrolls nothing.
        platform::scene::Ref<TabPageView> page = _data->tabPageView;
        slotData.onRewardCollected = [page] {
            if (TabPageView* open = page.get()) Core::DebugExtension::ForgetWithReport(open->ScrollToFirstNotClaimed(0.3f));
        };
        slotData.rewardAnimationParent = _data->tabPageView ? &_data->tabPageView->node() : nullptr;
        slotData.counterMode = EItemSlotCounterMode::None;
        slot->Setup(slotData);
        _slots.emplace_back(slot);
        if (item && item->isRewardTaken()) ++taken;
    }
    // The bar is set up only after the loop, when the count of taken rewards is complete.
    SetupProgressBar(taken);
    container->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Horizontal, width);
    container->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical, layout.containerHeight);
    // The section becomes as tall as its direct children together, so this sum must follow the
    // container's resize above. Children of 80 and 420 make it 500; no gaps are added, and
    // inactive children count too.
    float height = 0;
    for (size_t i = 0; i < node().childCount(); ++i) {
        platform::scene::Node* child = node().GetChild(i);
        if (auto* rect = child ? child->GetComponent<platform::ui::RectTransform>() : nullptr) height += rect->rect().height;
    }
    if (auto* own = node().GetComponent<platform::ui::RectTransform>()) {
        own->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Horizontal, width);
        own->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical, height);
    }
}

void CategorySectionView::SetupProgressBar(int takenCount) {
    // The opening state is shown at once, without the filling animation, which is kept for changes
    // made while the section is open.
    Core::DebugExtension::ForgetWithReport(UpdateProgressBar(takenCount, false));
    // With every item reward taken the count has nowhere further to go, so no subscription is
    // made.
    if (takenCount >= _itemsCount) return;
    std::vector<rx::Observable<bool>> flags;
    for (const MergeField::IItemState* item : _categoryState->itemStates())
        if (item) flags.push_back(item->isUnlockRewardTakenRx().AsObservable());
    const MergeField::ICategoryState* category = _categoryState;
    // The flags serve only as a signal that something changed; the number itself is counted afresh
    // from the category. Each flag gives its current value on subscribing, so with three items and
    // one taken the counts are 1, 1, 1. DistinctUntilChanged makes that a single 1, and Skip drops
    // it because the bar already shows it. The next reward taken gives 2 and animates the bar.
    rx::Observable<bool>::Merge(std::move(flags))
        .Select([category](const bool&) { return ProgressCollectionsRules::TakenCount(*category); })
        .DistinctUntilChanged()
        .Skip(1)
        .Subscribe([this](const int& count) { Core::DebugExtension::ForgetWithReport(UpdateProgressBar(count, true)); })
        .AddTo(collector());
}

task::Task<void> CategorySectionView::UpdateProgressBar(int takenCount, bool animated) {
    Core::ProgressBar* bar = _progressBar.get();
    if (bar) {
        bar->Setup(takenCount, _itemsCount);
        if (!animated) {
            bar->SetShownValue(static_cast<float>(takenCount));
        } else {
            // The token is copied to a local before the wait, so it can be tested afterwards even
            // if the section was destroyed meanwhile. It is tested ahead of destroyed(), which
            // reads the section itself.
            const task::CancellationToken lifetime = lifetimeToken();
            auto play = bar->PlayProgress(false, true, 1.0f, lifetime);
            co_await play;
            if (lifetime.IsCancellationRequested() || destroyed()) co_return;
        }
    }
    // Reached after the bar has finished filling, so the reward doesn't light up ahead of the
    // progress that earns it. Without a bar it follows at once.
    ShowRewardArea(takenCount);
}

void CategorySectionView::ShowRewardArea(int takenCount) {
    // During a claim the look belongs to ClaimCategory, and a bar update that ends late must not
    // bring the claimable look back.
    if (!_categoryState || _isClaiming) return;
    // With 7 of 8 taken the reward stays locked: no aura, no checkmark, and a button that takes no
    // clicks. At 8 of 8 the checks below decide between complete and claimable.
    if (takenCount < _itemsCount) {
        SetActive(_aura, false);
        SetActive(_checkmark, false);
        if (auto* button = _rewardButton.get()) button->setInteractable(false);
        if (auto* tweener = _rewardImageTweener.get()) {
            tweener->Stop();
            tweener->setEnabled(false);
        }
        _rewardJump.Kill(true);
        return;
    }
    // This flag belongs to the category's own reward, not to an item's, so a reward claimed
    // earlier opens straight in the complete look.
    if (_categoryState->isUnlockRewardTakenRx().Value()) {
        ShowCompleteLook();
        return;
    }
    SetActive(_checkmark, false);
    SetActive(_aura, true);
    if (auto* tweener = _rewardImageTweener.get()) {
        tweener->setEnabled(true);
        tweener->Play();
    }
    platform::ui::Button* button = _rewardButton.get();
    // Without a button the aura and the punching image still show, but there is nothing to jump or
    // to claim with.
    if (!button) return;
    button->setInteractable(true);
    _rewardJump = RewardJump(button->node());
    button->OnClickAsObservable()
        .First()
        .Subscribe([this](const rx::Unit&) {
            // First ends this subscription after one click, but another Setup can add a second
            // one. The flag is therefore raised before the claim starts, so that a further click
            // finds it set and does nothing.
            if (!_data || _isClaiming) return;
            _isClaiming = true;
            // The data is passed as a copy, because the claim may go on after the section and its
            // _data have gone.
            Core::DebugExtension::ForgetWithReport(ClaimCategory(this, *_data));
        })
        .AddTo(collector());
}

// Used both for a category claimed earlier and right after a claim, so it undoes whatever the
// claimable look switched on.
void CategorySectionView::ShowCompleteLook() {
    SetActive(_aura, false);
    _rewardJump.Kill(true);
    if (auto* tweener = _rewardImageTweener.get()) {
        tweener->Stop();
        tweener->setEnabled(false);
    }
    if (auto* button = _rewardButton.get()) button->node().SetActive(false);
    SetActive(_checkmark, true);
    if (auto* background = _barBg.get()) {
        const auto* ui = platform::ui::UiSystem::Current();
        const auto* sprites = ui ? ui->sprites() : nullptr;
        // If the sprite can't be found the bar keeps its present background, and only the fading
        // below marks it as done.
        if (const platform::render::Sprite* sprite = sprites ? sprites->FindSprite(_progressBarBgSpriteDisabled) : nullptr)
            background->setSprite(sprite);
    }
    if (auto* group = _barGroup.get()) group->alpha = 0.5f;
}

// Static: the section may go while the energy flies.
task::Task<void> CategorySectionView::ClaimCategory(platform::scene::Ref<CategorySectionView> section,
                                                    CategorySectionViewData data) {
    // The raw pointer is used only up to the wait for the flight. After that the code goes by the
    // token, the section reference and the copied data.
    CategorySectionView* self = section.get();
    if (!self || !data.itemProgressService) co_return;
    MergeField::ItemProgressServiceFacade::IterationCallback onAdded;
    // The reward is collected before any animation, so closing the window during the flight
    // doesn't stop the collection. The callback goes in empty and, if set by the call, is told the
    // amounts as they are shown.
    const int32_t amount = data.itemProgressService->CollectRewardForCategory(data.categoryId, onAdded);
    self->ShowCompleteLook();
    if (self->_broker)
        self->_broker->Publish(Analytics::AnalyticMessages::Global::CollectionsCategoryRewardClaimAnalyticMessage(data.categoryId));
    self->PlaySound("EnergyCollectClip");
    Rewards::IGrantRewardAnchor* anchor =
        data.grantRewardService ? data.grantRewardService->GetAnchorForReward(Rewards::ERewardType::EnergyCurrency) : nullptr;
    UI::ICurrencyView* counter = anchor ? Rewards::GrantRewardAnchorViewExtensions::FindCurrencyViewComponent(anchor) : nullptr;
    const task::CancellationToken lifetime = self->lifetimeToken();
    if (!counter) {
        platform::Log::Warning("No ICurrencyView found for anchor {}. No animation.", "EnergyCurrency");
        // With no counter to fly to, the whole amount is reported in one call instead of step by
        // step.
        if (onAdded) onAdded(amount);
    } else if (self->_currencyAnimator && amount > 0) {
        const MergeField::ItemConfig* energy = data.mergeFieldConfig ? data.mergeFieldConfig->TryGetItemConfig("EnergyCurrency1") : nullptr;
        const auto* ui = platform::ui::UiSystem::Current();
        const platform::render::Sprite* sprite = energy && ui && ui->sprites() ? ui->sprites()->FindSprite(energy->sprite) : nullptr;
        // The icons start from the centre of the reward image, or of the whole section when the
        // template has no such image.
        platform::scene::Node* from = self->_rewardImage ? &self->_rewardImage->node() : &self->node();
        auto flight = self->_currencyAnimator->PlayFlyingCurrency(
            CentreOfWorldRect(*from), counter, amount, [sprite](platform::ui::Image* icon) { icon->setSprite(sprite); }, 2.0f,
            1.5f, 1.0f, [onAdded](int step) { if (onAdded) onAdded(step); }, lifetime);
        co_await flight;
    }
    // Scrolling on makes sense only while the section is still there, so a cancelled lifetime or a
    // section gone during the flight ends the claim here.
    if (lifetime.IsCancellationRequested() || !section.get() || !data.tabPageView) co_return;
    Core::DebugExtension::ForgetWithReport(data.tabPageView->ScrollToFirstNotClaimed(0.3f));
}

platform::tween::Tween CategorySectionView::RewardJump(platform::scene::Node& target) {
    auto* tweens = platform::tween::TweenManager::For();
    // Tweens already running on the button are ended before its height is read. That height is
    // where the jump lands, and one read in mid-air would leave the button resting too high.
    if (tweens) tweens->KillTweensOf(&target, true);
    const float y = target.localPosition().y;
    platform::tween::Sequence move = platform::tween::Sequence::Create(tweens);
    // Half a second up and half a second down: a button at 100 rises to 120 and bounces back to
    // 100.
    move.Append(platform::tween::DOLocalMoveY(&target, y + 20, 0.5f).SetEase(Ease::OutCirc))
        .Append(platform::tween::DOLocalMoveY(&target, y, 0.5f).SetEase(Ease::OutBounce));
    platform::tween::Sequence jump = platform::tween::Sequence::Create(tweens);
    // The punch is joined to the move and lasts the same 1 second. With the 2 second pause after
    // it, the button jumps once every 3 seconds.
    jump.Append(move)
        .Join(platform::tween::DOPunchScale(&target, {0.1f, 0.1f, 0.1f}, 1.0f, 1, 1).SetEase(Ease::InOutBack, 20))
        .AppendInterval(2);
    // A loop count of -1 repeats without end, so the sequence is linked to the button's node and
    // ends with it.
    jump.SetLoops(-1).SetLink(&target);
    return jump;
}

} // namespace Orchardy::Scripts::Progress
