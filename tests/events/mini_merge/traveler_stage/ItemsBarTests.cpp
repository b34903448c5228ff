/*
 * Tests the items bar on two levels: the model alone, with plain string chains and a lambda for
 * the found items, and the built bar inside a run, where finds are marked on the event and time
 * moves by stepping the board. A row of slots is reduced to one letter a slot, so a whole state
 * compares at once. How many slots show follows from the stage key's place in the chain. Boot
 * finds show at once, while live finds pass through a reveal queue that needs stepped time. A
 * pending arrival and the stage are set before the bar is built, as it takes them up then.
 */
#include "StageRun.h"

#include "ui/rewards/AnimatedLockView.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace stagetest;
using MM::MiniMergeTravelerItemsBar;
using Model = MM::MiniMergeTravelerItemsBarModel;
using State = Model::SlotState;

// "C" coloured, "S" shadow, "-" hidden, one letter a slot.
std::string States(const MiniMergeTravelerItemsBar& bar) {
    std::string text;
    // Activity is tested before the tint, so a hidden slot reads "-" whatever tint it has.
    for (const auto* slot : bar.slots()) text += !slot->node().activeSelf() ? '-' : slot->isTinted() ? 'S' : 'C';
    return text;
}

// Uses the same letters as States, but asks the model by index, so no view is needed.
std::string Letters(const Model& model) {
    std::string text;
    for (int i = 0; i < static_cast<int>(model.chainIds.size()); ++i)
        text += model.StateAt(i) == State::Hidden ? '-' : model.StateAt(i) == State::Shadow ? 'S' : 'C';
    return text;
}

// Gives -1 when the marker is absent or inactive and -2 when it shows but hangs under no slot, so
// a misplaced marker can't pass for a hidden one. The slot is found by comparing the marker's
// parent node.
int MarkerSlot(const MiniMergeTravelerItemsBar& bar) {
    if (!bar.keyMarker() || !bar.keyMarker()->node().activeInHierarchy()) return -1;
    for (size_t i = 0; i < bar.slots().size(); ++i)
        if (bar.keyMarker()->node().parent() == &bar.slots()[i]->node()) return static_cast<int>(i);
    return -2;
}

// The key is granted first so that the stage can advance. A failed ASSERT in this helper leaves
// only the helper; the calling test runs on.
void Advance(StageRun& run) {
    run.event->GrantKey();
    ASSERT_TRUE(run.event->AdvanceStage());
}

