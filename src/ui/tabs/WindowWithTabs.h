#pragma once
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {

// A window of pages behind a row of tab buttons; page i belongs to the tab
// whose id is i, and exactly one page shows at a time. A derived window's
// Setup calls SetupTabPages() and then SetupTabButtons(activeTabId).
// Template settings: "tabs" and "tabPages" (arrays of node paths, in order),
// plus those of WindowWithCloseButton.
template <class TData, class TPageView, class TButtonView>
class WindowWithTabs : public WindowWithCloseButton<TData> {
public:
    explicit WindowWithTabs(platform::scene::ComponentSettings& settings)
        : WindowWithCloseButton<TData>(settings),
          tabPaths_(ReadPaths(settings, "tabs")),
          pagePaths_(ReadPaths(settings, "tabPages")) {}

    int activeTabId() const { return _activeTabId; }

protected:
    virtual void SetupTabPages() {
        for (size_t i = 0; i < _tabPages.size(); ++i)
            if (TPageView* page = _tabPages[i].get()) SetupTabPage(*page, static_cast<int>(i));
    }
    virtual void SetupTabPage(TPageView& page, int index) = 0;
    virtual void SetupTabButton(TButtonView& tab, int index) = 0;
    // After a click has switched the tab (not for the first switch).
    virtual void OnTabSelected(int /*id*/) {}

    void SetupTabButtons(int activeTabId = 0) {
        for (size_t i = 0; i < _tabs.size(); ++i) {
            TButtonView* tab = _tabs[i].get();
            if (!tab) continue;
            SetupTabButton(*tab, static_cast<int>(i));
            tab->onSelect()
                .Subscribe([this](int id) {
                    SwitchTabTo(id);
                    OnTabSelected(id);
                })
                .AddTo(this->collector());
        }
        _activeTabId = activeTabId;
        SwitchTabTo(activeTabId);
    }

    // Throws std::out_of_range (after hiding every page) for an id that is
    // not a page index: tab ids must be the buttons' page indexes.
    void SwitchTabTo(int id) {
        _activeTabId = id;
        for (const auto& tab : _tabs)
            if (TButtonView* button = tab.get()) button->SwitchState(id);
        for (const auto& page : _tabPages)
            if (TPageView* view = page.get()) view->node().SetActive(false);
        if (id < 0 || static_cast<size_t>(id) >= _tabPages.size())
            throw std::out_of_range("tab id " + std::to_string(id) + " has no page");
        TPageView* page = _tabPages[static_cast<size_t>(id)].get();
        if (!page) return;
        page->node().SetActive(true);
        page->OnShow();
    }

    const std::vector<platform::scene::Ref<TButtonView>>& tabs() const { return _tabs; }
    const std::vector<platform::scene::Ref<TPageView>>& tabPages() const { return _tabPages; }

    void Awake() override {
        WindowWithCloseButton<TData>::Awake();
        _tabs = Find<TButtonView>(tabPaths_);
        _tabPages = Find<TPageView>(pagePaths_);
    }

private:
    static std::vector<std::string> ReadPaths(platform::scene::ComponentSettings& settings, const char* key) {
        std::vector<std::string> paths;
        const nlohmann::json* raw = settings.GetRaw(key);
        if (!raw) return paths;
        if (!raw->is_array()) {
            settings.AddProblem(key, "expected an array of node paths");
            return paths;
        }
        for (const nlohmann::json& entry : *raw) paths.push_back(entry.is_string() ? entry.get<std::string>() : "");
        return paths;
    }

    // Keeps one entry per path so indexes stay the tab ids; a path that
    // names nothing is logged and left empty.
    template <class TView>
    std::vector<platform::scene::Ref<TView>> Find(const std::vector<std::string>& paths) {
        std::vector<platform::scene::Ref<TView>> found;
        for (const std::string& path : paths) {
            platform::scene::Node* node = this->node().Find(path);
            TView* view = node ? node->template GetComponent<TView>() : nullptr;
            if (!view) platform::Log::Warning("[Tabs] {}: no tab view at '{}'", this->node().path(), path);
            found.emplace_back(view);
        }
        return found;
    }

    std::vector<std::string> tabPaths_;
    std::vector<std::string> pagePaths_;
    std::vector<platform::scene::Ref<TButtonView>> _tabs;
    std::vector<platform::scene::Ref<TPageView>> _tabPages;
    int _activeTabId = 0;
};

} // namespace Orchardy::Scripts::Core
