/*
 * Opens a window of three tabs and three pages from a JSON template and checks how tab clicks,
 * page visibility and the close button work together. Open registers the component types, writes
 * the template, opens the window and keeps a pointer to it; the tests then press buttons by node
 * name. The window, tab and page classes record what their overrides hear, and the tests compare
 * those records with the pages' active flags. The last test leaves Open out, since it needs a
 * template without a close button.
 */
#include "WindowWorld.h"

#include "ui/tabs/TabButtonViewBase.h"
#include "ui/tabs/TabPageViewBase.h"
#include "ui/tabs/WindowWithTabs.h"

#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"

using namespace windowtest;

namespace {

struct BookTabData : ITabButtonViewData {};
struct BookPageData {
    int page = 0;
};

class BookTab : public TabButtonViewBase<BookTabData> {
public:
    using TabButtonViewBase::TabButtonViewBase;
    // Active states in the order they were heard, so back() is the state the button holds now.
    std::vector<bool> states;

protected:
    void OnStateChange(bool isActive) override { states.push_back(isActive); }
};

class BookPage : public TabPageViewBase<BookPageData> {
public:
    // The settings are not read, since the Page nodes give this component nothing but its type.
    explicit BookPage(platform::scene::ComponentSettings&) {}
    // Counts repeated shows too: a second click on the open tab takes it from 1 to 2.
    int shows = 0;
    void OnShow() override { ++shows; }
};

struct BookWindowData : WindowData {
    int activeTab = 0;
};

class BookWindow : public WindowWithTabs<BookWindowData, BookPage, BookTab> {
public:
    using WindowWithTabs::WindowWithTabs;

    // Only SetupTabButtons is told the initial tab, so the pages have to be set up before it for
    // that tab's page to be ready to show.
    void Setup(const BookWindowData& data) override {
        WindowWithTabs::Setup(data);
        SetupTabPages();
        SetupTabButtons(data.activeTab);
    }
    // Ids in the order they were selected, repeats included. The initial tab does not come through
    // here.
    std::vector<int> selected;
    using WindowWithTabs::SwitchTabTo;
    using WindowWithTabs::tabPages;
    using WindowWithTabs::tabs;

protected:
    void SetupTabPage(BookPage& page, int index) override { page.Setup(BookPageData{index}); }
    // The position becomes the tab's id: the third button gets tabIndex 2, then gives 2 from id()
    // and sends 2 through onSelect().
    void SetupTabButton(BookTab& tab, int index) override {
        BookTabData data;
        data.tabIndex = index;
        tab.Setup(data);
    }
    void OnTabSelected(int id) override { selected.push_back(id); }
};

// Tab(1) makes a node named "Tab1", the same name that the window's "tabs" list and Click use. A
// change of the naming has to be made in all three places.
std::string Tab(int i) {
    return R"({"name": "Tab)" + std::to_string(i) +
           R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}, {"type": "BookTab"}]})";
}
std::string Page(int i) {
    return R"({"name": "Page)" + std::to_string(i) + R"(", "components": [{"type": "RectTransform"}, {"type": "BookPage"}]})";
}

struct Tabs : ::testing::Test {
    WindowWorld w;
    // Null until Open has found the window, so Click and ActivePages may be called only after it.
    // The scene owns the object.
    BookWindow* window = nullptr;

    // Returns void because the ASSERT macros need it; the window is handed over through the member
    // instead.
    void Open(int activeTab) {
        w.components->Register<BookWindow>("BookWindow");
        w.components->Register<BookTab>("BookTab");
        w.components->Register<BookPage>("BookPage");
        w.Write("windows/Book.json",
                WindowTemplate("BookWindow",
                               R"(, "closeButton": "Close", "tabs": ["Tab0", "Tab1", "Tab2"], "tabPages": ["Page0", "Page1", "Page2"])",
                               ", " + Tab(0) + ", " + Tab(1) + ", " + Tab(2) + ", " + Page(0) + ", " + Page(1) + ", " +
                                   Page(2) +
                                   R"(, {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]})"));
        w.registry->RegisterWindow<BookWindow>("windows/Book");
        w.Start();
        BookWindowData data;
        data.activeTab = activeTab;
        auto open = w.service->OpenFor(data, "test");
        w.Run(open);
        ASSERT_TRUE(open.IsCompletedSuccessfully());
        w.loop.Step(1);  // the close button is wired on the window's first frame
        auto found = w.scenes.FindObjectsOfType<BookWindow>(true);
        ASSERT_EQ(found.size(), 1u);
        window = found[0];
    }

