/*
 * Checks how anchors placed in a scene register with the grant service as landing places for a
 * reward kind. AnchorRig creates a node with an anchor view configured from JSON and connects it
 * to the service, and the tests then ask the service which anchor it returns. Enabling, disabling
 * or destroying the node is what changes the answer, with no frame stepped in between.
 */
#include "GrantWorld.h"

#include "rewards/grant/GrantRewardAnchorView.h"
#include "rewards/grant/GrantRewardAnchorViewExtensions.h"

#include "platform/core/FrameLoop.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace granttest;
using Rewards::GrantRewardAnchorView;
using Rewards::IGrantRewardAnchor;

struct AnchorRig {
    // Declared before the scenes so that it is destroyed after them: the anchors still reach the
    // service while their nodes are being torn down.
    GrantWorld flow;
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Test");
    // The view holds the service as its interface; the world owns it.
    std::shared_ptr<Rewards::IGrantRewardService> service{std::shared_ptr<void>(), &flow.service};

    // The kind is passed as text in the settings, either a name or a number written as a string.
    // Construct follows AddComponent because the service is handed to a component that already
    // exists.
    GrantRewardAnchorView* Make(const char* name, const char* type, platform::Vector3 at) {
        auto* n = scene.CreateNode(name);
        n->setPosition(at);
        const nlohmann::json json = {{"rewardType", type}};
        platform::scene::ComponentSettings settings(json, name, nullptr);
        auto* anchor = n->AddComponent<GrantRewardAnchorView>(settings);
        anchor->Construct(service);
        return anchor;
    }
};

} // namespace

TEST(GrantRewardAnchorView, IsTheLandingPlaceOfItsKindOnlyWhileEnabled) {
    AnchorRig rig;
    auto* gems = rig.Make("Gems", "GemCurrency", {10, 20, 0});
    auto* panel = rig.Make("Panel", "4", {30, 40, 0});
    auto* energy = rig.Make("Energy", "EnergyCurrency", {0, 0, 0});
    EXPECT_EQ(gems->rewardType(), ERewardType::GemCurrency);
    EXPECT_EQ(panel->rewardType(), ERewardType::GemCurrency) << "a saved number names the kind too";
    // Gems and Panel serve the same kind, and the one registered last wins. Energy, added later
    // still, does not affect them because the lookup goes by kind.
    EXPECT_EQ(rig.flow.service.GetAnchorForReward(ERewardType::GemCurrency), static_cast<IGrantRewardAnchor*>(panel));
    EXPECT_EQ(rig.flow.service.GetAnchorForReward(ERewardType::EnergyCurrency), static_cast<IGrantRewardAnchor*>(energy));

    // Disabling Panel uncovers Gems, which stayed registered underneath; enabling it again puts it
    // back on top.
    panel->node().SetActive(false);
    EXPECT_EQ(rig.flow.service.GetAnchorForReward(ERewardType::GemCurrency), static_cast<IGrantRewardAnchor*>(gems));
    EXPECT_EQ(gems->position(), (platform::Vector3{10, 20, 0}));
    panel->node().SetActive(true);
    EXPECT_EQ(rig.flow.service.GetAnchorForReward(ERewardType::GemCurrency), static_cast<IGrantRewardAnchor*>(panel));

    // Both nodes go at once, without waiting for the end of a frame, and the service must answer
    // null instead of returning a destroyed view.
    platform::scene::Object::DestroyImmediate(&panel->node());
    platform::scene::Object::DestroyImmediate(&gems->node());
    EXPECT_EQ(rig.flow.service.GetAnchorForReward(ERewardType::GemCurrency), nullptr)
        << "a destroyed anchor leaves nothing dangling";
}

TEST(GrantRewardAnchorView, AnUnknownKindFallsBackToGeneralAndHasNoCounterToLandOn) {
    AnchorRig rig;
    auto* odd = rig.Make("Odd", "Stardust", {0, 0, 0});
    EXPECT_EQ(odd->rewardType(), ERewardType::General);
    // The unknown name does not leave the anchor out: it is registered and found under General.
    EXPECT_EQ(rig.flow.service.GetAnchorForReward(ERewardType::General), static_cast<IGrantRewardAnchor*>(odd));
    EXPECT_EQ(Rewards::GrantRewardAnchorViewExtensions::FindCurrencyViewComponent(odd), nullptr)
        << "no counter on the anchor or above it";
}
