/*
 * Builds a tab's page of category sections and drives the tab's button. A page is filled in two
 * steps: Setup creates the section nodes and keeps their data, then SetupSections, called once the
 * layout is current, sizes and fills them. Scrolling waits a frame, looks for the first category
 * with a reward and glides the content there. The button looks up the same table entry by its tab
 * index and shows its marker from the combined reward stream of those categories.
 */
#include "progress/collections/TabPageView.h"

#include "progress/collections/ProgressCollectionsRules.h"
#include "progress/tables/ProgressCollectionsRepository.h"

#include "data/static_data/IStaticDataService.h"
#include "merge_field/discovery/ICategoryState.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Waits.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace Orchardy::Scripts::Progress {

namespace {

// Gives null for missing data and for an index outside the table, so callers need a single check.
// The result points into the table's own list and is used at once, not kept.
const TabConfigData* TabOf(const Data::IStaticDataService* data, int index) {
    if (!data || index < 0) return nullptr;
    const auto& tabs = data->progressCollectionsConfig().configs();
    return static_cast<size_t>(index) < tabs.size() ? &tabs[static_cast<size_t>(index)] : nullptr;
}

} // namespace

TabPageView::TabPageView(platform::scene::ComponentSettings& settings)
    : _scrollRectPath(settings.GetString("scrollRect", "")),
      _categorySectionViewPrefab(settings.GetString("categorySectionViewPrefab", "")) {}

void TabPageView::Construct(di::Resolver& resolver) {
    TabPageViewBase::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void TabPageView::Awake() {
    TabPageViewBase::Awake();
    _scrollRect = platform::scene::FindComponentAt<platform::ui::ScrollRect>(node(), _scrollRectPath);
}

void TabPageView::Setup(const PageViewData& data) {
    TabPageViewBase::Setup(data);
    // Setup may run again on the same page. The old nodes are reached through `_sections`, so they
    // must be destroyed before the list is cleared.
    for (const auto& [section, sectionData] : _sections)
        if (CategorySectionView* made = section.get()) platform::scene::Object::Destroy(&made->node());
    // Cleared before the checks below, so a setup that fails leaves an empty page and not
    // references to destroyed sections.
    _sections.clear();
    _categoryStates.clear();
    const TabConfigData* tab = TabOf(data.staticDataService.get(), data.pageId);
    platform::ui::ScrollRect* scroll = _scrollRect.get();
    platform::ui::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!tab || !data.itemProgressService || !content || !_templates) {
        platform::Log::Error("[TabPageView] {}: no tab {}, item progress, scroll content or templates", node().path(), data.pageId);
        return;
    }
    for (const std::string& id : tab->categories) {
        const MergeField::ICategoryState* state = data.itemProgressService->FindCategoryState(id);
        if (!state) {
            platform::Log::Error("[ProgressCollections] tab '{}': no item category '{}' on the field; left out", tab->tabName, id);
            continue;
        }
        _categoryStates.push_back(state);
        platform::scene::Node* made = _templates->Instantiate(_categorySectionViewPrefab, content->node());
        auto* section = made ? made->GetComponent<CategorySectionView>() : nullptr;
        if (!section) {
            platform::Log::Error("[TabPageView] '{}' is no category section", _categorySectionViewPrefab);
            // Instantiate may have made a node that lacks the component; it is already under the
            // content and would stay there as a stray entry.
            if (made) platform::scene::Object::Destroy(made);
            continue;
        }
        made->setName("CategorySection_" + id);
        // The data waits here until SetupSections, as the section can't be filled before the
        // layout is known. It carries a plain pointer to this page.
        _sections.emplace_back(section, CategorySectionViewData{id, data.itemProgressService, data.mergeFieldConfig, this,
                                                                data.grantRewardService});
    }
}

void TabPageView::SetupSections() {
    platform::ui::ScrollRect* scroll = _scrollRect.get();
    platform::ui::RectTransform* content = scroll ? scroll->content() : nullptr;
    // Read once before the loop, so resizing one section can't change the size the next one gets.
    // Without content it is zero.
    const platform::Vector2 size = content ? platform::Vector2{content->rect().width, content->rect().height} : platform::Vector2{};
    for (const auto& [section, sectionData] : _sections) {
        CategorySectionView* view = section.get();
        if (!view) continue;
        if (auto* rect = view->node().GetComponent<platform::ui::RectTransform>()) {
            rect->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Horizontal, size.x);
            rect->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical, size.y);
        }
        // Follows the resizing, so the section already has the content's width when it is filled.
        view->Setup(sectionData);
    }
}

// `this` becomes a Ref, which Scroll holds by value across its waits and can ask whether the page
// still exists.
task::Task<void> TabPageView::ScrollToFirstNotClaimed(float snapDuration) { return Scroll(this, snapDuration); }

