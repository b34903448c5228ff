/*
 * Checks the pending-reward box in its two roles: as the landing place registered for its reward
 * type, and as a panel that slides in and out. BoxWorld builds the box from an inline template,
 * gives its collector the Anchors fake and keeps pointers to the view and its rect. A test starts
 * Appear or Disappear, then steps the loop through Slide until the task completes. The positions
 * are compared with the laid-out x of 40.
 */
#include "platform/core/FrameLoop.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/PendingRewardCollectorView.h"
#include "rewards/presentation/RewardViewComponents.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Rewards;

// Keeps a working list of registered collectors and leaves the rest inert: the task-returning
// calls are complete at once, so nothing waits on this fake.
struct Anchors final : IRewardPresentationService {
    std::vector<IRewardCollector*> registered;
    void PresentAndGrant(const std::vector<std::shared_ptr<IRewardPromise>>&, const StartPositions&, bool, bool) override {}
    IRewardPromise& PresentAndGrant(const std::shared_ptr<IRewardPromise>& p, platform::Vector2, bool) override { return *p; }
    task::Task<void> Collect(const std::shared_ptr<IRewardPromise>&, platform::Vector2) override { return task::CompletedTask(); }
    void RegisterAnimationSource(const IRewardPromise&, platform::Vector2) override {}
    void RegisterAnimationSources(const StartPositions&) override {}
    task::Task<void> PlaySingleCollectAnimation(const std::shared_ptr<IRewardPromise>&) override { return task::CompletedTask(); }
    void RegisterAnchor(IRewardCollector& c) override { registered.push_back(&c); }
    void UnregisterAnchor(IRewardCollector& c) override { std::erase(registered, &c); }
    // The newest collector of the type wins. Null means that none is registered, which is how a
    // test sees that a disabled box has withdrawn.
    IRewardCollector* GetAnchorForReward(const std::string& type) const override {
        for (auto it = registered.rbegin(); it != registered.rend(); ++it)
            if ((*it)->rewardType() == type) return *it;
        return nullptr;
    }
};

// The merge screen's pending-reward box, laid out at (40, 120), with its collector.
struct BoxWorld {
    // Declared first because the scheduler, tweens and scenes are built over it, and so destroyed
    // after them.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("MergeScreen");
    platform::scene::ComponentRegistry components;
    std::shared_ptr<platform::scene::TemplateRegistry> templates;
    std::shared_ptr<Anchors> anchors = std::make_shared<Anchors>();
    PendingRewardCollectorView* view = nullptr;
    platform::ui::RectTransform* box = nullptr;

