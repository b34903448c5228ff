#pragma once
#include "MergeScreenApp.h"

#include "rewards/presentation/IRewardCollector.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "ui/hud/TopPanelView.h"

#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace appscreens {

// Follows the currency icons a grant flies ("TempCurrency") frame by frame, on
// the screen: how many frames showed one, and how near one came to the box of
// the counter the reward's kind lands on at that moment (0: inside it), with
// whether that counter is the top panel's.
struct RewardFlightWatch {
    RewardFlightWatch(MergeScreenApp& app, std::string rewardType) : app(app), rewardType(std::move(rewardType)) {}

    void Look() {
        auto presentation = app.boot->container().Resolve<Orchardy::Scripts::Rewards::IRewardPresentationService>();
        auto* collector = dynamic_cast<platform::scene::Component*>(presentation->GetAnchorForReward(rewardType));
        if (!collector) return;
        landsOnTopPanel = collector->node().GetComponentInParent<Orchardy::Scripts::UI::TopPanelView>(true) != nullptr;
        const auto box = app.BoxOf(collector->node());
        bool seen = false;
        for (auto* icon : app.engine.scenes().FindObjectsOfType<platform::ui::Image>()) {
            if (icon->node().name() != "TempCurrency" || !icon->node().activeInHierarchy()) continue;
            seen = true;
            const auto at = Centre(icon->node());
            const float dx = std::max({box.left - at.x, 0.f, at.x - box.right});
            const float dy = std::max({box.bottom - at.y, 0.f, at.y - box.top});
            nearest = std::min(nearest, std::hypot(dx, dy));
        }
        if (seen) ++framesInFlight;
    }
    // Steps until `done`, looking at every frame.
    bool StepUntil(const std::function<bool()>& done, int seconds = 20) {
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame) {
            app.StepFrames(1);
            Look();
        }
        return done();
    }
    bool landed() const { return framesInFlight > 0 && nearest <= kLandingMargin; }

    // Screen points around the counter's box where an icon counts as landed.
    static constexpr float kLandingMargin = 8.f;
    MergeScreenApp& app;
    std::string rewardType;
    int framesInFlight = 0;
    float nearest = std::numeric_limits<float>::infinity();
    bool landsOnTopPanel = false;

private:
    platform::Vector2 Centre(const platform::scene::Node& node) {
        const auto box = app.BoxOf(node);
        return {(box.left + box.right) / 2, (box.bottom + box.top) / 2};
    }
};

} // namespace appscreens
