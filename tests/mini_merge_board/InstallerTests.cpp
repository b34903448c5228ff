/*
 * Runs the mini merge board inside a BoardScene and checks what the installer binds, when it
 * refuses to install, and how some views, the animator, the asset resolver and the camera behave.
 * The installer tests hand the scene a callback that adds a host's own bindings or settings while
 * the board is being built, then resolve types from the finished container. The Host stubs differ
 * from the defaults by type or by returned value, which is how a test tells the two apart. The
 * later tests drive a built scene with taps, elapsed time or a window resize and read the
 * resulting state.
 */
#include "BoardScene.h"

#include "mini_merge/animation/IMiniMergeCollectAnchor.h"
#include "mini_merge/animation/MiniMergeFieldAnimator.h"
#include "mini_merge/config/MiniMergeItemConfig.h"
#include "mini_merge/input/MiniMergeFieldInputSettings.h"
#include "mini_merge/progress/IMiniMergeRewardSink.h"
#include "mini_merge/service/IMiniMergeCollectHooks.h"
#include "mini_merge/views/MiniMergeAssetResolver.h"
#include "mini_merge/views/MiniMergeGeneratorView.h"

#include "core/input/IInteractionService.h"
#include "core/input/InteractionContextLinker.h"
#include "merge_screen/views/RadialFillRenderer.h"
#include "platform/input/LayerMask.h"
#include "rewards/currency/EnergyStorage.h"
#include "platform/view/SpriteRenderer.h"
#include "support/LogLines.h"

#include <functional>
#include <typeinfo>