    // The component types and the injector are in place before the box is instantiated, and
    // anchors is already created by its member initialiser when the injector hands it over.
    BoxWorld() {
        platform::FrameLoop::SetCurrent(&loop);
        platform::ui::RegisterUiComponents(components);
        RegisterRewardViewComponents(components);
        templates = std::make_shared<platform::scene::TemplateRegistry>(components);
        templates->SetInjector([this](platform::scene::Component& c) {
            // The cast is to the base collector class, which is enough to reach the pending-reward
            // view and give it its service.
            if (auto* collector = dynamic_cast<RewardCollectorView*>(&c)) collector->Construct(anchors);
        });
        // The anchored position (40, 120) is the resting place that the slide tests measure from.
        EXPECT_TRUE(templates->Load("PendingRewardBox", nlohmann::json::parse(R"({"name": "PendingRewardBox",
            "components": [{"type": "RectTransform", "anchoredPosition": [40, 120], "sizeDelta": [160, 160]},
                           {"type": "PendingRewardCollectorView", "rewardType": "MergeFieldGeneral", "anchorRt": "Slot"}],
            "children": [{"name": "Slot", "components": [{"type": "RectTransform"}]}]})")).ok());
        platform::scene::Node* root = templates->Instantiate("PendingRewardBox", *scene.CreateNode("Canvas"));
        // Both pointers stay null if the template fails to instantiate, so the tests assert on the
        // view before using either.
        view = root ? root->GetComponent<PendingRewardCollectorView>() : nullptr;
        box = root ? root->GetComponent<platform::ui::RectTransform>() : nullptr;
    }
    float X() const { return box->anchoredPosition().x; }
    // Steps the slide frame by frame; gives the x positions it passed.
    std::vector<float> Slide(const task::Task<void>& slide) {
        std::vector<float> xs;
        // Capped at 60 frames, or 0.6 s, twice the length of the slide-in. A slide that never
        // finishes therefore ends the loop, and the caller's completion check fails instead of the
        // test hanging.
        for (int frame = 0; frame < 60 && !slide.IsCompleted(); ++frame) {
            loop.Step(1, 0.01f);
            // One entry for each frame stepped, so the size of the result also gives the duration
            // of the slide.
            xs.push_back(X());
        }
        return xs;
    }
};

TEST(PendingRewardCollectorView, IsTheLandingPlaceOfItsTypeWhileEnabled) {
    BoxWorld w;
    ASSERT_NE(w.view, nullptr);
    EXPECT_EQ(w.anchors->GetAnchorForReward("MergeFieldGeneral"), w.view);
    w.view->node().SetActive(false);
    EXPECT_EQ(w.anchors->GetAnchorForReward("MergeFieldGeneral"), nullptr);
}

TEST(PendingRewardCollectorView, SlidesInFromTheLeftAndOutOfTheScreen) {
    BoxWorld w;
    ASSERT_NE(w.view, nullptr);
    // Appear moves the box before any frame is stepped, so the starting x of -60 can be read
    // straight away.
    auto appear = w.view->Appear();
    EXPECT_FLOAT_EQ(w.X(), 40.0f - 100.0f) << "it starts a hundred units left of its place";
    const auto in = w.Slide(appear);
    ASSERT_TRUE(appear.IsCompletedSuccessfully());
    // The slide-in takes 0.3 s, give or take a frame and a half: 29 to 31 frames pass.
    EXPECT_NEAR(static_cast<float>(in.size()) * 0.01f, 0.3f, 0.015f);
    EXPECT_GT(*std::max_element(in.begin(), in.end()), 40.0f) << "the slide-in overshoots its place a little";
    // The overshoot has to settle exactly on the laid-out place, not merely near it.
    EXPECT_FLOAT_EQ(w.X(), 40.0f);

    auto disappear = w.view->Disappear();
    const auto out = w.Slide(disappear);
    ASSERT_TRUE(disappear.IsCompletedSuccessfully());
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 40.0f) << "it winds up before it leaves";
    EXPECT_FLOAT_EQ(w.X(), -500.0f);
    // The slide changes x alone, so the height from the layout is kept.
    EXPECT_FLOAT_EQ(w.box->anchoredPosition().y, 120.0f);
}

TEST(PendingRewardCollectorView, AnAppearAfterOrDuringASlideOutBringsTheBoxBackToItsPlace) {
    BoxWorld w;
    ASSERT_NE(w.view, nullptr);
    auto out = w.view->Disappear();
    w.Slide(out);
    // The box is at -500 now. A start worked out from there would be -600, so -60 proves that the
    // view remembers its laid-out x of 40 and does not take the current position for it.
    auto back = w.view->Appear();
    EXPECT_FLOAT_EQ(w.X(), -60.0f) << "from beside its place, not from off the screen";
    w.Slide(back);
    EXPECT_FLOAT_EQ(w.X(), 40.0f);

    auto leaving = w.view->Disappear();
    // A tenth of a second in, the slide-out is still under way, so the next Appear has to
    // interrupt it.
    w.loop.Step(10, 0.01f);
    auto returning = w.view->Appear();
    // Whoever awaits the interrupted slide is released at once. Only completion is checked here,
    // not whether it counts as a success.
    EXPECT_TRUE(leaving.IsCompleted()) << "the slide-out is stopped";
    w.Slide(returning);
    EXPECT_TRUE(returning.IsCompletedSuccessfully());
    // The box returns to 40 and not to the x where the slide-out was broken off.
    EXPECT_FLOAT_EQ(w.X(), 40.0f);
}

} // namespace
