/*
 * Checks how views are registered, created, set up and read from templates. The registry tests
 * open a window whose data type has two registrations and look at which class comes up. The
 * InnerViews tests ask the factory for views by model type and follow a view through Setup, Hide
 * and a second Setup. The reader tests call ViewTemplateReader directly with assets held in memory
 * and compare the returned pointers, where an equal pointer means that the kept template was used.
 */
#include "WindowWorld.h"

#include "platform/content/ContentAsset.h"
#include "platform/rx/Subject.h"
#include "platform/scene/ViewTemplate.h"
#include "support/LogLines.h"

using namespace windowtest;

TEST(ViewRegistryOrder, ALaterRegistrationOfTheSameKeyWins) {
    WindowWorld w;
    // The world already holds a registration for TestWindowData, so this one competes with it for
    // the same key.
    w.registry->RegisterWindow<TestWindowV2>("windows/TestV2");
    w.Start();
    auto open = w.service->OpenFor(TestWindowData{}, "auto");
    w.Run(open);
    ASSERT_TRUE(open.IsCompletedSuccessfully());
    // FindView looks up by data type, which both classes share, so only the cast tells which one
    // was opened.
    EXPECT_NE(dynamic_cast<TestWindowV2*>(w.service->FindView<TestWindowData>()), nullptr);
    ASSERT_EQ(w.openMessages.size(), 1u);
    EXPECT_EQ(w.openMessages[0].windowName(), "TestWindowV2");
}

TEST(ViewRegistryOrder, AnEntryWithoutAnAddressIsSkipped) {
    WindowWorld w;
    w.registry->RegisterWindow<TestWindowV2>("");
    w.Start();
    auto open = w.service->OpenFor(TestWindowData{});
    w.Run(open);
    // The two checks belong together: the window is not of the later class, yet a window did open.
    EXPECT_EQ(dynamic_cast<TestWindowV2*>(w.service->FindView<TestWindowData>()), nullptr)
        << "the earlier address still serves";
    EXPECT_NE(w.service->FindView<TestWindowData>(), nullptr);
}

namespace {

struct InnerViews : ::testing::Test {
    WindowWorld w;
    void SetUp() override { w.Start(); }
};

} // namespace

TEST_F(InnerViews, FactoryGivesTheViewOfTheModelOrNone) {
    auto item = w.innerViews->CreateViewForType<ItemModel>();
    w.Run(item);
    ASSERT_TRUE(item.IsCompletedSuccessfully());
    ASSERT_NE(item.Result(), nullptr);
    EXPECT_EQ(item.Result()->node().name(), "Item");

    // The task succeeds although there is no view, so a caller has to check the result for null as
    // well as the task's success.
    auto badge = w.innerViews->CreateViewForType<BadgeModel>();
    w.Run(badge);
    ASSERT_TRUE(badge.IsCompletedSuccessfully());
    EXPECT_EQ(badge.Result(), nullptr) << "the template carries no BadgeView";
    EXPECT_EQ(w.scene->Find("NotAnItem") != nullptr, true) << "the created object stays";

    w.innerViews->UnloadPrefab<ItemModel>();
    // The count is read 5.1 s after the unload, which leaves room for a release that does not come
    // at once.
    w.Seconds(5.1);
    EXPECT_EQ(w.Refs("views/Item"), 0);
}

TEST_F(InnerViews, SetupStartsFromCleanSubscriptionsAndShowsTheView) {
    auto created = w.innerViews->CreateViewForType<ItemModel>();
    w.Run(created);
    ItemView* view = static_cast<ItemView*>(created.Result());
    ASSERT_NE(view, nullptr);

    rx::Subject<int> first;
    rx::Subject<int> second;
    int heard = 0;
    view->Setup(ItemModel{1});
    // Has to follow Setup, which empties the collector: a subscription added before it would be
    // gone.
    first.Subscribe([&](int) { ++heard; }).AddTo(view->collector());
    view->Hide();
    EXPECT_FALSE(view->node().activeSelf());

    view->Setup(ItemModel{2});
    second.Subscribe([&](int) { heard += 10; }).AddTo(view->collector());
    EXPECT_TRUE(view->node().activeSelf()) << "setting a hidden view up shows it";
    // Had the first subscription survived the second Setup, this would add 1 and the total would
    // be 11 instead of 10.
    first.OnNext(0);
    second.OnNext(0);
    EXPECT_EQ(heard, 10) << "only the second model's subscription is alive";
}

