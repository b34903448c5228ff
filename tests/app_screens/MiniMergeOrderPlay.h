/*
 * Runs the whole game in process for the mini-merge app tests, over a data folder of its own and
 * on a clock that the test moves. The constructor installs that clock and lays down a kept folder;
 * the small helpers then find services in the scene container, turn world places into screen
 * points and send presses through the backend. BrewAndClaim strings these together to carry one
 * order from ingredients to claim. Quit saves, records how much clock time went by and copies the
 * folder out, so that a second instance given that folder and that time goes on from there.
 */
#pragma once
#include "MergeScreenApp.h"

#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/panel/OrderView.h"
#include "orders/panel/OrdersPanelView.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace appscreens {

// A start of the game over a data folder, played as the mini-merge events'
// app tests play it: on the game's own clock, orders brewed and claimed by
// scripted taps, quit and started again over the kept folder.
struct MiniMergeOrderPlay : MergeScreenApp {
    using OrdersService = Orchardy::Scripts::Orders::IOrdersService;

    // A null `kept` means a fresh start. For a restart, pass the folder that Quit filled and the
    // `passed` of the run that filled it, so the game's time does not jump back.
    MiniMergeOrderPlay(platform::Vector2 screen, const std::filesystem::path* kept, std::chrono::nanoseconds alreadyPassed)
        : MergeScreenApp(screen) {
        size = screen;
        // ServerTime is static and keeps a pointer to this object's clock, so two of these must
        // not be alive at once: the last constructed wins, and the first destroyed clears the
        // clocks for both.
        Orchardy::Scripts::Core::ServerTime::SetClocks(&clock, &clock);
        clock.Advance(alreadyPassed);
        // A restart finds the data folder the last start left, before anything opens it.
        if (kept) std::filesystem::copy(*kept, dir.path(), std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    ~MiniMergeOrderPlay() { Orchardy::Scripts::Core::ServerTime::SetClocks(nullptr, nullptr); }

    // The first 19 characters are the date and time down to whole seconds, as in
    // YYYY-MM-DDThh:mm:ss; a fraction or offset behind them is cut. Z is appended whatever was
    // cut, so pass a UTC time.
    static std::string Stamp(Orchardy::Scripts::Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }
    Orchardy::Scripts::Core::DateTime DeviceNow() {
        const auto deviceNow = std::chrono::duration_cast<std::chrono::milliseconds>(clock.UtcNow().time_since_epoch()).count();
        return Orchardy::Scripts::Core::DateTime::FromUnixMilliseconds(deviceNow);
    }

    OrdersService& orders() { return *sceneContainer().Resolve<OrdersService>(); }
    Orchardy::Scripts::Orders::OrdersPanelView& panel() { return *sceneContainer().Resolve<Orchardy::Scripts::Orders::OrdersPanelView>(); }
    Orchardy::Scripts::MergeScreen::Tools::IPotTableService& pots() {
        return *sceneContainer().Resolve<Orchardy::Scripts::MergeScreen::Tools::IPotTableService>();
    }
    Orchardy::Scripts::MergeScreen::Tools::PotTableRenderer& table() {
        return *root()->Find("PotTableRenderer")->GetComponent<Orchardy::Scripts::MergeScreen::Tools::PotTableRenderer>();
    }
    // Null both when the panel has no card for the id and when its view is not an OrderView.
    Orchardy::Scripts::Orders::OrderView* Card(int32_t id) {
        Orchardy::Scripts::Orders::IOrderView* view = nullptr;
        return panel().TryGetOrderView(id, view) ? dynamic_cast<Orchardy::Scripts::Orders::OrderView*>(view) : nullptr;
    }
    platform::Vector2 ScreenOfWorld(platform::Vector3 at) { return camera()->camera().WorldToScreenPoint({at.x, at.y}); }
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre wherever the pivot is:
    // (100, 200) and (300, 260) give (200, 230).
    platform::Vector2 ScreenOfButton(platform::ui::Button& button) {
        platform::Vector3 c[4];
        button.node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        return ScreenOfWorld({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
    }
    // A node by name in a loaded scene, or in any, the persistent one last.
    platform::scene::Node* FindIn(platform::scene::Scene* scene, const char* name) {
        // A null scene counts as one without roots, so looking in a scene that is not loaded gives
        // null.
        for (platform::scene::Node* root : scene ? scene->GetRootNodes() : std::vector<platform::scene::Node*>{})
            if (platform::scene::Node* found = root->name() == name ? root : root->FindChildRecursive(name)) return found;
        return nullptr;
    }
    platform::scene::Node* FindAnywhere(const char* name) {
        for (size_t i = 0; i < engine.scenes().sceneCount(); ++i)
            if (platform::scene::Node* found = FindIn(engine.scenes().GetSceneAt(i), name)) return found;
        return FindIn(&engine.scenes().persistentScene(), name);
    }
    // A press, a move in `steps` frames and a release, as a finger drags on a board.
    void DragOnBoard(platform::Vector2 from, platform::Vector2 to, int steps = 8) {
        backend.PressAt(from).NextFrame();
        // Counting from 1 skips the pressed point and ends at t = 1, exactly on `to`: 0 to 80 in 8
        // steps goes 10, 20, up to 80.
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            backend.MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}).NextFrame();
        }
        backend.Release().NextFrame();
        StepFrames(steps + 30);
    }
    void PassSeconds(int seconds) {
        // The clock jumps in one go; the frames after it let whatever waits on the time react
        // before the caller looks.
        clock.Advance(std::chrono::seconds(seconds));
        StepFrames(90);
    }
    // The player's way: the ingredients dragged onto the pot cells, a tap on the pot, the brewing's wait, a tap on its claim.
    void BrewAndClaim(const std::shared_ptr<Orchardy::Scripts::Orders::OrderData>& order) {
        namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
        boot->container().Resolve<Tools::IPlayerInventoryService>()->SetPotLockState(0, Tools::EToolLockState::ReadyToUnlock);
        StepFrames(90);
        const auto& potCells = state().specialCells();
        // Stops at the shorter of the two lists, one ingredient to a pot cell in the order of the
        // requirements.
        for (size_t i = 0; i < order->requirements.size() && i < potCells.size(); ++i) {
            const auto& ingredient = order->requirements[i];
            Orchardy::Scripts::MergeField::HexCell* cell = Place(ingredient.categoryId() + std::to_string(ingredient.lvl()));
            // A failed ASSERT returns from this helper only, so the calling test has to check for
            // a fatal failure itself.
            ASSERT_NE(cell, nullptr);
            Drag(*cell, ScreenOf(*potCells[i]));
            StepFrames(30);
        }
        StepFrames(5);
        ASSERT_EQ(orders().preparedMatchedOrderRx().Value(), order->id()) << "the pot cells prepare the order";
        InProcessApp::Tap(ScreenOfWorld(table().PotAt(0)->node().position()));
        ASSERT_TRUE(pots().activePotRx().Value()->isBusy()) << "the tap started the brewing";
        StepFrames(270);
        const auto brewing = pots().activePotRx().Value()->potionCraftEventRx().Value();
        ASSERT_NE(brewing, nullptr);
        // The cast drops the fraction of a second, and the 2 more than makes up for it: with 12.7
        // s left, 14 s pass.
        PassSeconds(static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(brewing->timer().leftTimeRx().Value()).count()) + 2);
        ASSERT_EQ(order->status(), Orchardy::Scripts::Orders::EOrderStatus::Completed);
        Tools::PotView& pot = *table().PotAt(0);
        ASSERT_TRUE(pot.isClaimShown());
        InProcessApp::Tap(ScreenOfButton(*pot.claimButton()));
        StepFrames(60 * 4);
    }
    // Saved as the game saves on quit, and the data folder kept for the next start.
    void Quit(const std::filesystem::path& kept) {
        boot->container().Resolve<Orchardy::Scripts::Core::ISaveService>()->SaveAll(Orchardy::Scripts::Core::ESaveLoadReason::AppQuit);
        passed = std::chrono::duration_cast<std::chrono::nanoseconds>(clock.UtcNow().time_since_epoch()) - startedAt;
        // The run ends before the copy, so what is written while it shuts down is in the kept
        // folder too.
        EndRun();
        std::filesystem::copy(dir.path(), kept, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    // Initialised before the constructor's body advances the clock, so `passed` adds up over
    // restarts: a start given 3600 s that runs for 100 s more reports 3700 s.
    std::chrono::nanoseconds startedAt = std::chrono::duration_cast<std::chrono::nanoseconds>(clock.UtcNow().time_since_epoch());
    std::chrono::nanoseconds passed{};
};

} // namespace appscreens
