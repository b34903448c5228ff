/*
 * Shows the mandatory update screen from its template at two phone sizes and follows its button to
 * the store address. The constructor hands the view a recording opener and an application id
 * before Setup is called, so no browser is opened and the tests can read the addresses. The view
 * starts hidden, Setup shows it and wires the button, and a click must leave it on screen. The
 * last test needs no picture and checks how the address is put together.
 */
#include "AccountWorld.h"

#include "cloud/account/MandatoryUpdateView.h"
#include "platform/device/UrlOpener.h"

#include <gtest/gtest.h>

using namespace accounttest;
using Orchardy::Scripts::MandatoryUpdate::MandatoryUpdateView;

namespace {

// Keeps each address in the order of the clicks and reports success every time, so the view does
// not meet a failed open here.
class RecordingUrlOpener final : public platform::device::IUrlOpener {
public:
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

struct Screen {
    int width, height;
};

class MandatoryUpdateViewTest : public ::testing::TestWithParam<Screen> {
protected:
    MandatoryUpdateViewTest() : world(GetParam().width, GetParam().height) {
        root = world.SpawnFile("MandatoryUpdateView");
        // A template that did not load leaves view null. The guard below keeps the constructor
        // from crashing, and the test then fails on its first assertion.
        view = root ? root->GetComponent<MandatoryUpdateView>() : nullptr;
        Orchardy::Scripts::Cloud::ApplicationInfo app;
        app.applicationId = "com.fennwick.game";
        if (view) view->Use(urls, app);
    }

    AccountWorld world;
    std::shared_ptr<RecordingUrlOpener> urls = std::make_shared<RecordingUrlOpener>();
    platform::scene::Node* root = nullptr;
    MandatoryUpdateView* view = nullptr;
};

} // namespace

TEST_P(MandatoryUpdateViewTest, StopsAtTheUpdateScreenAndEveryTapOpensTheStore) {
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(root->activeSelf()) << "placed hidden";
    // The template is inactive at this point, so the button must be wired by Setup itself and not
    // by something that runs only on active nodes.
    view->Setup(); // once, on the hidden screen, as the boot does
    world.Step(2);
    EXPECT_TRUE(root->activeInHierarchy());
    ASSERT_TRUE(world.Capture("mandatory_update"));

    const PixelRect panel = BoundsOf(*root->Find("Panel"));
    EXPECT_NEAR((panel.left + panel.right) / 2, GetParam().width / 2, 2);
    // The sample lies four pixels inside the lower left corner, and so tests the panel's own
    // colour away from its texts.
    EXPECT_TRUE(Near(world.At(panel.left + 4, panel.bottom + 4), 0xF6E7B8, 6)) << "the panel is drawn";
    EXPECT_GT(world.Count(BoundsOf(*root->Find("Panel/Header")), 0xFFFFFF, 40), 100) << "the title is drawn";
    EXPECT_GT(world.Count(BoundsOf(*root->Find("Panel/Description")), 0x5B3F2A, 50), 200) << "the message is drawn";
    const PixelRect button = BoundsOf(*root->Find("Panel/Update"));
    // The same rectangle is counted twice, once for the green of the button and once for the white
    // of its label.
    EXPECT_GT(world.Count(button, 0x3F7D4E, 10), 1000) << "the button is drawn";
    EXPECT_GT(world.Count(button, 0xFFFFFF, 40), 30) << "with its label";

    ASSERT_NE(view->updateButton(), nullptr);
    const std::string store = "https://play.google.com/store/apps/details?id=com.fennwick.game";
    widgettest::Click(*view->updateButton());
    EXPECT_EQ(urls->opened, std::vector<std::string>{store}) << "the first set-up, made while hidden, wired the button";

    view->Setup(); // a second set-up must not add a second listener
    widgettest::Click(*view->updateButton());
    widgettest::Click(*view->updateButton());
    // One click before and two after the second Setup make three addresses. With a second listener
    // the later clicks would count double and give five.
    EXPECT_EQ(urls->opened, (std::vector<std::string>(3, store)));
    EXPECT_TRUE(root->activeInHierarchy()) << "the screen stays";
}

INSTANTIATE_TEST_SUITE_P(Phones, MandatoryUpdateViewTest, ::testing::Values(Screen{1080, 1920}, Screen{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(MandatoryUpdateStoreUrl, ApplicationIdCannotChangeTheAddress) {
    AccountWorld world(1080, 1920);
    auto* root = world.SpawnFile("MandatoryUpdateView");
    ASSERT_NE(root, nullptr);
    auto* view = root->GetComponent<MandatoryUpdateView>();
    Orchardy::Scripts::Cloud::ApplicationInfo app;
    app.applicationId = "com.x&id=evil#frag";
    // No opener is needed, because the test only reads the address and clicks nothing.
    view->Use(nullptr, app);
    // The characters &, = and # become %26, %3D and %23, so the whole id stays one value of the
    // query. Left as they are, they would start a second parameter and a fragment. The dot needs
    // no change.
    EXPECT_EQ(view->StoreUrl(), "https://play.google.com/store/apps/details?id=com.x%26id%3Devil%23frag");
}
