/*
 * Fills the collection book from the tab table and the discovery progress. Construct stores the
 * services, Awake finds the two counters, and Setup then builds the pages, hides what the table
 * has no tab for and sets up the tab buttons. The table's tab count bounds each of these steps,
 * whatever the template holds. Once setup is done, and again on each tab selection, the page
 * concerned is asked to scroll to something claimable.
 */
#include "progress/collections/ProgressCollectionsWindow.h"

#include "progress/tables/ProgressCollectionsRepository.h"

#include "data/static_data/IStaticDataService.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "rewards/service/IGrantRewardService.h"
#include "ui/hud/CurrencyEnergyView.h"
#include "ui/hud/CurrencyGemView.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::Progress {

ProgressCollectionsWindow::ProgressCollectionsWindow(platform::scene::ComponentSettings& settings)
    : WindowWithTabs(settings),
      _currencyEnergyViewPath(settings.GetString("currencyEnergyView", "")),
      _currencyGemViewPath(settings.GetString("currencyGemView", "")) {}

void ProgressCollectionsWindow::Construct(di::Resolver& resolver) {
    WindowWithTabs::Construct(resolver);
    // Optional here: the field's content (no content system); the tables (no resources folder); progress and its grants
    // (they need the tables and the window inputs).
    Construct(resolver.TryResolve<MergeField::ItemProgressServiceFacade>(), resolver.TryResolve<MergeField::MergeFieldConfig>(),
              resolver.TryResolve<Data::IStaticDataService>(), resolver.TryResolve<Rewards::IGrantRewardService>());
}

// Each service may arrive null. Setup stops without item progress or static data, while the field
// configuration and the reward service are passed on to the pages unchecked.
void ProgressCollectionsWindow::Construct(std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgress,
                                          std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig,
                                          std::shared_ptr<Data::IStaticDataService> staticData,
                                          std::shared_ptr<Rewards::IGrantRewardService> grantRewardService) {
    _itemProgress = std::move(itemProgress);
    _mergeFieldConfig = std::move(mergeFieldConfig);
    _staticData = std::move(staticData);
    _grantRewardService = std::move(grantRewardService);
}

void ProgressCollectionsWindow::Awake() {
    WindowWithTabs::Awake();
    // An empty path or a missing node leaves the counter null, and Setup then passes over it.
    platform::scene::Node* energy = _currencyEnergyViewPath.empty() ? nullptr : node().Find(_currencyEnergyViewPath);
    _currencyEnergyView = energy ? energy->GetComponent<UI::CurrencyEnergyView>() : nullptr;
    platform::scene::Node* gems = _currencyGemViewPath.empty() ? nullptr : node().Find(_currencyGemViewPath);
    _currencyGemView = gems ? gems->GetComponent<UI::CurrencyGemView>() : nullptr;
}

int ProgressCollectionsWindow::TableTabCount() const {
    // Zero without static data, so an index checked against this count also proves that
    // `_staticData` can be dereferenced.
    return _staticData ? static_cast<int>(_staticData->progressCollectionsConfig().configs().size()) : 0;
}

void ProgressCollectionsWindow::Setup(const ProgressCollectionsWindowData& data) {
    WindowWithTabs::Setup(data);
    if (!_itemProgress || !_staticData) {
        platform::Log::Error("[ProgressCollectionsWindow] the item progress or static data is not bound");
        return;
    }
    const int table = TableTabCount();
    // A mismatch is reported but does not stop the setup. With 5 template tabs and 3 in the table,
    // indexes 0 to 2 are filled and 3 and 4 are hidden below.
    if (static_cast<int>(tabs().size()) != table || static_cast<int>(tabPages().size()) != table)
        platform::Log::Error("[ProgressCollectionsWindow] the template has {} tabs and {} pages, the table {} tabs",
                             tabs().size(), tabPages().size(), table);
    if (auto* energy = _currencyEnergyView.get()) energy->Setup();
    if (auto* gems = _currencyGemView.get()) gems->Setup();
    SetupTabPages();
    // Only tabs the table has, so a switch never reaches a page without one.
    for (size_t i = static_cast<size_t>(std::max(table, 0)); i < tabs().size(); ++i)
        if (TabButtonView* extra = tabs()[i].get()) extra->node().SetActive(false);
    for (size_t i = static_cast<size_t>(std::max(table, 0)); i < tabPages().size(); ++i)
        if (TabPageView* extra = tabPages()[i].get()) extra->node().SetActive(false);
    // Index 0 needs both a tab in the table and a page in the template; without either, no tab is
    // opened.
    if (table > 0 && !tabPages().empty()) SetupTabButtons(0);
    // Comes last, so the rebuild takes in the new sections and the tabs and pages hidden above.
    if (auto* rect = node().GetComponent<platform::ui::RectTransform>())
        platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void ProgressCollectionsWindow::SetupTabPages() {
    const int table = TableTabCount();
    const auto& pages = tabPages();
    for (size_t i = 0; i < pages.size() && static_cast<int>(i) < table; ++i)
        if (TabPageView* page = pages[i].get()) SetupTabPage(*page, static_cast<int>(i));
    // SetupSections measures the scroll content, so the layout has to be brought up to date after
    // all sections exist and before any is filled. Joining the two loops would let it read sizes
    // from before this update.
    if (auto* ui = platform::ui::UiSystem::Current()) ui->UpdateLayout();
    for (size_t i = 0; i < pages.size() && static_cast<int>(i) < table; ++i)
        if (TabPageView* page = pages[i].get()) page->SetupSections();
}

void ProgressCollectionsWindow::SetupTabPage(TabPageView& page, int index) {
    // Filled by position, so the values must follow the field order of PageViewData.
    page.Setup(PageViewData{index, _itemProgress, _mergeFieldConfig, _staticData, _grantRewardService});
}

void ProgressCollectionsWindow::SetupTabButton(TabButtonView& tab, int index) {
    // The template may have more tabs than the table; such an index would run past the end of
    // configs() below.
    if (index >= TableTabCount()) return;
    TabButtonViewData data;
    data.tabIndex = index;
    data.name = _staticData->progressCollectionsConfig().configs()[static_cast<size_t>(index)].tabName;
    data.itemProgressService = _itemProgress;
    data.staticDataService = _staticData;
    tab.Setup(data);
}

task::Task<void> ProgressCollectionsWindow::OnSetupDone() {
    co_await WindowWithTabs::OnSetupDone();
    const auto& pages = tabPages();
    // A negative id turns into a huge size_t here and fails the bound check below, so no separate
    // test is needed.
    const size_t active = static_cast<size_t>(activeTabId());
    // Started without being awaited, so this task ends while the page may still be gliding.
    // Failures go to ForgetWithReport instead of the caller.
    if (active < pages.size())
        if (TabPageView* page = pages[active].get()) Core::DebugExtension::ForgetWithReport(page->ScrollToFirstNotClaimed(0.3f));
}

void ProgressCollectionsWindow::OnTabSelected(int id) {
    const auto& pages = tabPages();
    // The sign is tested first, so the casts below see only ids of zero or more.
    if (id < 0 || static_cast<size_t>(id) >= pages.size()) return;
    if (TabPageView* page = pages[static_cast<size_t>(id)].get())
        Core::DebugExtension::ForgetWithReport(page->ScrollToFirstNotClaimed(0.3f));
}

} // namespace Orchardy::Scripts::Progress
