/*
 * Runs a small two-page comic, built from a JSON template, through a TimelinePlayer and checks
 * what its tracks and markers do. The time is moved in three ways: SetTime jumps and calls no
 * marker, Advance plays a step and calls the markers it crosses, and the frame loop advances the
 * player by itself. Marker names are collected in the order they arrive, so one list shows order,
 * repeats and omissions together. The last test loads a faulty template and reads the error
 * report.
 */
#include "UiTestSupport.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TimelinePlayer.h"
#include "platform/ui/UiComponents.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace uitest;

// Two pages: page A shows until 1.05 s and its panel fades in over 0.5 s
// from 0.5 s; page B follows and slides in. Each page ends on a marker.
constexpr const char* kComic = R"({
  "name": "Comic",
  "components": [
    {"type": "RectTransform"},
    {"type": "TimelinePlayer", "duration": 2.0,
     "tracks": [
       {"kind": "active", "target": "A", "start": 0, "end": 1.05},
       {"kind": "active", "target": "B", "start": 1.05},
       {"kind": "fade", "target": "A/Panel", "start": 0.5, "end": 1.0, "from": 0, "to": 1},
       {"kind": "move", "target": "B", "start": 1.2, "end": 1.6, "from": [100, 0], "to": [0, 20]},
       {"kind": "scale", "target": "B", "start": 1.2, "end": 1.6, "from": 0.5, "to": 1}
     ],
     "markers": [{"time": 2.0, "name": "end"}, {"time": 1.0, "name": "page"}]}
  ],
  "children": [
    {"name": "A", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]}]},
    {"name": "B", "components": [{"type": "RectTransform"}]}
  ]
})";

// Owns everything the comic needs and keeps pointers to the nodes the tracks act on. The template
// registry is built from the component registry, so the two members must stay in this order.
struct Comic : UiFixture {
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
    TimelinePlayer* player = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
    CanvasGroup* panel = nullptr;
    std::vector<std::string> reached;

    explicit Comic(const char* text = kComic) {
        // The component types have to be registered before Load, which checks the template's
        // components against them.
        RegisterUiComponents(components);
        const auto loaded = templates.Load("Comic", nlohmann::json::parse(text));
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        Node* root = templates.Instantiate("Comic", *canvasNode);
        // Without a root the pointers stay null, which is why the tests assert on player before
        // they use it.
        if (!root) return;
        player = root->GetComponent<TimelinePlayer>();
        a = root->Find("A");
        b = root->Find("B");
        panel = root->Find("A/Panel")->GetComponent<CanvasGroup>();
        // This listener is added before any that a test adds, and it records every marker name,
        // including the one that makes a test pause.
        player->onMarker().AddListener([this](const std::string& name) { reached.push_back(name); });
    }
};

TEST(TimelinePlayer, TracksFollowThePlayhead) {
    Comic comic;
    ASSERT_NE(comic.player, nullptr);
    struct Case {
        float time;
        bool aShown, bShown;
        float panelAlpha;
        Vector2 bPosition;
        float bScale;
    };
    // Each row fixes one rule. At 0.75 the fade is halfway from 0.5 to 1.0, giving alpha 0.5. At
    // 1.05 the end of A's range is already outside it and the start of B's is inside, so the pages
    // swap with no gap or overlap. At 1.4 the move is halfway: (100, 0) to (0, 20) gives (50, 10),
    // and the scale 0.5 to 1 gives 0.75. Before its start a track holds "from", after its end
    // "to".
    const Case cases[] = {
        {0.0f, true, false, 0.0f, {100, 0}, 0.5f},   {0.75f, true, false, 0.5f, {100, 0}, 0.5f},
        {1.0f, true, false, 1.0f, {100, 0}, 0.5f},   {1.05f, false, true, 1.0f, {100, 0}, 0.5f},
        {1.4f, false, true, 1.0f, {50, 10}, 0.75f},  {2.0f, false, true, 1.0f, {0, 20}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.time));
        comic.player->SetTime(c.time);
        EXPECT_EQ(comic.a->activeSelf(), c.aShown);
        EXPECT_EQ(comic.b->activeSelf(), c.bShown);
        EXPECT_NEAR(comic.panel->alpha, c.panelAlpha, 1e-4f);
        ExpectVec(comic.b->GetComponent<RectTransform>()->anchoredPosition(), c.bPosition);
        EXPECT_NEAR(comic.b->localScale().x, c.bScale, 1e-4f);
    }
    EXPECT_TRUE(comic.reached.empty()) << "jumping calls no marker";
}

