/*
 * Sets up a screen on which the progress offer's templates can be made and run frame by frame. The
 * constructor registers the component types, loads the sprites and templates, installs the
 * injector and spawns the canvas, in that order; Make then puts a template's copy under the
 * canvas. FakeProgressOffer stands in for the service, with values a test sets directly, and Click
 * presses a button. Time moves only when a test runs frames, through Seconds or Until.
 */
#pragma once
#include "events/mini_merge/traveler/IMiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferComponents.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferClaimButtonView.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferRowView.h"

#include "rewards/presentation/RewardViewComponents.h"
#include "ui/rewards/RewardWidgetComponents.h"
#include "ui/widgets/WidgetComponents.h"
#include "ui/windows/WindowComponents.h"
#include "ui/hud/HudComponents.h"
#include "merge_screen/hints/HintMessagePanel.h"
#include "platform/particles/ParticleComponents.h"

#include "platform/core/FrameLoop.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Node.h"
#include "platform/task/CompletedTasks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "support/ScreenshotWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace offerstest {

namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
namespace Rewards = Orchardy::Scripts::Rewards;
using RewardState = MM::MiniMergeProgressOfferState::RewardState;
using Row = MM::MiniMergeProgressOfferState::Row;

// Calls the button's handler directly, so nothing on screen can cover the button or catch the
// click. The assertion leaves only this helper: a null button fails the test, but the test goes
// on.
inline void Click(platform::ui::Button* button) {
    ASSERT_NE(button, nullptr);
    platform::ui::PointerEventData click;
    button->OnPointerClick(click);
}

// The offer as the badge and the window read it, set by the test.
struct FakeProgressOffer final : MM::IMiniMergeProgressOfferService {
    // The test moves active, changed and claimable by hand, and each on its own: a new claimable
    // count does not fire changed.
    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return active; }
    rx::Observable<rx::Unit> changedRx() const override { return changed.AsObservable(); }
    const rx::IReadOnlyReactiveProperty<int>& claimableCountRx() const override { return claimable; }
    const Orchardy::Scripts::Core::IReadOnlyTimer* timer() const override { return nullptr; }
    const MM::MiniMergeProgressOfferConfig& currentConfig() const override { return config; }
    bool isTicketBought() const override { return false; }
    bool isBuying() const override { return false; }
    std::vector<Row> GetRowStates() const override { return {}; }
    // The actions do nothing here. Claims return null or an empty list, and buying a ticket
    // answers false at once.
    std::shared_ptr<Rewards::IRewardPromise> Claim(const std::string&, bool) override { return nullptr; }
    std::vector<Claimed> ClaimAll(bool) override { return {}; }
    std::vector<std::string> TakeNewlyUnlocked() override { return {}; }
    task::Task<bool> BuyTicket(std::string) override { return task::FromResult(false); }
    std::string GetTicketPrice() const override { return ""; }
    std::vector<Rewards::RewardData> TakeEndOfRunRewards(const std::string&, int32_t, const IsDiscovered&) override { return {}; }
    rx::ReactiveProperty<bool> active{false};
    rx::Subject<rx::Unit> changed;
    rx::ReactiveProperty<int> claimable{0};
    MM::MiniMergeProgressOfferConfig config;
};

// A phone screen with the offer's shipped templates under one canvas.
struct OffersWorld : testsupport::ScreenshotWorld {
    explicit OffersWorld(int w = 1080, int h = 1920) : ScreenshotWorld(w, h) {
        // The types come first, so that the templates loaded below find their components
        // registered.
        platform::scene::ComponentRegistry& r = *components;
        Orchardy::Scripts::Core::RegisterWidgetComponents(r);
        Rewards::RegisterRewardViewComponents(r);
        Orchardy::Scripts::UI::RegisterRewardWidgetComponents(r);
        MM::RegisterMiniMergeOfferComponents(r);
        Orchardy::Scripts::Core::RegisterWindowComponents(r);
        Orchardy::Scripts::UI::RegisterHudComponents(r);
        Orchardy::Scripts::MergeScreen::RegisterHintMessageComponents(r);
        platform::particles::RegisterParticleComponents(r, &sprites);
        const auto folder = testsupport::SourceDir() / "assets" / "events" / "mini_merge" / "traveler";
        EXPECT_TRUE(sprites.extra.Load(folder / "MiniMergeProgressOfferSpriteAtlas.json", textures, scale()));
        for (const char* name : {"MiniMergeProgressOfferReward", "MiniMergeProgressOfferClaimButton", "MiniMergeProgressOfferRow",
                                 "MiniMergeProgressOfferBadge", "MiniMergeProgressOfferWindow"}) {
            // The key is the path without its extension, under the same prefix that Make adds.
            // MiniMergeProgressOfferRow.json is thus loaded as
            // events/mini_merge/traveler/MiniMergeProgressOfferRow and made by its short name.
            const auto loaded = templates.LoadFile(std::string("events/mini_merge/traveler/") + name, folder / (std::string(name) + ".json"));
            EXPECT_TRUE(loaded.ok()) << name << ": " << loaded.Describe();
        }
        // The empty deleter leaves the registry to this world, so shared is good only for as long
        // as the world lives.
        shared = std::shared_ptr<const platform::scene::TemplateRegistry>(&templates, [](const auto*) {});
        // Rows get the registry through the injector. The cast gives null for other components,
        // which are left for the test to construct.
        templates.SetInjector([this](platform::scene::Component& component) {
            if (auto* row = dynamic_cast<MM::MiniMergeProgressOfferRowView*>(&component)) row->Construct(shared);
        });
        canvas = SpawnFile(testsupport::SourceDir() / "tests" / "ui" / "window_screens" / "ScreenCanvas.json");
    }

    // Returns null when the template cannot be made, which also fails the test, or when the made
    // node has no component T, which does not. Callers check the result.
    template <class T>
    T* Make(const std::string& key) {
        platform::scene::Node* made = templates.Instantiate("events/mini_merge/traveler/" + key, *canvas);
        EXPECT_NE(made, nullptr) << key;
        return made ? made->GetComponent<T>() : nullptr;
    }
    MM::MiniMergeProgressOfferClaimButtonView* Button() {
        auto* button = Make<MM::MiniMergeProgressOfferClaimButtonView>("MiniMergeProgressOfferClaimButton");
        if (button) button->Setup(Rewards::RewardData("gold", 5, "Currency"));
        return button;
    }
    // Runs frames of 1/60 s until `seconds` more of unscaled time went by.
    void Seconds(double seconds) {
        // The small slack absorbs rounding in the summed frame times: 0.5 s is 30 frames, and
        // without it a sum a hair too short would add another. A span of zero or less, as Until
        // passes for a moment already gone, runs no frame.
        const double until = loop.unscaledTime() + seconds - 1e-9;
        while (loop.unscaledTime() < until) loop.RunFrame(1.0 / 60);
    }
    // Up to the first frame at or after `at` seconds of unscaled time.
    void Until(double at) { Seconds(at - loop.unscaledTime()); }

    // Filled in the constructor and used by the injector each time a row is made.
    std::shared_ptr<const platform::scene::TemplateRegistry> shared;
    platform::scene::Node* canvas = nullptr;
};

} // namespace offerstest