    // Calls the button's handler directly, with no pointer position or hit test. The path starts
    // at the window's node and must name a node with a Button, as both lookups are dereferenced at
    // once.
    void Click(const std::string& path) {
        auto* button = window->node().Find(path)->GetComponent<platform::ui::Button>();
        platform::ui::PointerEventData event;
        button->OnPointerClick(event);
    }

    // Reads the pages' own flags in the order of tabPages(), so a window on its second tab gives
    // {false, true, false}.
    std::vector<bool> ActivePages() const {
        std::vector<bool> active;
        for (const auto& page : window->tabPages()) active.push_back(page->node().activeSelf());
        return active;
    }
};

} // namespace

TEST_F(Tabs, TheInitialTabShowsItsPageOnlyWithoutASelection) {
    Open(2);
    EXPECT_EQ(ActivePages(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(window->activeTabId(), 2);
    // back() needs a non-empty list, so a tab must have heard its state during the opening,
    // inactive ones included: false for ids 0 and 1, true for id 2.
    for (const auto& tab : window->tabs()) EXPECT_EQ(tab->states.back(), tab->id() == 2);
    EXPECT_EQ(window->tabPages()[2]->shows, 1);
    EXPECT_TRUE(window->selected.empty());
}

TEST_F(Tabs, ClickingATabSwitchesPagesAndClickingItAgainShowsItAgain) {
    Open(0);
    Click("Tab1");
    EXPECT_EQ(ActivePages(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(window->tabPages()[1]->shows, 1);
    EXPECT_EQ(window->selected, (std::vector<int>{1}));

    // A click on the tab that is already open is not dropped: the page is shown again and the id
    // reported again.
    Click("Tab1");
    EXPECT_EQ(window->tabPages()[1]->shows, 2);
    EXPECT_EQ(window->selected, (std::vector<int>{1, 1}));
}

TEST_F(Tabs, ATabButtonSetUpTwiceSelectsOnce) {
    Open(0);
    BookTab* tab = window->tabs()[2].get();
    BookTabData data;
    data.tabIndex = 2;
    // Open has already set this button up once through SetupTabButton. Had the first setup's click
    // handler stayed beside the new one, the click below would give {2, 2}.
    tab->Setup(data);
    std::vector<int> ids;
    auto sub = tab->onSelect().Subscribe([&](int id) { ids.push_back(id); });
    Click("Tab2");
    EXPECT_EQ(ids, (std::vector<int>{2}));
    sub.Dispose();
}

// Ids run from 0 to 2, so 3 is the first without a page. Hiding comes before the lookup that
// throws, and page 0 is not brought back afterwards.
TEST_F(Tabs, AnIdWithoutAPageHidesEveryPageThenThrows) {
    Open(0);
    EXPECT_THROW(window->SwitchTabTo(3), std::out_of_range);
    EXPECT_EQ(ActivePages(), (std::vector<bool>{false, false, false}));
}

TEST_F(Tabs, TheCloseButtonClosesOnceWithTheUnknownSource) {
    Open(0);
    Click("Close");
    // No frame runs between the two clicks, so the second arrives before the close has had a frame
    // to finish in.
    Click("Close");
    w.loop.Step(3);
    EXPECT_FALSE(w.State(WindowKey<BookWindowData>()).has_value());
    ASSERT_EQ(w.closeMessages.size(), 1u);
    EXPECT_EQ(w.closeMessages[0].source(), "unknown");
    EXPECT_EQ(w.closeMessages[0].windowName(), "BookWindow");
}

TEST_F(Tabs, AMissingCloseButtonIsLogged) {
    platform::Log::ClearRecent();
    w.components->Register<BookWindow>("BookWindow");
    // No extra fields are passed, so the template names no closeButton. The frame stepped after
    // the opening is needed because the button is looked for on the window's first frame.
    w.Write("windows/Book.json", WindowTemplate("BookWindow"));
    w.registry->RegisterWindow<BookWindow>("windows/Book");
    w.Start();
    auto open = w.service->OpenFor(BookWindowData{});
    w.Run(open);
    w.loop.Step(1);
    EXPECT_TRUE(WindowWorld::Logged("WindowWithCloseButton: _closeButton == null for"));
}
