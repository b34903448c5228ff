/*
 * Checks how a configured scene name turns into the board scene to load, and how an event passes
 * close and reload requests to whoever hosts its overlay. The resolver is tested on its own, with
 * a set of names playing the scenes that can be loaded. The request test uses a real event but
 * needs no active run, since the handoff is bound to the event itself.
 */
#include "MiniMergeEventWorld.h"

#include "events/mini_merge/overlay/MiniMergeOverlayHandoff.h"
#include "events/mini_merge/overlay/MiniMergeSceneResolver.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

using namespace minimergetest;
using MM::MiniMergeSceneResolver;
using testsupport::LogLinesWith;

TEST(MiniMergeSceneResolver, ResolvesConfiguredNamesAgainstTheScenesTheGameCarries) {
    struct Case {
        const char* label;
        std::set<std::string> loadable;
        std::string configured;
        std::string scene;
        bool misconfigured;
    };
    const std::set<std::string> both = {"MiniMergeScene_A", "MiniMergeScene", "MiniMergeScene_B", "Tower"};
    // The fallback is MiniMergeScene_A, or the legacy MiniMergeScene when that is the one that can
    // be loaded; with neither, MiniMergeScene_A is still returned and flagged. A given name that
    // cannot be used sets the flag even when the fallback loads.
    const std::vector<Case> cases = {
        {"blank, default present", both, "", "MiniMergeScene_A", true},
        {"blank, only the legacy scene", {"MiniMergeScene"}, "  ", "MiniMergeScene", false},
        {"blank, none", {}, "", "MiniMergeScene_A", true},
        {"own board scene", both, "MiniMergeScene_B", "MiniMergeScene_B", false},
        {"blanks around the name", both, "  MiniMergeScene_B\t", "MiniMergeScene_B", false},
        {"unknown board scene", both, "MiniMergeScene_C", "MiniMergeScene_A", true},
        {"unknown, only legacy", {"MiniMergeScene"}, "MiniMergeScene_C", "MiniMergeScene", true},
        // A loadable scene that is no board would never announce the board.
        {"loadable non-board scene", both, "Tower", "MiniMergeScene_A", true},
        {"prefix is case-sensitive", {"minimergescene_b", "MiniMergeScene_A"}, "minimergescene_b", "MiniMergeScene_A", true},
    };
    for (const auto& c : cases) {
        // The set matches names exactly, so the padded "  MiniMergeScene_B\t" succeeds because
        // Resolve trims before it asks.
        MiniMergeSceneResolver resolver([&](const std::string& name) { return c.loadable.contains(name); });
        const auto resolution = resolver.Resolve(c.configured);
        EXPECT_EQ(resolution.sceneName, c.scene) << c.label;
        EXPECT_EQ(resolution.isMisconfigured, c.misconfigured) << c.label;
    }
}

TEST(MiniMergeSceneResolver, RefusesAMissingPredicateAndRecognisesBoardNames) {
    try {
        MiniMergeSceneResolver resolver{MiniMergeSceneResolver::CanLoadScene{}};
        FAIL() << "an empty predicate was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("canLoadScene"), std::string::npos);
    }
    EXPECT_TRUE(MiniMergeSceneResolver::IsMiniMergeSceneName("MiniMergeScene"));
    EXPECT_TRUE(MiniMergeSceneResolver::IsMiniMergeSceneName("MiniMergeScene_A"));
    EXPECT_FALSE(MiniMergeSceneResolver::IsMiniMergeSceneName(""));
    // The name has to begin with the whole of "MiniMergeScene": this one is too short, and the
    // leading blank below breaks the match, so trimming is up to the caller.
    EXPECT_FALSE(MiniMergeSceneResolver::IsMiniMergeSceneName("MiniMerge"));
    EXPECT_FALSE(MiniMergeSceneResolver::IsMiniMergeSceneName(" MiniMergeScene"));
}

TEST(MiniMergeOverlayRequests, GoToTheHandoffOrWarnWithoutOne) {
    EventWorld world;
    auto event = world.Make();
    event->RequestOverlayClose();
    event->RequestOverlayReload();
    EXPECT_EQ(LogLinesWith("MiniMerge overlay: no close handler bound (standalone hosting?)"), 1);
    EXPECT_EQ(LogLinesWith("MiniMerge overlay: no reload handler bound (standalone hosting?)"), 1);

    int closes = 0, reloads = 0;
    auto handoff = std::make_shared<MM::MiniMergeOverlayHandoff>();
    handoff->requestClose = [&] { ++closes; };
    event->SetOverlayHandoff(handoff);
    event->RequestOverlayClose();
    event->RequestOverlayReload();
    EXPECT_EQ(closes, 1);
    // The count includes the earlier warning: one without a handoff, one for a handoff whose
    // reload handler is still empty.
    EXPECT_EQ(LogLinesWith("no reload handler bound"), 2);
    // Set after binding and still used, so the event consults the shared handoff at request time
    // and does not keep a copy of its handlers.
    handoff->requestReload = [&] { ++reloads; };
    event->RequestOverlayReload();
    EXPECT_EQ(reloads, 1);
    event->SetOverlayHandoff(nullptr);
    event->RequestOverlayClose();
    EXPECT_EQ(closes, 1);
}

} // namespace
