/*
 * Runs the sticker album's windows inside the app: how-to pages, set pages, completed set, opened
 * pack, stars shop and tower badge. A test builds a save record, AlbumRun writes it to the
 * preferences and boots on it, and the test then opens windows by a tap or through the window
 * service and reads their views. Time passes in stepped frames, 60 to the second, so the frame
 * counts are what places a check before, during or after an animation. Window pointers hold while
 * the window is open; a null lookup afterwards is the proof that it closed.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "collections/album/StarsShopViews.h"
#include "collections/album/StickerAlbumViews.h"
#include "analytics/messages/sticker_collection/StickersPlacedAnalyticMessage.h"
#include "collections/how_to/ScrollableHowToPages.h"
#include "collections/pack_opening/GrantStickerRewardWindow.h"
#include "collections/how_to/StickerHowToWindows.h"
#include "collections/model/StickerCollectionSaveData.h"
#include "collections/model/StickerCollectionStateHelper.h"
#include "collections/model/StickerRedDotsHelper.h"
#include "collections/stickers/StickerAnimator.h"
#include "collections/stickers/StickerArt.h"
#include "collections/stickers/StickerView.h"
#include "shop/ShopWindowData.h"
#include "ui/rewards/RedNotifier.h"
#include "collections/service/IStickerCollectionService.h"
#include "collections/service/StickerCollectionWindowData.h"
#include "ui/reward_views/RewardView.h"
#include "ui/windows/IWindowService.h"

#include "platform/prefs/IPreferences.h"
#include "platform/rx/MessageBroker.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/view/FramePresenter.h"

#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Collections = Orchardy::Scripts::Collections;

using appscreens::CentreOf;

// Screen size in pixels, used both as the test parameter and for the pictures an AlbumRun takes.
struct Size {
    int width, height;
};

// A player whose album opened earlier: the record says so, whatever the level.
struct AlbumRun : appscreens::InProcessApp {
    // The base is built first, from the parameter; the member of the same name is filled after it
    // and then serves the pictures.
    explicit AlbumRun(Size size) : InProcessApp({static_cast<float>(size.width), static_cast<float>(size.height)}), size(size) {}
    Size size;

    // The record has to be in the preferences, and committed, before StartBoot, because the
    // service reads its state while the app comes up. Waits up to 3600 frames, a minute, for
    // gameplay, and gives false if it did not come, so callers assert the result before they touch
    // the container.
    bool Boot(const Collections::StickerCollectionSaveData& record) {
        app::LocalPlatform& platform = StartPlatform();
        platform.preferences().SetString("StickerCollectionService", nlohmann::json(record).dump());
        platform.preferences().Commit();
        StartBoot();
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        StepFrames(60);
        WaitForPromisedChapters();
        return InGameplay();
    }
    // The reference stays good for as long as the boot's container keeps the service, so it is not
    // to be held past the end of the run.
    Core::IWindowService& windows() { return *boot->container().Resolve<Core::IWindowService>(); }
    template <class TData>
    bool IsOpen() {
        // Starts at None so that a window type without an entry counts as not open. A window on
        // its way in or out does not count either, since the state has to be exactly Opened.
        auto state = Core::EWindowState::None;
        windows().openWindowsRx().TryGet(Core::WindowKey<TData>(), state);
        return state == Core::EWindowState::Opened;
    }
    // Asks before it steps, so a condition that already holds costs no frames, and asks once more
    // after the last step, so one met on the final frame still counts. With the default 10 seconds
    // it steps at most 600 frames. The condition is called many times and should change nothing.
    bool StepUntil(const std::function<bool()>& done, int seconds = 10) {
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame) StepFrames(1);
        return done();
    }
    Collections::IStickerCollectionService& stickers() { return *boot->container().Resolve<Collections::IStickerCollectionService>(); }
    // Null stands for "not open", which the tests use both to wait for a window and to show that
    // it has gone.
    template <class T>
    T* Window(const char* name) { return appscreens::OpenWindow<T>(windows(), name); }
    // Captures the screen with a device of its own and adds the size to the file name, so that
    // runs of one test on two phones keep separate pictures. A failed capture is reported but does
    // not stop the test.
    void Shot(const std::string& name) {
        platform::render::SoftwareDevice device{size.width, size.height};
        platform::view::FramePresenter presenter{loop, engine.sceneRenderer(), device};
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath(name + "_" + std::to_string(size.width) + "x" +
                                                                  std::to_string(size.height) + ".png")));
    }
    // Searches the active scene root by root, trying a root's own name before its descendants, and
    // gives the first match or null. Names need not be unique, so the order of the roots decides
    // between equals.
    platform::scene::Node* OnScreen(const char* name) {
        platform::scene::Scene* scene = engine.scenes().activeScene();
        for (platform::scene::Node* root : scene->GetRootNodes())
            if (platform::scene::Node* found = root->name() == name ? root : root->FindChildRecursive(name)) return found;
        return nullptr;
    }
    // A finger pressed on `from` that moves `dx` pixels sideways in steps, then lifts.
    void Swipe(platform::Vector2 from, float dx) {
        backend.PressAt(from).NextFrame();
        // Each position is worked out from the start and not from the step before, so rounding
        // does not add up and the last step covers the whole distance. That matters where 49 and
        // 50 pixels must differ: for -50 the steps are 6.25 pixels each and the finger lifts at
        // -50.
        for (int i = 1; i <= 8; ++i) backend.MoveTo({from.x + dx * static_cast<float>(i) / 8, from.y}).NextFrame();
        backend.Release().NextFrame();
        StepFrames(10);
    }
};

// The sets are left without a value here; only the flag that the album has opened is recorded.
Collections::StickerCollectionSaveData ActivatedRecord() {
    Collections::StickerCollectionSaveData record;
    record.isActivated = true;
    return record;
}

// Tests on this fixture run at both phone sizes; the plain TESTs below run once, at 540 by 960.
class StickerWindowsInTheApp : public ::testing::TestWithParam<Size> {};

// The how-to pages turn on a real swipe of 50 pixels, not on 49, and the close
// button waits for the first page's steps.
TEST_P(StickerWindowsInTheApp, TheHowToPagesTurnOnASwipeOfFiftyPixels) {
    AlbumRun run(GetParam());
    ASSERT_TRUE(run.Boot(ActivatedRecord()));
    auto open = run.windows().OpenFor(Collections::StickersHowToWindowData{}, "button_click");
    // Six frames are a tenth of a second, early enough to catch the close button while it is still
    // held back.
    run.StepFrames(6);
    auto* window = run.Window<Collections::StickerHowToWindow>("StickerHowToWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->closeButtonView(), nullptr);
    EXPECT_FALSE(window->closeButtonView()->interactable()) << "not while the content fades and the steps grow";
    run.StepFrames(90);
    EXPECT_TRUE(window->closeButtonView()->interactable());
    run.Shot("sticker_how_to_page_1");

    Collections::ScrollableHowToPages* pages = window->pages();
    ASSERT_NE(pages, nullptr);
    std::vector<std::pair<char, platform::Vector2>> slides;
    // Both events go into one vector, marked 's' and 'c', so that their order can be checked as
    // well as their number. The vector is declared before the subscriptions because the handlers
    // hold it by reference.
    auto a = pages->onSlideStart().Subscribe([&](const platform::Vector2& d) { slides.push_back({'s', d}); });
    auto b = pages->onSlideComplete().Subscribe([&](const platform::Vector2& d) { slides.push_back({'c', d}); });
    const platform::Vector2 centre = CentreOf(pages->node());
    // A negative distance moves the finger left, towards the next page. A swipe that snaps back
    // must raise neither event, which is why the list is checked along with the index.
    run.Swipe(centre, -49);
    run.StepFrames(30);
    EXPECT_EQ(pages->currentIndex(), 0) << "49 pixels snap back";
    EXPECT_TRUE(slides.empty());
    run.Swipe(centre, 49);
    run.StepFrames(30);
    EXPECT_EQ(pages->currentIndex(), 0) << "the first page has nothing before it";
    EXPECT_TRUE(slides.empty());

    run.Swipe(centre, -50);
    run.StepFrames(30);
    EXPECT_EQ(pages->currentIndex(), 1);
    ASSERT_EQ(slides.size(), 2u);
    EXPECT_EQ(slides[0].first, 's');
    EXPECT_EQ(slides[1].first, 'c');
    // The events carry a direction, not a distance: a 50 pixel swipe to the left gives (-1, 0),
    // and the 80 pixel swipe to the right further down gives (1, 0).
    EXPECT_EQ(slides[0].second, (platform::Vector2{-1, 0}));
    EXPECT_EQ(slides[1].second, (platform::Vector2{-1, 0}));
    ASSERT_EQ(pages->pageDots().size(), 3u);
    EXPECT_TRUE(pages->pageDots()[1]->isOn());
    EXPECT_FALSE(pages->pageDots()[0]->isOn());
    run.Shot("sticker_how_to_page_2");

    // From page 1 the first of these swipes reaches page 2, the last of three. The second has
    // nowhere to go and must leave the index at 2 instead of wrapping round, unlike the arrows of
    // the set window.
    run.Swipe(centre, -120);
    run.StepFrames(30);
    run.Swipe(centre, -120);
    run.StepFrames(30);
    EXPECT_EQ(pages->currentIndex(), 2) << "the last page has nothing after it";
    run.Swipe(centre, 80);
    run.StepFrames(30);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(slides.back().second, (platform::Vector2{1, 0}));

    run.Tap(CentreOf(window->closeButtonView()->node()));
    run.StepFrames(30);
    EXPECT_EQ(run.Window<Collections::StickerHowToWindow>("StickerHowToWindow"), nullptr);
    run.EndRun();
}

// A completed set: the picture spins in, then title, rewards and the claim
// button; two taps on the claim close the window once.
TEST_P(StickerWindowsInTheApp, TheSetCompleteWindowShowsItsSetAndItsClaimClosesItOnce) {
    AlbumRun run(GetParam());
    ASSERT_TRUE(run.Boot(ActivatedRecord()));
    ASSERT_TRUE(run.stickers().isStickerCollectionActive().Value());
    Collections::StickerSetCompleteWindowData data;
    data.setState = run.stickers().GetSet("set_2");
    ASSERT_NE(data.setState, nullptr);
    // The check on the hidden second view below depends on this set paying exactly one reward, so
    // a change to the set's config shows up here first.
    ASSERT_EQ(data.setState->config.rewards.size(), 1u) << "the bakery set pays one reward";
    std::vector<std::string> closes;
    // The close event is raised for windows of other types too, so the handler compares the key.
    // Counting is needed because a null lookup shows that the window closed but not how many
    // times.
    auto watch = run.windows().onWindowCloseRx().Subscribe([&](const std::type_index& key) {
        if (key == Core::WindowKey<Collections::StickerSetCompleteWindowData>()) closes.push_back("closed");
    });
    auto open = run.windows().OpenFor(data, "auto");
    // The first picture falls 50 frames in, while the window is still building up; the checks wait
    // until 180 frames, three seconds after the opening.
    run.StepFrames(50);
    run.Shot("sticker_set_complete_opening");
    run.StepFrames(130);
    auto* window = run.Window<Collections::StickerSetCompleteWindow>("StickerSetCompleteWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->rewardViews().size(), 2u);
    EXPECT_TRUE(window->rewardViews()[0]->node().activeSelf());
    EXPECT_FALSE(window->rewardViews()[1]->node().activeSelf()) << "a second view without a second reward hides";
    run.Shot("sticker_set_complete");

    const platform::Vector2 claim = CentreOf(window->claimButton()->node());
    // The point was read beforehand, so the second press goes to the same spot whatever the first
    // one did to the window. Both taps fit in four frames.
    run.backend.PressAt(claim).NextFrame().Release().NextFrame().PressAt(claim).NextFrame().Release().NextFrame();
    run.StepFrames(40);
    EXPECT_EQ(run.Window<Collections::StickerSetCompleteWindow>("StickerSetCompleteWindow"), nullptr);
    EXPECT_EQ(closes.size(), 1u) << "closed once";
    run.EndRun();
}

// set_1 in progress with two stickers received but not placed yet (one of
// them three times) and one placed; the other sets as the level leaves them.
Collections::StickerCollectionSaveData AlbumWithNewStickers() {
    // Each call builds new set and sticker objects, so a test may alter its record without
    // touching another's.
    Collections::StickerCollectionSaveData record = ActivatedRecord();
    auto set = std::make_shared<Collections::StickerSetSaveData>();
    set->id = "set_1";
    set->stickerSetState = Collections::EStickerSetState::InProgress;
    using Collections::EStickerState;
    // Id, state and number of copies. The copies matter to the star count: three of set_1_2 leave
    // two spare, while a single copy leaves none.
    const std::vector<std::tuple<const char*, EStickerState, int>> stickers = {
        {"set_1_1", EStickerState::ReadyToUnlock, 1}, {"set_1_2", EStickerState::ReadyToUnlock, 3}, {"set_1_3", EStickerState::Unlocked, 1}};
    for (const auto& [id, state, count] : stickers)
        set->stickers.push_back(std::make_shared<Collections::StickerSaveData>(Collections::StickerSaveData{id, state, count}));
    // Fills the set up to nine stickers. The list runs in id order, so index i holds set_1_(i +
    // 1); tests that reach in by index rely on it, as with index 5 for set_1_6.
    for (int i = 4; i <= 9; ++i)
        set->stickers.push_back(std::make_shared<Collections::StickerSaveData>(
            Collections::StickerSaveData{"set_1_" + std::to_string(i), EStickerState::Locked, 0}));
    // Gives the optional list its value, a vector with this one set. Later additions go through
    // the same vector and need it to exist.
    record.sets.emplace({set});
    return record;
}

// The tower badge opens the album; a tap on the set's card opens its page,
// which places the two new stickers at once (each under its own animator,
// drawn over the page while it runs) and unlocks the window afterwards;
// the get-stickers button opens the shop at its packs.
TEST_P(StickerWindowsInTheApp, TheTowerBadgeOpensTheAlbumWhoseSetPagePlacesTheNewStickers) {
    AlbumRun run(GetParam());
    ASSERT_TRUE(run.Boot(AlbumWithNewStickers()));
    platform::scene::Node* badgeNode = run.OnScreen("StickerCollectionBadge");
    ASSERT_NE(badgeNode, nullptr) << "the tower screen holds the album badge";
    auto* badge = badgeNode->GetComponent<Collections::StickerCollectionBadge>();
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(badge->button()->node().activeInHierarchy()) << "shown while the collection is active";
    EXPECT_TRUE(badge->redDot()->node().activeSelf()) << "stickers wait to be placed";
    run.Shot("sticker_tower_badge");

    run.Tap(CentreOf(badge->button()->node()));
    ASSERT_TRUE(run.StepUntil([&] { return run.Window<Collections::StickerCollectionMainWindow>("StickerCollectionMainWindow") != nullptr; }));
    run.StepFrames(120);
    auto* album = run.Window<Collections::StickerCollectionMainWindow>("StickerCollectionMainWindow");
    ASSERT_NE(album, nullptr);
    const auto& cards = album->stickerSetButtonViews();
    ASSERT_EQ(cards.size(), 5u + 18u) << "five sets, then the coming-soon cards";
    // The number counts stickers waiting to be placed, not copies: set_1_1 and set_1_2 make 2,
    // although set_1_2 was received three times.
    EXPECT_EQ(cards[0]->redNotifier()->text()->text(), "2");
    EXPECT_TRUE(cards[0]->redNotifier()->node().activeSelf());
    run.Shot("sticker_album");
    {
        // The set's prize amount is drawn on its card, not below it.
        const platform::scene::Node* amount = cards[0]->node().Find("Content/Unlocked/InProgress/Reward/Amount");
        ASSERT_TRUE(amount && amount->activeInHierarchy());
        // Corners 0 and 2 lie opposite each other, so the smaller and larger of the two give the
        // edges whichever way round they come. The amount's bottom edge must not fall below the
        // card's, nor its right edge stick out past it.
        platform::Vector3 a[4], c[4];
        amount->GetComponent<platform::ui::RectTransform>()->GetWorldCorners(a);
        cards[0]->node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        EXPECT_GE(std::min(a[0].y, a[2].y), std::min(c[0].y, c[2].y));
        EXPECT_LE(std::max(a[0].x, a[2].x), std::max(c[0].x, c[2].x));
    }

    std::vector<std::pair<std::string, int>> placed;
    namespace Messages = Orchardy::Scripts::Analytics::AnalyticMessages::StickerCollection;
    // Subscribed before the card is tapped, because the page starts placing by itself once its
    // window has appeared and the message would otherwise be missed.
    auto placedWatch = run.engine.broker().Receive<Messages::StickersPlacedAnalyticMessage>().Subscribe(
        [&](const Messages::StickersPlacedAnalyticMessage& m) { placed.push_back({m.setId(), m.placedStickers()}); });
    run.Tap(CentreOf(cards[0]->button()->node()));
    ASSERT_TRUE(run.StepUntil([&] { return run.Window<Collections::StickerSetWindow>("StickerSetWindow") != nullptr; }));
    auto* setWindow = run.Window<Collections::StickerSetWindow>("StickerSetWindow");
    ASSERT_NE(setWindow->pageView(), nullptr) << "the set's page is shown";
    EXPECT_TRUE(setWindow->isLocked()) << "locked until its stickers are placed";
    Collections::StickerView* first = setWindow->pageView()->GetStickerViewById("set_1_1");
    Collections::StickerView* second = setWindow->pageView()->GetStickerViewById("set_1_2");
    ASSERT_TRUE(first && second);
    // The animator exists only while a sticker is being placed, so its arrival marks the start.
    // Half a second later both must be under way, with the progress strictly between 0 and 1, or
    // the picture and the close tap below would not fall inside the placing.
    ASSERT_TRUE(run.StepUntil([&] { return first->animator() != nullptr; }, 3)) << "the placing starts after the window's appearance";
    run.StepFrames(30);
    ASSERT_NE(second->animator(), nullptr);
    EXPECT_NE(first->animator(), second->animator()) << "each sticker has its own animator";
    EXPECT_FALSE(first->GetImage()->enabled()) << "the animator stands in for the picture";
    EXPECT_GT(first->animator()->animationProgress(), 0.0f);
    EXPECT_LT(first->animator()->animationProgress(), 1.0f);
    run.Shot("sticker_set_placing");
    // The close button does nothing while the stickers go on.
    run.Tap(CentreOf(setWindow->closeButtonView()->node()));
    EXPECT_NE(run.Window<Collections::StickerSetWindow>("StickerSetWindow"), nullptr);

    ASSERT_TRUE(run.StepUntil([&] { return !setWindow->isLocked(); }, 5));
    EXPECT_EQ(first->animator(), nullptr) << "the animators go with the placing";
    EXPECT_TRUE(first->GetImage()->enabled());
    // Looks at the service's save data and not at the views, to show that the placing was
    // recorded. The third sticker was unlocked from the start and must stay so; the fourth was
    // never received and must stay locked.
    const auto& set = *run.stickers().GetSet("set_1")->saveData;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(set.stickers[static_cast<size_t>(i)]->state, Collections::EStickerState::Unlocked) << i;
    EXPECT_EQ(set.stickers[3]->state, Collections::EStickerState::Locked);
    EXPECT_FALSE(badge->redDot()->node().activeSelf()) << "nothing is left to place";
    // The count is of stickers newly placed, so it is 2 and not 3: set_1_3 was on the page
    // already.
    EXPECT_EQ(placed, (std::vector<std::pair<std::string, int>>{{"set_1", 2}})) << "one message for the page's placing";
    run.StepFrames(30);
    run.Shot("sticker_set_placed");

    run.Tap(CentreOf(setWindow->getStickersButton()->node()));
    ASSERT_TRUE(run.StepUntil([&] { return run.IsOpen<Orchardy::Scripts::Shop::ShopWindowData>(); }, 5)) << "the shop opens at its packs";
    run.EndRun();
}

// Three open sets page round at both ends; a page without new stickers
// places nothing and reports nothing.
TEST(StickerSetPagesInTheApp, TheArrowsPageRoundTheOpenSetsInLevelOrder) {
    Collections::StickerCollectionSaveData record = AlbumWithNewStickers();
    // These two records list no stickers, so set_1 remains the one page with something to place.
    // That is what lets the message count tell the pages apart.
    for (const char* id : {"set_2", "set_3"}) {
        auto set = std::make_shared<Collections::StickerSetSaveData>();
        set->id = id;
        set->stickerSetState = Collections::EStickerSetState::InProgress;
        record.sets->push_back(set);
    }
    AlbumRun run({540, 960});
    ASSERT_TRUE(run.Boot(record));
    Collections::StickerSetWindowData data;
    // Opening on set_3 starts at index 2, the last page, which the label shows as 3: the index
    // counts from 0 and the label from 1.
    data.setState = run.stickers().GetSet("set_3");
    auto open = run.windows().OpenFor(data, "unknown");
    run.StepFrames(60);
    auto* window = run.Window<Collections::StickerSetWindow>("StickerSetWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->pages().size(), 3u) << "the open sets; the locked ones stay out";
    EXPECT_EQ(window->pages()[0]->config.setId, "set_1");
    EXPECT_EQ(window->pages()[2]->config.setId, "set_3");
    EXPECT_EQ(window->currentPage(), 2);
    EXPECT_EQ(window->pageNumber()->text(), "3");
    // The subscription comes after the first page has settled, so the count covers just the page
    // turns made by the arrows.
    ASSERT_TRUE(run.StepUntil([&] { return !window->isLocked(); }, 5));
    int placedMessages = 0;
    namespace Messages = Orchardy::Scripts::Analytics::AnalyticMessages::StickerCollection;
    auto watch = run.engine.broker().Receive<Messages::StickersPlacedAnalyticMessage>().Subscribe(
        [&](const Messages::StickersPlacedAnalyticMessage&) { ++placedMessages; });
    run.Tap(CentreOf(window->rightArrow()->node()));
    // StepUntil asks before it steps, so this wait spans the page turn only because the tap has
    // already locked the window.
    ASSERT_TRUE(run.StepUntil([&] { return !window->isLocked(); }, 5));
    EXPECT_EQ(window->currentPage(), 0) << "past the last page comes the first";
    EXPECT_EQ(window->pageNumber()->text(), "1");
    EXPECT_EQ(placedMessages, 1) << "set_1's new stickers were placed on its page";
    run.StepFrames(40);
    run.Tap(CentreOf(window->leftArrow()->node()));
    ASSERT_TRUE(run.StepUntil([&] { return !window->isLocked(); }, 5));
    EXPECT_EQ(window->currentPage(), 2) << "before the first page comes the last";
    EXPECT_EQ(window->pageNumber()->text(), "3");
    // The count is still 1 from set_1: a page with nothing to place sends no message at all,
    // rather than one with a count of 0.
    EXPECT_EQ(placedMessages, 1) << "nothing new on set_3's page";
    run.EndRun();
}

// The animators of a placing go with the window that is closed under them.
TEST(StickerSetPagesInTheApp, ClosingTheSetWindowMidPlacingTakesItsAnimatorsWithIt) {
    AlbumRun run({540, 960});
    ASSERT_TRUE(run.Boot(AlbumWithNewStickers()));
    Collections::StickerSetWindowData data;
    data.setState = run.stickers().GetSet("set_1");
    auto open = run.windows().OpenFor(data, "unknown");
    // The animators are looked for by name under the whole canvas, which outlives the window;
    // after the closing, the window's own views can no longer be asked.
    platform::scene::Node* canvas = run.windows().windowCanvas();
    ASSERT_TRUE(run.StepUntil([&] { return canvas->FindChildRecursive("StickerAnimator__set_1_1") != nullptr; }, 5));
    run.StepFrames(10);
    // Closes through the service, because the close button does nothing while stickers are being
    // placed.
    run.windows().CloseFor<Collections::StickerSetWindowData>();
    run.StepFrames(60);
    EXPECT_EQ(canvas->FindChildRecursive("StickerAnimator__set_1_1"), nullptr);
    EXPECT_EQ(canvas->FindChildRecursive("StickerAnimator__set_1_2"), nullptr);
    // Three more seconds give anything the placing had still scheduled the chance to run against
    // the closed window before the run ends.
    run.StepFrames(180);
    run.EndRun();
}

// A set the assets config lacks still gets its celebration without the
// picture, and its claim still closes the window.
TEST(StickerSetCompleteInTheApp, ASetMissingFromTheAssetsConfigStillClosesOnItsClaim) {
    AlbumRun run({540, 960});
    ASSERT_TRUE(run.Boot(ActivatedRecord()));
    Collections::StickerSetCompleteWindowData data;
    // The state is copied before its id is changed. GetSet hands out the service's own object, and
    // renaming that would change set_1 for the rest of the app.
    data.setState = std::make_shared<Collections::StickerSetStateData>(*run.stickers().GetSet("set_1"));
    data.setState->config.setId = "set_without_art";
    auto open = run.windows().OpenFor(data, "auto");
    // 200 frames is past the opening of a completed set, so the claim button can be tapped.
    run.StepFrames(200);
    auto* window = run.Window<Collections::StickerSetCompleteWindow>("StickerSetCompleteWindow");
    ASSERT_NE(window, nullptr);
    run.Tap(CentreOf(window->claimButton()->node()));
    run.StepFrames(40);
    EXPECT_EQ(run.Window<Collections::StickerSetCompleteWindow>("StickerSetCompleteWindow"), nullptr);
    run.EndRun();
}

// A pack of one new sticker and one duplicate of three stars, with 10 stars
// before it: taps in the first second do nothing, two close taps count once,
// the counter fades in at 10 and counts to 13 a star at a time.
TEST_P(StickerWindowsInTheApp, ThePackWindowDealsItsCardsAndFliesTheDuplicateStarsIntoTheCounter) {
    // Index 5 is set_1_6, which stands for the duplicate. Five copies leave four spare, at three
    // stars each twelve stars, enough on their own to pass the 10 that the window is told the
    // player had before.
    Collections::StickerCollectionSaveData record = AlbumWithNewStickers();
    (*record.sets)[0]->stickers[5]->state = Collections::EStickerState::Unlocked;
    (*record.sets)[0]->stickers[5]->count = 5;
    AlbumRun run(GetParam());
    ASSERT_TRUE(run.Boot(record));
    const Collections::StickerCollectionStateHelper& helper = *run.stickers().stateHelper();
    ASSERT_GT(helper.duplicatedStars(), 10);
    Collections::GrantStickerRewardWindowData data;
    data.packId = "common_pack";
    // One sticker with a single copy and one with five: the first is to be marked as new, the
    // second to pay out its three stars.
    data.stickers = {*helper.stickersState().Find("set_1_1"), *helper.stickersState().Find("set_1_6")};
    data.duplicatedStarsBefore = 10;
    auto open = run.windows().OpenFor(data, "button_click");
    // Just two frames, since the second in which taps are ignored runs from set-up and the first
    // tap has to fall inside it.
    run.StepFrames(2);
    auto* window = run.Window<Collections::GrantStickerRewardWindow>("GrantStickerRewardWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->phasesBuilt());
    const platform::Vector2 tap = CentreOf(window->continueButton()->node());
    run.Tap(tap);
    run.StepFrames(20);
    EXPECT_EQ(window->currentPhase(), 0) << "taps count from a second after set-up";
    // With the 20 frames before and the 40 after the picture, about 110 pass in all, well beyond
    // the ignored second, while the reveal is still running.
    run.StepFrames(50);
    run.Shot("sticker_pack_mid_reveal");
    run.StepFrames(40);
    // A tap takes two frames and four more follow, so the second press comes six frames after the
    // first, 0.1 s and inside the 0.2 s in which a further tap is dropped. Had both counted, the
    // phase would be 2.
    run.backend.PressAt(tap).NextFrame().Release().NextFrame();
    run.StepFrames(4);
    run.backend.PressAt(tap).NextFrame().Release().NextFrame();
    run.StepFrames(4);
    EXPECT_EQ(window->currentPhase(), 1) << "the reveal jumped to its end once; the second tap came within 0.2 s";
    EXPECT_TRUE(window->tapToContinueLabel()->activeSelf());
    const auto& slots = window->section()->itemSlotViews();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_TRUE(slots[0]->newNotifier()->activeSelf()) << "a new sticker is marked";
    EXPECT_FALSE(slots[1]->newNotifier()->activeSelf()) << "a duplicate is not";
    EXPECT_FLOAT_EQ(slots[1]->content()->alpha, 1.0f) << "every card in place";

    // Lets more than 0.2 s go by since the last press, so that the next tap counts and starts the
    // stars flying.
    run.StepFrames(20);
    run.Tap(tap);
    Collections::GrantStickerRewardStarsCollectorView* counter = window->starsCollector();
    EXPECT_EQ(window->currentPhase(), 2);
    EXPECT_EQ(counter->amount(), 10);
    ASSERT_EQ(slots[1]->starCopies().size(), 3u) << "one flying copy per star of the duplicate";
    // Starts with the amount on show, so there is a last value to compare with from the first
    // frame. Only changes are added, and a counter that jumped from 11 to 13 would leave 12 out
    // and fail the comparison.
    std::vector<int> seen{counter->amount()};
    // Runs until the phase moves on by itself, for at most 240 frames, four seconds. The flight
    // needs no tap: phase 2 ends when the stars have arrived.
    for (int frame = 0; frame < 240 && window->currentPhase() == 2; ++frame) {
        run.StepFrames(1);
        if (frame == 80) run.Shot("sticker_pack_stars_flying");
        if (counter->amount() != seen.back()) seen.push_back(counter->amount());
    }
    EXPECT_EQ(seen, (std::vector<int>{10, 11, 12, 13})) << "one step per arriving star";
    EXPECT_EQ(window->currentPhase(), 3);
    EXPECT_GT(counter->canvasGroup()->alpha, 0.99f);
    run.StepFrames(20);
    run.Tap(tap);
    run.StepFrames(30);
    EXPECT_EQ(run.Window<Collections::GrantStickerRewardWindow>("GrantStickerRewardWindow"), nullptr) << "the last tap closes";
    run.EndRun();
}

// A pack the assets config lacks: the window still shows its cards without
// the pouch, and its tap still closes it.
TEST(StickerPackWindowInTheApp, APackMissingFromTheAssetsConfigStillClosesOnATap) {
    AlbumRun run({540, 960});
    ASSERT_TRUE(run.Boot(AlbumWithNewStickers()));
    Collections::GrantStickerRewardWindowData data;
    data.packId = "no_such_pack";
    data.stickers = {*run.stickers().stateHelper()->stickersState().Find("set_1_1")};
    auto open = run.windows().OpenFor(data, "button_click");
    run.StepFrames(2);
    auto* window = run.Window<Collections::GrantStickerRewardWindow>("GrantStickerRewardWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->packAnimation(), nullptr);
    // The point is taken once, while the window is open; the loop taps it without reaching into a
    // window that may have gone.
    const platform::Vector2 tap = CentreOf(window->continueButton()->node());
    // How many taps the window needs is left open, up to four. The 70 frames before each one clear
    // both the first second and the gap between taps.
    for (int i = 0; i < 4 && run.Window<Collections::GrantStickerRewardWindow>("GrantStickerRewardWindow"); ++i) {
        run.StepFrames(70);
        run.Tap(tap);
    }
    run.StepFrames(30);
    EXPECT_EQ(run.Window<Collections::GrantStickerRewardWindow>("GrantStickerRewardWindow"), nullptr);
    run.EndRun();
}

// 99 stars afford nothing; at 100 the badge counts one offer and its buy
// button shows; two taps on it within half a second buy it once.
TEST_P(StickerWindowsInTheApp, TheStarsShopSellsItsFirstOfferAtAHundredStarsOnce) {
    // Index 0 is set_1_1. Its 98 copies leave 97 spare, and with the two spare copies of set_1_2
    // that makes 99, one star short of the first offer.
    Collections::StickerCollectionSaveData record = AlbumWithNewStickers();
    (*record.sets)[0]->stickers[0]->count = 98;
    AlbumRun run(GetParam());
    ASSERT_TRUE(run.Boot(record));
    Collections::StickerCollectionStateHelper& helper = *run.stickers().stateHelper();
    ASSERT_EQ(helper.duplicatedStars(), 99) << "97 + 2 spare copies of one-star stickers";
    auto open = run.windows().OpenFor(Collections::StickerStarsShopWindowData{}, "badge_click");
    run.StepFrames(60);
    auto* shop = run.Window<Collections::StickerStarsShopWindow>("StickerStarsShopWindow");
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->offerViews().size(), 3u);
    EXPECT_EQ(shop->starsText()->text(), "99");
    EXPECT_EQ(shop->offerViews()[0]->priceText()->text(), "100");
    EXPECT_FALSE(shop->offerViews()[0]->buyButton()->node().activeSelf()) << "99 stars do not cover 100";
    EXPECT_EQ(run.stickers().redDotsHelper()->isStarsShopRedDotNumber().Value(), 0);
    run.Tap(CentreOf(shop->closeButtonView()->node()));
    run.StepFrames(40);

    // One more copy arrives, as a pack would bring it.
    helper.stickersState().Find("set_1_1")->get()->saveData->count = 99;
    // Writing the count straight into the save data tells nobody, so the total is worked out first
    // (98 + 2 = 100) and the red dot is checked against it after that. In the other order the dot
    // would still see 99.
    helper.CalculateDuplicatedStars();
    run.stickers().redDotsHelper()->CheckForStarsShop();
    EXPECT_EQ(run.stickers().redDotsHelper()->isStarsShopRedDotNumber().Value(), 1);
    auto reopen = run.windows().OpenFor(Collections::StickerStarsShopWindowData{}, "badge_click");
    run.StepFrames(60);
    // Looked up again because the first shop window was closed; the old pointer and its offer
    // views are not to be used.
    shop = run.Window<Collections::StickerStarsShopWindow>("StickerStarsShopWindow");
    ASSERT_NE(shop, nullptr);
    Collections::StarsShopOfferView* first = shop->offerViews()[0].get();
    ASSERT_TRUE(first->buyButton()->node().activeSelf());
    EXPECT_FALSE(shop->offerViews()[1]->buyButton()->node().activeSelf());
    run.Shot("sticker_stars_shop");
    const platform::Vector2 buy = CentreOf(first->buyButton()->node());
    run.backend.PressAt(buy).NextFrame().Release().NextFrame().PressAt(buy).NextFrame().Release().NextFrame();
    run.StepFrames(10);
    // The price of 100 takes the whole total, so the stars land on exactly 0 and the button goes
    // again, which leaves the second tap nothing to buy.
    EXPECT_EQ(helper.duplicatedStars(), 0) << "paid once with the hundred spare copies";
    EXPECT_EQ(shop->starsText()->text(), "0");
    EXPECT_FALSE(first->buyButton()->node().activeSelf());
    run.EndRun();
}

// The album badge stays on the tower for good: its icon is drawn from a
// cutout of its own, the pixels the album's sheet gives, and the sheet (18 MB
// on a tall phone) is not drawn for it.
TEST_P(StickerWindowsInTheApp, TheTowerBadgeDrawsItsIconAsTheSheetDoesWithoutDrawingTheSheet) {
    AlbumRun run(GetParam());
    ASSERT_TRUE(run.Boot(ActivatedRecord()));
    platform::scene::Node* badgeNode = run.OnScreen("StickerCollectionBadge");
    ASSERT_NE(badgeNode, nullptr);
    auto* badge = badgeNode->GetComponent<Collections::StickerCollectionBadge>();
    ASSERT_TRUE(badge && badge->button()->node().activeInHierarchy());
    auto* icon = badge->button()->node().GetComponent<platform::ui::Image>();
    ASSERT_TRUE(icon && icon->sprite());
    EXPECT_FALSE(icon->sprite()->packed) << "drawn from a texture of its own";
    // The same sprite name looked up on the album's sheet gives the picture to compare with.
    // Looking it up does not draw the sheet, as the count of 0 further down shows.
    const platform::render::Sprite* onSheet = Collections::StickerArt::FindSprite(icon->node(), icon->spriteName());
    ASSERT_TRUE(onSheet && onSheet->packed);

    // Counts the live textures whose name holds the sheet's. The cache is shared by the whole
    // process, so this test opens no album window, which could bring the sheet in by itself.
    const auto heldSheets = [] {
        const auto names = platform::render::TextureCache::Process()->LiveNames();
        return std::count_if(names.begin(), names.end(),
                             [](const std::string& name) { return name.find("collections/stickers.svg") != std::string::npos; });
    };
    platform::render::SoftwareDevice device{run.size.width, run.size.height};
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device, false};
    // Measured once, so that the three pictures are read over the same rectangle, including the
    // one in which the icon is hidden.
    platform::Vector3 corners[4];
    icon->rectTransform()->GetWorldCorners(corners);
    // The icon's pixels, rows from the top of the screen.
    const auto drawnIcon = [&](const char* name) {
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath(std::string(name) + "_" + std::to_string(run.size.width) + "x" +
                                                                  std::to_string(run.size.height) + ".png")));
        std::vector<platform::render::Rgba8> pixels;
        const int x0 = static_cast<int>(std::min(corners[0].x, corners[2].x)), x1 = static_cast<int>(std::max(corners[0].x, corners[2].x));
        const int y0 = static_cast<int>(std::min(corners[0].y, corners[2].y)), y1 = static_cast<int>(std::max(corners[0].y, corners[2].y));
        // World y counts up from the bottom while ReadPixel takes rows from the top, so on a
        // screen 1920 high y = 0 reads row 1919. The upper bounds are left out, and a rectangle
        // without area gives an empty list.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) pixels.push_back(device.ReadPixel(x, run.size.height - 1 - y));
        return pixels;
    };
    const std::vector<platform::render::Rgba8> fromCutout = drawnIcon("sticker_badge_from_its_cutout");
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(fromCutout.empty());
    // Has to be read before the sheet's sprite is put on the icon below, since that drawing brings
    // the sheet into the cache.
    EXPECT_EQ(heldSheets(), 0) << "the album's sheet is not drawn for the badge";

    // The hidden icon is the control: if the pixels did not change without it, the rectangle would
    // miss the icon and the equality that follows would hold for the wrong reason.
    icon->setEnabled(false);
    EXPECT_NE(drawnIcon("sticker_badge_hidden"), fromCutout) << "the icon is drawn where it was read";
    icon->setEnabled(true);
    icon->setSprite(onSheet);
    EXPECT_EQ(drawnIcon("sticker_badge_from_the_sheet"), fromCutout);
    EXPECT_EQ(heldSheets(), 1) << "drawn from the sheet, the sheet is drawn";
}

// The sizes become the test names, such as 1080x1920. GoogleTest accepts letters, digits and
// underscores there, and the names must differ from one another.
INSTANTIATE_TEST_SUITE_P(Phones, StickerWindowsInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