// A page end that pauses must leave the page on screen: the rest of the
// step that crossed the marker is not played.
TEST(TimelinePlayer, AMarkerThatPausesStopsThePlayheadOnIt) {
    Comic comic;
    ASSERT_NE(comic.player, nullptr);
    EXPECT_TRUE(comic.player->playing()) << "plays on awake by default";
    comic.player->onMarker().AddListener([&](const std::string& name) {
        if (name == "page") comic.player->Pause();
    });
    comic.player->Advance(0.6f);
    EXPECT_TRUE(comic.reached.empty());
    // This step would reach 1.2, but the marker at 1.0 pauses the player and the remaining 0.2 is
    // dropped. Had it been played, page A, which ends at 1.05, would be hidden.
    comic.player->Advance(0.6f);
    EXPECT_EQ(comic.reached, std::vector<std::string>{"page"});
    EXPECT_FALSE(comic.player->playing());
    EXPECT_FLOAT_EQ(comic.player->time(), 1.0f);
    EXPECT_TRUE(comic.a->activeSelf()) << "the first page stays";
    comic.player->Advance(1.0f);
    EXPECT_FLOAT_EQ(comic.player->time(), 1.0f) << "paused: steps change nothing";

    comic.player->Play();
    // Playing on from 1.0 must not call "page" again, although the playhead stands right on it.
    // The step of 5 is cut at the duration of 2.0, where the "end" marker still counts as reached.
    comic.player->Advance(5.0f);
    EXPECT_EQ(comic.reached, (std::vector<std::string>{"page", "end"})) << "markers in time order, each once";
    EXPECT_FLOAT_EQ(comic.player->time(), 2.0f);
    EXPECT_FALSE(comic.player->playing()) << "stops at its end";

    comic.player->Play();
    EXPECT_FLOAT_EQ(comic.player->time(), 0.0f) << "played again from the start";
    // The pausing listener is still attached, so the second run also halts at 1.0 and "end" is not
    // called again.
    comic.player->Advance(2.0f);
    EXPECT_EQ(comic.reached, (std::vector<std::string>{"page", "end", "page"})) << "the markers fire again on the second run";
    EXPECT_FLOAT_EQ(comic.player->time(), 1.0f);
}

TEST(TimelinePlayer, TheFrameLoopDrivesItWhilePlaying) {
    Comic comic;
    ASSERT_NE(comic.player, nullptr);
    comic.Frame(30);
    // Thirty default frames make about half a second. The tolerance of 0.02 leaves room for
    // roughly one frame more or less.
    EXPECT_NEAR(comic.player->time(), 0.5f, 0.02f);
    comic.player->Pause();
    comic.Frame(30);
    EXPECT_NEAR(comic.player->time(), 0.5f, 0.02f);
}

// Builds its own registries because the Comic fixture expects its template to load. The template
// has two mistakes, an unknown track kind and a marker without a time, and the report must name
// both, so loading may not stop at the first one.
TEST(TimelinePlayer, ATemplateWithAnUnknownTrackKindDoesNotLoad) {
    platform::scene::ComponentRegistry components;
    RegisterUiComponents(components);
    platform::scene::TemplateRegistry templates{components};
    const auto loaded = templates.Load("Bad", nlohmann::json::parse(R"({"name": "Bad", "components": [
        {"type": "TimelinePlayer", "duration": 1, "tracks": [{"kind": "spin", "target": "X"}],
         "markers": [{"name": "no time"}]}]})"));
    EXPECT_FALSE(loaded.ok());
    EXPECT_NE(loaded.Describe().find("tracks"), std::string::npos) << loaded.Describe();
    EXPECT_NE(loaded.Describe().find("markers"), std::string::npos) << loaded.Describe();
}

} // namespace
