#pragma once
#include "progress/collections/ProgressCollectionsWindowData.h"
#include "progress/collections/TabPageView.h"

#include "ui/tabs/WindowWithTabs.h"

#include "platform/scene/Ref.h"

#include <memory>

namespace Orchardy::Scripts::UI {
class CurrencyEnergyView;
class CurrencyGemView;
} // namespace Orchardy::Scripts::UI

namespace Orchardy::Scripts::Progress {

// The collection book: a tab per tab of "progressCollectionsConfig", each a
// page of category sections; the energy and gem counters the rewards fly to
// sit in the window. Every page is built when the window opens, tab 0 shown.
// A template with more tabs or pages than the table has sets up only as
// many as the table has and reports the rest.
//
// Template settings: those of WindowWithTabs, "currencyEnergyView",
// "currencyGemView" (node paths).
class ProgressCollectionsWindow
    : public Core::WindowWithTabs<ProgressCollectionsWindowData, TabPageView, TabButtonView> {
public:
    explicit ProgressCollectionsWindow(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgress,
                   std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig,
                   std::shared_ptr<Data::IStaticDataService> staticData,
                   std::shared_ptr<Rewards::IGrantRewardService> grantRewardService);

    void Setup(const ProgressCollectionsWindowData& data) override;
    task::Task<void> OnSetupDone() override;

    using WindowWithTabs::activeTabId;
    using WindowWithTabs::tabPages;
    using WindowWithTabs::tabs;

protected:
    void Awake() override;
    void SetupTabPages() override;
    void SetupTabPage(TabPageView& page, int index) override;
    void SetupTabButton(TabButtonView& tab, int index) override;
    void OnTabSelected(int id) override;

private:
    int TableTabCount() const;

    std::string _currencyEnergyViewPath, _currencyGemViewPath;
    platform::scene::Ref<UI::CurrencyEnergyView> _currencyEnergyView;
    platform::scene::Ref<UI::CurrencyGemView> _currencyGemView;
    std::shared_ptr<MergeField::ItemProgressServiceFacade> _itemProgress;
    std::shared_ptr<const MergeField::MergeFieldConfig> _mergeFieldConfig;
    std::shared_ptr<Data::IStaticDataService> _staticData;
    std::shared_ptr<Rewards::IGrantRewardService> _grantRewardService;
};

} // namespace Orchardy::Scripts::Progress