namespace {

class PlainView : public InnerView<> {
public:
    int setups = 0;
    void Setup() override {
        // The base Setup is what shows the node, so an override that leaves it out would keep a
        // hidden view hidden.
        InnerView::Setup();
        ++setups;
    }
};

} // namespace

TEST_F(InnerViews, DataLessViewIsSetUpWithoutAModel) {
    platform::scene::Node* node = w.scene->CreateNode("Plain");
    auto* view = node->AddComponent<PlainView>();
    // Hidden first, so that the active flag checked below can only come from Setup.
    node->SetActive(false);
    view->Setup();
    EXPECT_EQ(view->setups, 1);
    EXPECT_TRUE(node->activeSelf());
    // PlainView declares a Setup of its own, which hides the base's other overloads by name; the
    // one taking IVoid is reached through a base reference.
    InnerView<>& base = *view;
    try {
        base.Setup(IVoid{});
        // Reached only when nothing was thrown. The try block stands in for EXPECT_THROW so that
        // the message can be compared too.
        ADD_FAILURE() << "Setup(IVoid) must refuse";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Use Setup(T data) instead.");
    }
}

namespace {

// An asset built in memory, so the reader can be given any address and text without a file.
platform::content::ContentAsset Asset(std::string address, std::string bytes) {
    return platform::content::ContentAsset{std::move(address), std::move(bytes)};
}

// The smallest template used here; the name alone makes one text differ from another.
std::string Named(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}]})";
}

} // namespace

// A template read again from the same text is the one read before; any
// change of the text or another address reads anew, and only the last few
// are kept.
TEST(ViewTemplateReader, KeepsTheLastTemplatesReadByAddressAndText) {
    auto components = std::make_shared<platform::scene::ComponentRegistry>();
    platform::ui::RegisterUiComponents(*components);
    // The 2 is the number of templates kept, small enough for a third address to push one out.
    const auto read = Orchardy::Scripts::Core::ViewTemplateReader(components, 2);

    const auto first = read(Asset("views/A", Named("A")));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(read(Asset("views/A", Named("A"))), first);

    const auto changed = read(Asset("views/A", Named("A2")));
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(changed, first);
    EXPECT_EQ(changed->root().name, "A2") << "a new text of the address is read, not the kept one";
    EXPECT_EQ(read(Asset("views/A", Named("A2"))), changed);

    const auto elsewhere = read(Asset("views/B", Named("A2")));
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_NE(elsewhere, changed) << "the same text at another address is its own template";
    EXPECT_EQ(elsewhere->source(), "views/B");

    // Two kept: reading a third drops the least recently read ("views/A" was read before "views/B").
    read(Asset("views/A", Named("A2")));
    // "views/A" was read again just before this, so "views/B" is the older of the two and makes
    // room for "views/C".
    const auto third = read(Asset("views/C", Named("C")));
    // Checked before "views/B", because reading that one anew takes a place again and would drop
    // another template.
    EXPECT_EQ(read(Asset("views/A", Named("A2"))), changed);
    EXPECT_NE(read(Asset("views/B", Named("A2"))), elsewhere) << "dropped, so read again";
    ASSERT_NE(third, nullptr);
}

TEST(ViewTemplateReader, ATemplateWithProblemsIsReportedAtEachRead) {
    auto components = std::make_shared<platform::scene::ComponentRegistry>();
    platform::ui::RegisterUiComponents(*components);
    const auto read = Orchardy::Scripts::Core::ViewTemplateReader(components);
    const std::string unknown = R"({"name": "X", "components": [{"type": "NoSuchComponent"}]})";
    for (const std::string& text : {unknown, std::string("{not json")}) {
        SCOPED_TRACE(text);
        // Cleared for each text, so the count below starts from zero.
        platform::Log::ClearRecent();
        EXPECT_EQ(read(Asset("views/X", text)), nullptr);
        EXPECT_EQ(read(Asset("views/X", text)), nullptr);
        // Two reads give two lines: a failed read is not kept, and the second one tries and
        // reports again.
        EXPECT_EQ(testsupport::LogLinesWith("[Views] template 'views/X'"), 2);
    }
}
