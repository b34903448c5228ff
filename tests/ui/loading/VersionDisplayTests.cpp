/*
 * Spawns the version display from its template and checks its label against the boot status line.
 * The fixture sets the static boot environment before the spawn, so the line already carries
 * "0.9.1" when the display comes up. One test looks at the first text and the scene the node lives
 * in, the other at when the label is written again.
 */
#include "ViewWorld.h"

#include "core/boot/BootAnalytics.h"
#include "core/boot/BootDiagnostics.h"
#include "ui/loading/VersionDisplay.h"

#include "platform/ui/Text.h"

namespace {

using namespace loadingtest;
using Orchardy::Scripts::Core::BootAnalytics;
using Orchardy::Scripts::Core::BootDiagnostics;

class VersionDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        BootDiagnostics::Environment environment;
        environment.appVersion = "0.9.1";
        environment.platformName = "Desktop";
        BootDiagnostics::SetEnvironment(environment);
        BootDiagnostics::AutoStart();
        root = world.Spawn("loading/VersionDisplay");
        ASSERT_NE(root, nullptr);
        label = root->Find("Label")->GetComponent<platform::ui::Text>();
        ASSERT_NE(label, nullptr);
    }
    void TearDown() override {
        // Boot state is static and outlives the fixture, so it is put back here for the next test.
        BootAnalytics::Reset();
        BootDiagnostics::SetEnvironment({});
    }

    ViewWorld world;
    platform::scene::Node* root = nullptr;
    platform::ui::Text* label = nullptr;
};

TEST_F(VersionDisplayTest, ShowsTheStatusLineFromItsFirstFrameAndSurvivesSceneLoads) {
    EXPECT_EQ(label->text(), *BootDiagnostics::BuildStatusLine());
    EXPECT_NE(label->text().find("0.9.1"), std::string::npos);
    // Spawn instantiates into the world's own scene. No scene load is run here; sitting in the
    // persistent scene is what the test takes as surviving one.
    EXPECT_EQ(root->scene(), &world.scenes.persistentScene());
}

TEST_F(VersionDisplayTest, RewritesTheLabelOnlyAfterTheLineWasRebuilt) {
    // A text the display did not write shows whether it wrote again.
    label->setText("untouched");
    world.Step(3);
    EXPECT_EQ(label->text(), "untouched") << "an unchanged line is not set again";

    BootDiagnostics::SetPending("SaveService, ContentService");
    world.Step(1);
    EXPECT_EQ(label->text(), *BootDiagnostics::BuildStatusLine());
    EXPECT_NE(label->text().find("pending: SaveService, ContentService"), std::string::npos);

    label->setText("untouched");
    BootDiagnostics::SetPending("SaveService, ContentService"); // same value: the line object is kept
    world.Step(2);
    EXPECT_EQ(label->text(), "untouched");
}

} // namespace