TEST(MiniMergeTravelerItemsBarModel, SlotsFillAndArrivalsFollowTheChainAndTheStageKey) {
    std::vector<std::string> chain;
    for (int i = 1; i <= 12; ++i) chain.push_back("item_" + std::to_string(i));
    // The frontier is the index of the last visible found slot, or -1. The arrival is the
    // inclusive index range a stage newly opens; {0, -1} is the empty range.
    struct Case {
        const char* what;
        std::optional<std::string> key;
        std::vector<std::string> found;
        std::string letters;
        int frontier;
        std::pair<int, int> arrival;
        std::vector<std::string> stageKeys;
        int stage;
    };
    // With the key at item_5, index 4, the slots 0 to 4 show. On stage 2 the previous key is at 4
    // and the new one at 8, so the arrival runs from 4 + 1 = 5 to 8; the last stage runs from 9 to
    // the chain's end at 11. A find of item_8 behind the key at item_5 leaves the frontier at -1.
    const std::vector<Case> cases{
        {"12 items, key at 4, nothing found", "item_5", {}, "SSSSS-------", -1, {0, -1}, {"item_5", "item_9"}, 1},
        {"found up to the key", "item_5", {"item_1", "item_3", "item_5"}, "CSCSC-------", 4, {0, -1}, {"item_5", "item_9"}, 1},
        {"a find past the key stays hidden", "item_5", {"item_8"}, "SSSSS-------", -1, {0, -1}, {"item_5", "item_9"}, 1},
        {"second stage opens 5 to 8", "item_9", {"item_2"}, "SCSSSSSSS---", 1, {5, 8}, {"item_5", "item_9"}, 2},
        {"last stage shows all", std::nullopt, {"item_12"}, "SSSSSSSSSSSC", 11, {9, 11}, {"item_5", "item_9"}, 3},
        {"a key off the chain shows all", "other", {}, "SSSSSSSSSSSS", -1, {0, -1}, {"other"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model model{chain, c.key, [&](const std::string& id) { return std::find(c.found.begin(), c.found.end(), id) != c.found.end(); }};
        EXPECT_EQ(Letters(model), c.letters);
        EXPECT_EQ(model.fillFrontier(), c.frontier);
        EXPECT_EQ(model.ArrivalSegment(c.stageKeys, c.stage), c.arrival);
        EXPECT_EQ(model.IsSlotVisible("item_5"), true);
        // item_6 has index 5, so its letter in the row tells whether it must be visible. item_5 is
        // visible in every row, as no row's key lies before it.
        EXPECT_EQ(model.IsSlotVisible("item_6"), c.letters[5] != '-');
        EXPECT_FALSE(model.IsSlotVisible("not_in_chain"));
    }
}

// 0.0625 and 0.1875 are exact in binary, so they give true ties: 62.5 goes down to 62 and 187.5 up
// to 188. 0.0005f is no tie, as the nearest float lies just above 0.0005, and must give 1. A
// product rounded to float would land on exactly 0.5 and give 0.
TEST(MiniMergeTravelerItemsBarModel, TheFillValueRoundsHalfToEven) {
    for (const auto& [position, value] : std::vector<std::pair<float, int>>{
             {0, 0}, {1, 1000}, {0.4999f, 500}, {0.0625f, 62}, {0.1875f, 188}, {0.0005f, 1}, {0.25f, 250}}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(Model::FillValue(position), value);
    }
}

// The shipped voyage: the shell chain of eight, stage 1's key the fourth
// shell, stage 2's the sixth, stage 3 the last stage without a key.
TEST(MiniMergeTravelerItemsBar, TheBarShowsTheRunsChainUpToItsStageKey) {
    // The before step runs on a fresh run ahead of BuildBar; marker holds a result of MarkerSlot,
    // so -1 stands for no marker shown.
    struct Case {
        const char* what;
        std::function<void(StageRun&)> before;
        std::string states;
        bool lock;
        int marker;
        bool fillEmpty;
    };
    // Holding the key takes away the marker alone: the lock and the four visible slots stay until
    // the stage advances. Without a key on the last stage there is neither lock nor marker.
    const std::vector<Case> cases{
        {"stage 1, nothing found", [](StageRun&) {}, "SSSS----", true, 3, true},
        {"stage 1, two shells from the boot", [](StageRun& r) {
             r.event->MarkDiscoveredAtBoot("mm_shell_1");
             r.event->MarkDiscoveredAtBoot("mm_shell_2");
         }, "CCSS----", true, 3, false},
        {"stage 1, the key held", [](StageRun& r) { r.event->GrantKey(); }, "SSSS----", true, -1, true},
        {"stage 3, the last", [](StageRun& r) {
             Advance(r);
             Advance(r);
         }, "SSSSSSSS", false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageRun run;
        c.before(run);
        MiniMergeTravelerItemsBar& bar = run.BuildBar();
        EXPECT_EQ(States(bar), c.states);
        EXPECT_EQ(bar.lockView()->node().activeSelf(), c.lock);
        EXPECT_EQ(MarkerSlot(bar), c.marker);
        // Compares two truth values, so the fill must be zero in the rows that say so and above or
        // below zero in the others.
        EXPECT_EQ(bar.progressBar()->value() == 0, c.fillEmpty);
        EXPECT_EQ(bar.progressBar()->maxValue(), 1000);
        platform::render::Sprite sprite;
        Vector3 at;
        EXPECT_EQ(bar.TryGetKeyMarkerIcon(sprite, at), c.marker >= 0);
        if (c.marker >= 0) {
            EXPECT_EQ(sprite.name, "MiniMerge/art/mm_shell_4") << "the marker shows the key";
            EXPECT_GT(at.y, bar.slots()[3]->node().position().y) << "above its slot";
        }
        EXPECT_EQ(bar.IsSlotVisible("mm_shell_4"), true);
        EXPECT_EQ(bar.IsSlotVisible("mm_shell_5"), c.states[4] != '-');
        // Holding the marker must also stop its icon from being handed out, even in the rows where
        // the call above has just succeeded.
        bar.HoldKeyMarker();
        EXPECT_FALSE(bar.TryGetKeyMarkerIcon(sprite, at)) << "held while the key flies";
        // A refused call also resets the position, which still held the earlier answer in the rows
        // with a marker.
        EXPECT_EQ(at.x, 0);
    }
}

TEST(MiniMergeTravelerItemsBar, TwoFindsRevealOneAfterTheOtherAndAFindPastTheKeyShowsNothing) {
    StageRun run;
    MiniMergeTravelerItemsBar& bar = run.BuildBar();
    std::vector<std::string> revealed;
    // Declared after the list its callbacks write to, so the subscriptions end before the list is
    // destroyed.
    rx::CompositeDisposable subs;
    bar.revealed().Subscribe([&](const auto* item) { revealed.push_back(item->descriptor.id); }).AddTo(subs);
    // Stage 1's key is the fourth shell, so the sixth has no visible slot to reveal.
    run.event->MarkDiscovered("mm_shell_6");
    run.board->Step(2);
    EXPECT_FALSE(bar.isPlayingQueue()) << "past the key: no animation";
    // Both finds arrive without a step between them, so the second has to wait in the queue. The
    // queue counts as playing right away, before time moves.
    run.event->MarkDiscovered("mm_shell_1");
    run.event->MarkDiscovered("mm_shell_2");
    EXPECT_TRUE(bar.isPlayingQueue());
    run.board->StepSeconds(1.3f);
    EXPECT_EQ(States(bar), "CSSS----") << "the first turns in its reveal, the second stays a shadow meanwhile";
    run.board->Shoot("traveler_items_bar_reveal_1080x1920.png");
    // At 2.5 s the first find is announced and the second slot is still a shadow; another 2.6 s is
    // enough for the second reveal. A slot turns coloured during its reveal, already by 1.3 s.
    run.board->StepSeconds(1.2f);
    EXPECT_EQ(revealed, std::vector<std::string>{"mm_shell_1"});
    EXPECT_EQ(States(bar), "CSSS----");
    run.board->StepSeconds(2.6f);
    EXPECT_EQ(revealed, (std::vector<std::string>{"mm_shell_1", "mm_shell_2"}));
    EXPECT_EQ(States(bar), "CCSS----");
    EXPECT_FALSE(bar.isPlayingQueue());
    EXPECT_GT(bar.progressBar()->value(), 0);
    // value() is the target and GetShownValue() what the animation has reached, so the two agree
    // only when the fill has finished moving.
    EXPECT_NEAR(bar.progressBar()->GetShownValue(), static_cast<float>(bar.progressBar()->value()), 1) << "the fill has run";
    run.event->MarkDiscoveredAtBoot("mm_shell_3");
    EXPECT_EQ(States(bar), "CCCS----") << "a boot find shows at once";
    run.board->StepSeconds(1.5f);
    EXPECT_EQ(revealed.size(), 2u) << "and is not announced";
}

// Arriving on stage 2 (stage 1's key the fourth shell, stage 2's the sixth):
// the fifth and sixth slots come padlocked, open after a second and the
// scroll, and the marker then shows over the sixth.
TEST(MiniMergeTravelerItemsBar, AnArrivalOpensTheNewSlotsPadlocksAndThenShowsTheMarker) {
    // The whole arrival is played at both screen sizes with a new run each, and the size goes into
    // the screenshot names so neither overwrites the other.
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        StageRun run(w, h);
        Advance(run);
        run.event->MarkDiscoveredAtBoot("mm_shell_1");
        run.event->MarkDiscoveredAtBoot("mm_shell_4");
        // Must come before BuildBar, which finds the arrival pending and sets the padlocks at
        // once.
        run.event->MarkArrival();
        int shown = 0;
        rx::CompositeDisposable subs;
        // Subscribed before the bar exists, so no announcement can be missed.
        run.event->arrivalShownRx().Subscribe([&](const rx::Unit&) { ++shown; }).AddTo(subs);
        MiniMergeTravelerItemsBar& bar = run.BuildBar();
        EXPECT_EQ(States(bar), "CSSCSS--");
        const auto padlocked = [&] {
            std::string text;
            for (const auto* slot : bar.slots()) text += slot->padlock()->node().activeSelf() ? 'P' : '.';
            return text;
        };
        // The old key sits at index 3 and the new one at index 5, so exactly the slots 4 and 5 are
        // new.
        EXPECT_EQ(padlocked(), "....PP..");
        EXPECT_EQ(MarkerSlot(bar), -1) << "held while the arrival plays";
        run.board->Shoot("traveler_items_bar_padlocks_" + size + ".png");
        run.board->StepSeconds(0.9f);
        EXPECT_EQ(padlocked(), "....PP..") << "nothing opens within the first second";
        // 1.1 s have passed now. The arrival counts as shown only when the last padlock is open,
        // so the count must still be zero; at 2.1 s it is one and the marker is free to show.
        run.board->StepSeconds(0.2f);
        EXPECT_EQ(shown, 0) << "the second padlock opens a quarter second after the first";
        run.board->StepSeconds(1.0f);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(padlocked(), "........");
        EXPECT_EQ(MarkerSlot(bar), 5);
        run.board->StepSeconds(1);
        run.board->Shoot("traveler_items_bar_" + size + ".png");
    }
}

TEST(MiniMergeTravelerItemsBar, TheBarStartsCentredOnTheNextItemWithinTheContent) {
    StageRun run;
    run.event->MarkDiscoveredAtBoot("mm_shell_1");
    MiniMergeTravelerItemsBar& bar = run.BuildBar();
    auto* content = bar.scrollRect()->content();
    EXPECT_LE(content->anchoredPosition().x, 0);
    // The content's x must stay between viewport minus content width and 0. With a viewport of 900
    // and content of 1200 that is -300 to 0; content narrower than the viewport is pinned at 0 by
    // the min.
    EXPECT_GE(content->anchoredPosition().x, std::min(0.0f, bar.scrollRect()->viewport()->rect().width - content->rect().width));
    // The bar's value is a whole number on a scale of 1000, so it may differ from the exact
    // position by half a unit of rounding.
    EXPECT_NEAR(bar.EvaluateFillPosition() * 1000, static_cast<float>(bar.progressBar()->value()), 0.5f);
}

// The shipped bar with some of its settings changed, loaded under its own key.
std::string VariantBar(StageRun& run, const std::function<void(nlohmann::json&)>& change) {
    std::ifstream in(testsupport::SourceDir() / "assets/events/mini_merge/traveler/MiniMergeTravelerItemsBar.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    // The settings are reached by position: the change is applied to the second component in the
    // document, so the order of components in the asset matters here.
    change(doc["components"][1]);
    const auto loaded = run.stage->templates.Load("variant_bar", doc);
    EXPECT_TRUE(loaded.ok()) << loaded.Describe();
    return "variant_bar";
}

TEST(MiniMergeTravelerItemsBar, AStaticCopyGreetsNoArrivalFollowsNoFindAndKeepsItsMarkerHidden) {
    StageRun run;
    Advance(run);
    run.event->MarkArrival();
    // The arrival is already pending when the copy is built, which would give a live bar padlocks
    // on the slots 4 and 5. The copy shows six shadows without padlocks and keeps its marker held.
    MiniMergeTravelerItemsBar& bar = run.BuildBar(VariantBar(run, [](nlohmann::json& c) { c["isLive"] = false; }));
    EXPECT_EQ(States(bar), "SSSSSS--");
    EXPECT_EQ(MarkerSlot(bar), -1);
    EXPECT_TRUE(bar.isKeyMarkerHeld());
    for (const auto* slot : bar.slots()) EXPECT_FALSE(slot->padlock()->node().activeSelf());
    int revealed = 0;
    rx::CompositeDisposable subs;
    bar.revealed().Subscribe([&](const auto*) { ++revealed; }).AddTo(subs);
    run.event->MarkDiscovered("mm_shell_2");
    run.board->StepSeconds(3);
    EXPECT_EQ(revealed, 0);
    EXPECT_EQ(States(bar), "SSSSSS--") << "a copy shows what it was set up with";
    // Consuming succeeds only while the arrival is still pending, so this shows that building and
    // stepping the copy has not used it up.
    EXPECT_TRUE(run.event->TryConsumeArrival()) << "the arrival is left for the live bar";
}

TEST(MiniMergeTravelerItemsBar, ABarWithoutItsSlotTemplateSaysSoAndStaysEmpty) {
    StageRun run;
    // Empties the log first, so the count of one below covers this build alone.
    platform::Log::ClearRecent();
    MiniMergeTravelerItemsBar& bar = run.BuildBar(VariantBar(run, [](nlohmann::json& c) { c["slotPrefab"] = "missing"; }));
    EXPECT_TRUE(bar.slots().empty());
    EXPECT_EQ(testsupport::LogLinesWith(
                  "[MiniMergeTravelerItemsBar] the slots host / scroll rect / slot prefab is not assigned on the scene's items bar."),
              1);
    platform::render::Sprite sprite;
    Vector3 at;
    // With no slots the queries answer false, and a find starts no queue.
    EXPECT_FALSE(bar.TryGetKeyMarkerIcon(sprite, at));
    EXPECT_FALSE(bar.IsSlotVisible("mm_shell_1"));
    run.event->MarkDiscovered("mm_shell_1");
    run.board->StepSeconds(2);
    EXPECT_FALSE(bar.isPlayingQueue());
}

} // namespace