// Static: the page may be gone after the frame's wait.
task::Task<void> TabPageView::Scroll(platform::scene::Ref<TabPageView> page, float snapDuration) {
    auto wait = task::NextFrame();
    co_await wait;
    TabPageView* self = page.get();
    if (!self || self->destroyed()) co_return;
    // Sizes and positions are read after the wait, so they include layout work done in the
    // meantime.
    platform::ui::ScrollRect* scroll = self->_scrollRect.get();
    platform::ui::RectTransform* content = scroll ? scroll->content() : nullptr;
    platform::ui::RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
    // Also covers a missing scroll rect, since content is null then too; `scroll` can be used
    // without a check from here on.
    if (!content) co_return;
    for (size_t i = 0; i < self->_categoryStates.size() && i < self->_sections.size(); ++i) {
        // If no category has a reward, the loop runs out and the content stays where it is.
        if (!self->_categoryStates[i]->isAnyRewardAvailableRx().Value()) continue;
        CategorySectionView* section = self->_sections[i].first.get();
        auto* rect = section ? section->node().GetComponent<platform::ui::RectTransform>() : nullptr;
        if (!rect) co_return;
        // Without a viewport, the scroll rect's own height stands in for it.
        const float v = viewport ? viewport->rect().height : scroll->node().GetComponent<platform::ui::RectTransform>()->rect().height;
        const float target = CollectionsScrollTarget(rect->rect().height, rect->anchoredPosition().y, v, content->rect().height);
        const platform::Vector2 current = content->anchoredPosition();
        platform::Log::Info("Content position: {0}, Target position: {1}", fmt::format("({}, {})", current.x, current.y),
                            fmt::format("({}, {})", current.x, target));
        // Less than one unit away counts as arrived: from 399.5 to 400 no tween is started.
        if (std::abs(current.y - target) < 1) co_return;
        // Leftover scroll velocity would otherwise pull against the tween.
        scroll->StopMovement();
        // The link ties the tween to the page's node, and the lifetime token ends the wait when
        // the page goes. `self` is not touched after that wait, as it may be gone by then.
        auto tween = platform::tween::DOAnchorPos(content, {current.x, target}, snapDuration).SetLink(&self->node());
        auto moved = platform::tween::AsTask(tween, self->lifetimeToken());
        try {
            co_await moved;
        } catch (const task::OperationCanceledException&) {
            // The page closed mid-glide.
        }
        // Ends the search at the first match; going on would glide to later sections as well.
        co_return;
    }
}

TabButtonView::TabButtonView(platform::scene::ComponentSettings& settings)
    : TabButtonViewBase(settings),
      _activeLabelPath(settings.GetString("activeLabel", "")),
      _activeStatePath(settings.GetString("activeState", "")),
      _inactiveLabelPath(settings.GetString("inactiveLabel", "")),
      _inactiveStatePath(settings.GetString("inactiveState", "")),
      _redNotifierPath(settings.GetString("redNotifier", "")) {}

void TabButtonView::Awake() {
    TabButtonViewBase::Awake();
    _activeLabel = platform::scene::FindComponentAt<platform::ui::Text>(node(), _activeLabelPath);
    _activeState = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(node(), _activeStatePath);
    _inactiveLabel = platform::scene::FindComponentAt<platform::ui::Text>(node(), _inactiveLabelPath);
    _inactiveState = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(node(), _inactiveStatePath);
    _redNotifier = _redNotifierPath.empty() ? nullptr : node().Find(_redNotifierPath);
}

void TabButtonView::Setup(const TabButtonViewData& data) {
    TabButtonViewBase::Setup(data);
    if (auto* label = _activeLabel.get()) label->setText(data.name);
    if (auto* label = _inactiveLabel.get()) label->setText(data.name);
    // Stays empty when the tab or the progress is missing. The reward stream then yields false and
    // the marker stays hidden.
    _categoryStates.clear();
    const TabConfigData* tab = TabOf(data.staticDataService.get(), data.tabIndex);
    if (tab && data.itemProgressService)
        _categoryStates = ProgressCollectionsRules::StatesOf(tab->categories, *data.itemProgressService, "tab '" + tab->tabName + "'");
    // Keeps a marker left on by the template or an earlier setup from showing before the stream's
    // first value.
    if (_redNotifier) _redNotifier->SetActive(false);
    ProgressCollectionsRules::AnyRewardAvailableRx(_categoryStates)
        .Subscribe([this](const bool& any) {
            if (_redNotifier) _redNotifier->SetActive(any);
        })
        .AddTo(collector());
}

void TabButtonView::OnStateChange(bool isActive) {
    // Switches a look by its canvas group and leaves the node active. Alpha alone would not do: an
    // invisible group that still blocks raycasts could take the clicks meant for the visible one.
    const auto look = [](platform::ui::CanvasGroup* group, bool on) {
        if (!group) return;
        group->alpha = on ? 1.0f : 0.0f;
        group->interactable = on;
        group->blocksRaycasts = on;
    };
    // The two looks get opposite values, so one shows at a time. A look missing from the template
    // is passed over.
    look(_activeState.get(), isActive);
    look(_inactiveState.get(), !isActive);
}

} // namespace Orchardy::Scripts::Progress
