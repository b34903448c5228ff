#pragma once
#include "progress/collections/CategorySectionView.h"

#include "ui/tabs/ITabButtonViewData.h"
#include "ui/tabs/TabButtonViewBase.h"
#include "ui/tabs/TabPageViewBase.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class CanvasGroup;
class ScrollRect;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::Progress {

struct PageViewData {
    int pageId = 0;
    std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgressService;
    std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig;
    std::shared_ptr<Data::IStaticDataService> staticDataService;
    std::shared_ptr<Rewards::IGrantRewardService> grantRewardService;
};

// One tab of the book: a vertical list of its categories' sections, which
// scrolls to the first one with something to take.
//
// Template settings: "scrollRect" (node path), "categorySectionViewPrefab" (template key).
class TabPageView : public Core::TabPageViewBase<PageViewData> {
public:
    explicit TabPageView(platform::scene::ComponentSettings& settings);

    using Core::TabPageViewBase<PageViewData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates) { _templates = std::move(templates); }

    // Makes the sections; they are set up by SetupSections.
    void Setup(const PageViewData& data) override;
    void SetupSections();
    task::Task<void> ScrollToFirstNotClaimed(float snapDuration);

    platform::ui::ScrollRect* scrollRect() const { return _scrollRect.get(); }
    const std::vector<std::pair<platform::scene::Ref<CategorySectionView>, CategorySectionViewData>>& sections() const {
        return _sections;
    }
    const std::vector<const MergeField::ICategoryState*>& categoryStates() const { return _categoryStates; }

protected:
    void Awake() override;

private:
    static task::Task<void> Scroll(platform::scene::Ref<TabPageView> page, float snapDuration);

    std::string _scrollRectPath, _categorySectionViewPrefab;
    platform::scene::Ref<platform::ui::ScrollRect> _scrollRect;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
    std::vector<std::pair<platform::scene::Ref<CategorySectionView>, CategorySectionViewData>> _sections;
    std::vector<const MergeField::ICategoryState*> _categoryStates;
};

struct TabButtonViewData : Core::ITabButtonViewData {
    std::string name;
    std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgressService;
    std::shared_ptr<Data::IStaticDataService> staticDataService;
};

// A tab of the book: its name in an active and an inactive look, and a
// marker while any of its categories has a reward to take.
//
// Template settings: "button", "activeLabel", "activeState", "inactiveLabel",
// "inactiveState", "redNotifier" (node paths).
class TabButtonView : public Core::TabButtonViewBase<TabButtonViewData> {
public:
    explicit TabButtonView(platform::scene::ComponentSettings& settings);

    void Setup(const TabButtonViewData& data) override;

    const std::vector<const MergeField::ICategoryState*>& categoryStates() const { return _categoryStates; }
    platform::scene::Node* redNotifier() const { return _redNotifier; }
    platform::ui::Text* activeLabel() const { return _activeLabel.get(); }
    platform::ui::CanvasGroup* activeState() const { return _activeState.get(); }
    platform::ui::CanvasGroup* inactiveState() const { return _inactiveState.get(); }

protected:
    void Awake() override;
    void OnStateChange(bool isActive) override;

private:
    std::string _activeLabelPath, _activeStatePath, _inactiveLabelPath, _inactiveStatePath, _redNotifierPath;
    platform::scene::Ref<platform::ui::Text> _activeLabel;
    platform::scene::Ref<platform::ui::CanvasGroup> _activeState;
    platform::scene::Ref<platform::ui::Text> _inactiveLabel;
    platform::scene::Ref<platform::ui::CanvasGroup> _inactiveState;
    platform::scene::Node* _redNotifier = nullptr;
    std::vector<const MergeField::ICategoryState*> _categoryStates;
};

} // namespace Orchardy::Scripts::Progress