namespace {

using namespace boardscene;

// The callback is dropped without being called, so a collect sent through this gate would never
// finish. The tests only look at the resolved type.
struct HostGate final : IMiniMergeCollectGate {
    void RequestCollect(MiniMergeCell&, const std::shared_ptr<MiniMergeFieldItem>&, std::function<void()>) override {}
};
struct HostValue final : IMiniMergeCollectValueSource {
    // 7 is the marker that the "collect value" case compares with, so the two numbers must change
    // together.
    int GetCollectValue(const std::string&) const override { return 7; }
};
struct HostSink final : IMiniMergeRewardSink {
    void Grant(const std::vector<MiniMergeRewardEntry>&, int) override {}
};
struct HostAnchor final : IMiniMergeCollectAnchor {
    // Must stay true: the "collect anchor" case knows the default by its hasAnchor() being false.
    bool hasAnchor() const override { return true; }
    Vector3 GetWorldPosition() const override { return {1, 2, 0}; }
};

// Gives each case a plain function to store in Case::bindHost.
template <class Hook, class Host>
void BindHost(di::Container& c) {
    // The spelled-out return type turns the shared_ptr<Host> into a shared_ptr<Hook>, so the
    // binding is made under the interface and the test has to cast back to find the host's class.
    c.Bind<Hook>().FromMethod([](di::Resolver&) -> std::shared_ptr<Hook> { return std::make_shared<Host>(); });
}

// Each hook the host binds is kept; each it leaves out gets the board's default.
TEST(MiniMergeInstaller, HostHooksAreKeptAndMissingOnesGetDefaults) {
    // Each row is run against two scenes: isHosts must hold where bindHost was applied, and
    // isDefault must hold where it was not.
    struct Case {
        const char* hook;
        std::function<void(di::Container&)> bindHost;
        std::function<bool(di::Container&)> isHosts;
        std::function<bool(di::Container&)> isDefault;
    };
    // The energy row binds the concrete EnergyStorage but reads it through IEnergyStorage, so it
    // also proves that the interface leads to the host's object: 5 is the host's amount and 100
    // the board's own.
    const std::vector<Case> cases = {
        {"collect gate", BindHost<IMiniMergeCollectGate, HostGate>,
         [](di::Container& c) { return dynamic_cast<HostGate*>(c.Resolve<IMiniMergeCollectGate>().get()) != nullptr; },
         [](di::Container& c) { return dynamic_cast<MiniMergeInstantCollectGate*>(c.Resolve<IMiniMergeCollectGate>().get()) != nullptr; }},
        {"collect value", BindHost<IMiniMergeCollectValueSource, HostValue>,
         [](di::Container& c) { return c.Resolve<IMiniMergeCollectValueSource>()->GetCollectValue("x") == 7; },
         [](di::Container& c) { return dynamic_cast<MiniMergeNullCollectValueSource*>(c.Resolve<IMiniMergeCollectValueSource>().get()) != nullptr; }},
        {"reward sink", BindHost<IMiniMergeRewardSink, HostSink>,
         [](di::Container& c) { return dynamic_cast<HostSink*>(c.Resolve<IMiniMergeRewardSink>().get()) != nullptr; },
         [](di::Container& c) { return dynamic_cast<MiniMergeNullRewardSink*>(c.Resolve<IMiniMergeRewardSink>().get()) != nullptr; }},
        {"collect anchor", BindHost<IMiniMergeCollectAnchor, HostAnchor>,
         [](di::Container& c) { return c.Resolve<IMiniMergeCollectAnchor>()->hasAnchor(); },
         [](di::Container& c) { return !c.Resolve<IMiniMergeCollectAnchor>()->hasAnchor(); }},
        {"energy", [](di::Container& c) { c.BindInstance(std::make_shared<Rewards::EnergyStorage>(5, 10, 0, "host_energy")); },
         [](di::Container& c) { return c.Resolve<Rewards::IEnergyStorage>()->amount() == 5; },
         [](di::Container& c) { return c.Resolve<Rewards::IEnergyStorage>()->amount() == 100; }},
        {"input settings",
         [](di::Container& c) {
             // Only raycastMask is compared afterwards. The tag is set but neither check of this
             // row reads it.
             MiniMergeFieldInputSettings settings;
             settings.raycastMask = platform::input::LayerMask::Of(12);
             settings.interactThroughUiBaseTag = "InteractThroughUi";
             c.BindInstance(std::make_shared<MiniMergeFieldInputSettings>(settings));
         },
         [](di::Container& c) { return c.Resolve<MiniMergeFieldInputSettings>()->raycastMask == platform::input::LayerMask::Of(12); },
         [](di::Container& c) { return c.Resolve<MiniMergeFieldInputSettings>()->raycastMask == MiniMergeFieldInputSettings::Default().raycastMask; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        {
            // The inner block ends the hosted scene before the plain one is built, so the two
            // boards of a case never exist side by side.
            BoardScene hosted(1080, 1920, [&c](di::Container& container, MiniMergeInstaller&) { c.bindHost(container); });
            EXPECT_TRUE(c.isHosts(*hosted.built.container));
        }
        BoardScene plain;
        EXPECT_TRUE(c.isDefault(*plain.built.container));
    }
}

TEST(MiniMergeInstaller, TheDefaultEnergyStartsAtAHundredAndNeverRefills) {
    BoardScene s;
    auto energy = s.Get<Rewards::EnergyStorage>();
    EXPECT_EQ(energy->amount(), 100);
    // Spending the whole 100 leaves 0, so any refill during the hour that follows would show up as
    // an amount above 0.
    ASSERT_TRUE(energy->TrySpend(100, "test"));
    s.Pass(std::chrono::seconds(3600));
    EXPECT_EQ(energy->amount(), 0);
    // Cell (3, 0) holds the crate, a generator item, so with energy left these taps could produce
    // something. The zero item count below therefore speaks for the energy check.
    s.Tap(3, 0);
    s.Tap(3, 0);
    EXPECT_EQ(energy->amount(), 0);
    EXPECT_EQ(s.field().producedItemCount(), 0) << "no energy, no item";
}

TEST(MiniMergeInstaller, TheHostsLayoutAndEventIdWinAndTheSkipFlagLeavesTheLinkerOut) {
    std::string eventId;
    // The callback reads s.content while s itself is still being constructed, so BoardScene has to
    // fill content before it calls back. eventId is declared first because the callback writes to
    // it.
    BoardScene s(1080, 1920, [&eventId, &s](di::Container&, MiniMergeInstaller& board) {
        // Two open cells side by side, (0, 0) and (1, 0), make the field 2 wide and 1 high, which
        // is the {2, 1} expected below.
        board.SetRuntimeConfig(s.content->testSkin,
                               MiniMergeFieldData::Parse(R"([{"cellX":"0","cellY":"0","cellState":"Open","itemId":"shell_1"},
                                                            {"cellX":"1","cellY":"0","cellState":"Open","itemId":"shell_1"}])",
                                                         [](const std::string& p) { ADD_FAILURE() << p; }),
                               "host_event");
        board.SetSkipInteractionLinker();
        eventId = board.eventId();
    });
    EXPECT_EQ(eventId, "host_event");
    EXPECT_EQ(s.state().cellCount(), (std::pair<int, int>{2, 1})) << "the test layout text was never read";
    // TryResolve gives null for a missing binding instead of failing. The `linked` scene shows
    // that the linker is there when the flag is not set, so this null is the flag's doing.
    EXPECT_EQ(s.built.container->TryResolve<Core::Input::InteractionContextLinker>(), nullptr);
    BoardScene linked;
    EXPECT_NE(linked.built.container->TryResolve<Core::Input::InteractionContextLinker>(), nullptr);
    // This installer is never installed: eventId() has to answer from the skin alone.
    MiniMergeInstaller defaults;
    defaults.SetSceneConfig(s.content->testSkin, "");
    EXPECT_EQ(defaults.eventId(), "mini_merge_test") << "the skin's default without an override";
}

TEST(MiniMergeInstaller, NoSkinOrNoUsableLayoutStopsTheInstall) {
    // The scene is not built, since only its content is needed here. Each case installs into a
    // container of its own.
    BoardScene s(1080, 1920, {}, /*build*/ false);
    struct Case {
        const char* what;
        std::function<void(MiniMergeInstaller&)> configure;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no skin", [](MiniMergeInstaller&) {}, "MiniMergeInstaller: _config is not assigned"},
        {"every row rejected",
         [&s](MiniMergeInstaller& board) {
             // The order matters: the runtime call supplies a skin without a layout, then the
             // scene call passes a null skin with rows. The expected error is about field data and
             // not about the config, so the null must not hide the skin set before it.
             board.SetRuntimeConfig(s.content->testSkin, std::nullopt, "");
             // "Sideways" is not a cell state, so the only row is rejected and the layout ends up
             // empty although its text was not.
             board.SetSceneConfig(nullptr, R"([{"cellX":"0","cellY":"0","cellState":"Sideways"}])");
         },
         "MiniMergeInstaller: no usable field data"},
        {"no layout at all", [&s](MiniMergeInstaller& board) { board.SetRuntimeConfig(s.content->testSkin, std::nullopt, ""); },
         "MiniMergeInstaller: no usable field data"},
    };
    for (const Case& c : cases) {
        // A new installer for each case keeps the settings of one from reaching the next.
        MiniMergeInstaller board;
        c.configure(board);
        di::Container container;
        try {
            board.InstallBindings(container, {});
            ADD_FAILURE() << c.what << ": installed";
        } catch (const std::logic_error& e) {
            // The text is searched for as a part of the message, so the installer may add detail
            // around it. An exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(MiniMergeInstaller, TheHostsBindingsAreSeenOnlyWhereTheyAreMade) {
    di::Container project;
    project.BindInstance(std::make_shared<Rewards::EnergyStorage>(1, 1, 0, "main"));
    auto scene = project.CreateChild();
    // HasBindingHere looks at one container without asking its parent. A lookup that climbed to
    // the project would find the energy bound there and take it for the host's choice.
    EXPECT_FALSE(scene->HasBindingHere<Rewards::EnergyStorage>()) << "the game's own energy is not the board's";
    EXPECT_TRUE(project.HasBindingHere<Rewards::EnergyStorage>());
    scene->Bind<Rewards::IEnergyStorage>().FromMethod([](di::Resolver& r) -> std::shared_ptr<Rewards::IEnergyStorage> {
        return r.Resolve<Rewards::EnergyStorage>();
    });
    EXPECT_TRUE(scene->HasBindingHere<Rewards::IEnergyStorage>());
}

TEST(MiniMergeGeneratorView, TheCooldownDialShowsTheShareOfTheCooldownGone) {
    struct Case {
        // The fill is the part already gone: 15 left of 60 gives 1 - 15 / 60 = 0.75. With a tuning
        // of 0 the span is the length, so 30 left of 40 gives 0.25. With both at 0 the dial is
        // full, and results outside 0 to 1 are clamped, as for -5 left.
        double left, tuning, span;
        float fill;
    };
    for (const Case& c : {Case{60, 60, 60, 0}, Case{15, 60, 60, 0.75f}, Case{30, 0, 40, 0.25f}, Case{10, 0, 0, 1},
                          Case{90, 60, 90, 0}, Case{-5, 60, 60, 1}})
        EXPECT_FLOAT_EQ(MiniMergeGeneratorView::CooldownFill(c.left, c.tuning, c.span), c.fill) << c.left << " " << c.tuning << " " << c.span;
}

// A board reopened mid-cooldown starts with the cooldown look and the time already gone.
TEST(MiniMergeGeneratorView, AViewMadeMidCooldownShowsTheTimeAlreadyGone) {
    BoardScene s;
    auto crate = std::dynamic_pointer_cast<MiniMergeGeneratorItem>(s.Cell(3, 0).itemReactive());
    ASSERT_NE(crate, nullptr);
    // Drains the crate until it refuses, which leaves it in cooldown.
    while (crate->TrySpendCharge()) {
    }
    s.Pass(std::chrono::seconds(30));
    // The view is made only now, 30 seconds in, so it must read the cooldown from the item and
    // cannot rely on having seen it start. Half gone is expected, within 0.05.
    MiniMergeItemView* view = s.field().CreateItemView(crate);
    auto* generator = dynamic_cast<MiniMergeGeneratorView*>(view);
    ASSERT_NE(generator, nullptr);
    EXPECT_TRUE(generator->cooldownObject()->activeSelf());
    EXPECT_NEAR(generator->cooldownImage()->fillAmount(), 0.5f, 0.05f);
    s.field().RemoveItemView(view);
}

TEST(MiniMergeItemView, OnlyAChainsLastLevelShowsTheMaxMark) {
    BoardScene s;
    // shell_7 and berry_6 end chains of different lengths, so a mark tied to one fixed level would
    // fail one of them.
    for (const auto& [id, marked] : std::vector<std::pair<std::string, bool>>{{"shell_7", true}, {"shell_3", false}, {"berry_6", true}}) {
        ASSERT_TRUE(s.service().TrySpawnItem(id));
        MiniMergeItemView* view = nullptr;
        // The spawn does not say which cell it used, so the view is found by searching the field
        // for the id. Entries of cells() can be null.
        for (const auto& cell : s.state().cells())
            if (cell && cell->hasItem() && cell->itemReactive()->descriptor().id == id) view = s.field()[cell->index()];
        ASSERT_NE(view, nullptr) << id;
        EXPECT_EQ(view->maxTierRnd()->node().activeSelf(), marked) << id;
        EXPECT_EQ(view->currentSprite()->name, id) << "each item shows its own picture";
    }
}

TEST(MiniMergeFieldAnimator, ACollectFliesOneToTenCopies) {
    BoardScene s;
    auto animator = s.Get<MiniMergeFieldAnimator>();
    struct Case {
        int skin, given, copies;
    };
    // A given count above 0 wins over the skin's, as 4 does over 3. Otherwise the skin's count is
    // used, limited to 1 to 10: -3 becomes 1 and 25 becomes 10.
    for (const Case& c : {Case{0, 0, 1}, Case{-3, 0, 1}, Case{25, 0, 10}, Case{3, 4, 4}, Case{3, 0, 3}}) {
        // The skin is changed in place under a living animator, so the count must be read at each
        // call and not kept from construction.
        s.content->testSkin->animation.collectCopies = c.skin;
        EXPECT_EQ(animator->CollectCopyCount(c.given), c.copies) << c.skin << " " << c.given;
    }
    EXPECT_EQ(animator->mergeItemsVfxPool()->idleCount(), 5u);
}

TEST(MiniMergeAssetResolver, BrokenSkinEntriesAreLoggedAndSkipped) {
    BoardScene s;
    MiniMergeEventConfig skin("broken_skin");
    auto category = std::make_shared<MiniMergeItemCategoryConfig>();
    category->id = "Shell";
    auto good = std::make_shared<MiniMergeItemConfig>();
    good->descriptor.id = "shell_1";
    good->sprite = "shell_1";
    auto nameless = std::make_shared<MiniMergeItemConfig>();
    auto pictureless = std::make_shared<MiniMergeItemConfig>();
    pictureless->descriptor.id = "shell_9";
    // One usable item stands beside a null, one without an id and one without a sprite. The good
    // one must still resolve, so a broken neighbour may not end the loop.
    category->items = {good, nullptr, nameless, pictureless};
    skin.categories = {category, nullptr};
    MiniMergeAssetResolver resolver(nullptr, &s.content->sprites);
    resolver.ResolveFrom(skin);
    EXPECT_NE(resolver.GetSprite("shell_1"), nullptr);
    EXPECT_EQ(resolver.GetSprite("shell_9"), nullptr);
    EXPECT_EQ(resolver.sprites().size(), 1u);
    for (const char* line : {"MiniMergeAssetResolver: null category entry on config 'broken_skin' (deleted asset?) — skipped",
                             "MiniMergeAssetResolver: null item entry in category 'Shell' on config 'broken_skin'",
                             "MiniMergeAssetResolver: item with empty descriptor in category 'Shell' on config 'broken_skin'",
                             "MiniMergeAssetResolver: item 'shell_9' in category 'Shell' on config 'broken_skin' has no sprite"})
        EXPECT_GE(testsupport::LogLinesWith(line), 1) << line;
}

TEST(MiniMergeCamera, TheTestBoardFitsAgainWhenTheWindowIsResized) {
    BoardScene s(1080, 1920, {}, true, /*draw*/ false);
    ASSERT_EQ(s.built.camera->fitCount(), 1);
    // Copied as a number before the resize, because the same camera is refitted below.
    const float before = s.camera().camera().orthographicSize;
    // The desktop window reports its new size through the input backend.
    s.backend.Resize({500, 1500}).NextFrame();
    s.Run();
    EXPECT_EQ(s.built.camera->fitCount(), 2);
    // The width over height falls from 1080 / 1920 = 0.56 to 500 / 1500 = 0.33. Visible width is
    // the orthographic size times twice that ratio, so keeping the width takes a size about 1.7
    // times as large.
    EXPECT_GT(s.camera().camera().orthographicSize, before) << "a narrow window needs a larger view to keep the board's width";
}

} // namespace
