/*
 * Checks the lookup of active nodes by name or slash-separated path over all loaded scenes of one
 * world. LookupWorld builds a fixed tree with repeated names, inactive branches and a persistent
 * node, and the tests query it as it stands or after changing it. Results are compared by node
 * address, so a match of the right name in the wrong place fails.
 */
#include "SceneTestSupport.h"

#include "platform/scene/FindActive.h"

#include <gtest/gtest.h>

namespace {

using namespace scenetest;
using platform::scene::FindActive;

// Two scenes and the persistent one:
//   Test:    Screen/Panel/Button, Screen/Panel/Hidden(inactive)/Icon, Screen/Off(inactive)
//   Extra:   Popup/Panel/Close, Popup/Panel/Button (a second "Panel/Button")
//   persist: Hud/Settings
struct LookupWorld {
    // Must stay first: the members below are initialised in declaration order and build their
    // nodes through it.
    SceneFixture f;
    Scene& extra = f.manager.CreateScene("Extra");
    Node* screen = f.scene.CreateNode("Screen");
    Node* panel = screen->CreateChild("Panel");
    Node* button = panel->CreateChild("Button");
    Node* hidden = panel->CreateChild("Hidden");
    Node* icon = hidden->CreateChild("Icon");
    Node* off = screen->CreateChild("Off");
    Node* popup = extra.CreateNode("Popup");
    Node* popupPanel = popup->CreateChild("Panel");
    Node* close = popupPanel->CreateChild("Close");
    Node* popupButton = popupPanel->CreateChild("Button");
    Node* hud = f.scene.CreateNode("Hud");
    Node* settings = hud->CreateChild("Settings");

    LookupWorld() {
        hidden->SetActive(false);
        off->SetActive(false);
        // Hud starts as a root of the first scene and is moved out of it here, so finding it later
        // shows that the persistent scene is searched too.
        f.manager.DontDestroyOnLoad(hud);
    }
};

TEST(FindActive, NamesAndPathsOverEveryLoadedScene) {
    LookupWorld w;
    struct Case {
        const char* query;
        // A pointer to member lets the table name a node before it is tied to the instance w.
        Node* LookupWorld::*expected;
    };
    const Case cases[] = {
        {"Screen", &LookupWorld::screen},
        {"Button", &LookupWorld::button},          // depth first, first scene first
        {"Panel/Button", &LookupWorld::button},    // the first chain that exists
        {"Panel/Close", &LookupWorld::close},      // the first "Panel" lacks it: the next one is tried
        {"Popup/Panel/Button", &LookupWorld::popupButton},
        {"Screen/Panel", &LookupWorld::panel},
        {"Close", &LookupWorld::close},            // in the second scene
        {"Settings", &LookupWorld::settings},      // in the persistent scene
        {"Hud/Settings", &LookupWorld::settings},
    };
    for (const Case& c : cases) EXPECT_EQ(FindActive(w.f.loop.world(), c.query), w.*c.expected) << c.query;
}

TEST(FindActive, InactiveMalformedAndMissingAreNotFound) {
    LookupWorld w;
    // Icon is active itself but sits under an inactive parent. Screen/Button leaves out a level,
    // and Button/Panel has the levels reversed.
    for (const char* query : {"Hidden", "Icon", "Panel/Hidden/Icon", "Off", "Screen/Off", "", "/", "Panel/",
                              "Panel//Button", "Screen/Button", "Missing", "Button/Panel"})
        EXPECT_EQ(FindActive(w.f.loop.world(), query), nullptr) << '"' << query << '"';
}

TEST(FindActive, FollowsActivationAndDestruction) {
    LookupWorld w;
    const auto& world = w.f.loop.world();
    w.hidden->SetActive(true);
    EXPECT_EQ(FindActive(world, "Panel/Hidden/Icon"), w.icon);
    w.panel->SetActive(false);
    EXPECT_EQ(FindActive(world, "Panel/Button"), w.popupButton) << "the inactive panel is skipped";
    w.f.manager.UnloadScene("Extra");
    // The frame lets the unload take effect before the lookup. With Panel inactive and Extra gone,
    // no Panel/Button is left, while Settings is untouched in the persistent scene.
    w.f.Frame();
    EXPECT_EQ(FindActive(world, "Panel/Button"), nullptr);
    EXPECT_EQ(FindActive(world, "Settings"), w.settings);
}

TEST(FindActive, OnlyTheGameOfThatWorld) {
    // Both worlds are alive at the same time, so a lookup that mixed them would find the other
    // one's node.
    LookupWorld a;
    SceneFixture b;
    b.scene.CreateNode("Only");
    EXPECT_EQ(FindActive(a.f.loop.world(), "Only"), nullptr);
    EXPECT_NE(FindActive(b.loop.world(), "Only"), nullptr);
    EXPECT_EQ(FindActive(b.loop.world(), "Screen"), nullptr);
}

} // namespace
