#pragma once
#include "events/season_pass/SeasonPassConfigRepository.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class CanvasGroup;
} // namespace platform::ui

namespace Orchardy::Scripts::Events::SeasonPass {

// The card of a pass bought during the season: it pops in over a dimmer,
// waits for continue, and its ticket flies in an arc into the header, which
// then takes the new pass's look.
//
// Template settings: "root", "dimmer" (canvas group), "goldenHolder", "goldenTicket", "goldenContinue",
// "deluxeHolder", "deluxeTicket", "deluxeContinue", "flyingHolder" (node paths).
class SeasonPassStatePayoutView final : public Core::InnerView<> {
public:
    static constexpr float _DIMMER_FADE = 0.12f;
    static constexpr int _APPEAR_DELAY_MS = 400;
    static constexpr float _APPEAR_DURATION = 0.9f;
    static constexpr float _APPEAR_OVERSHOOT = 1.7f;
    static constexpr float _FLY_WINDUP = 0.15f;
    static constexpr float _FLY_START_SCALE = 1.3f;
    static constexpr float _FLY_DURATION = 0.45f;
    static constexpr float _FLY_ARC_FACTOR = 0.45f;

    explicit SeasonPassStatePayoutView(platform::scene::ComponentSettings& settings);

    // Hides the overlay; the main window calls it once at set-up.
    void Prepare();
    // The whole presentation: the bought pass's card, its continue tap and the ticket's flight onto flyTarget.
    task::Task<void> Play(ESeasonPassState boughtState, platform::scene::Node* flyTarget);
    // Puts a ticket back where it was, when it and its parent still exist.
    static void RestoreTicket(platform::scene::Node* ticket, platform::scene::Node* parent, int siblingIndex,
                              platform::Vector3 localPosition, platform::Vector3 localScale);

    bool isShown() const;
    // The continue button of the card shown now; null while hidden.
    platform::ui::Button* shownContinueButton() const;
    platform::scene::Node* ticket(ESeasonPassState state) const;

protected:
    void Awake() override;

private:
    task::Task<void> PlayAppear(platform::scene::Node* holder);
    task::Task<void> WaitForContinue(platform::ui::Button* continueButton);
    task::Task<void> PlayTicketFly(platform::scene::Node* holder, platform::scene::Node* ticket, platform::scene::Node* flyTarget);

    std::string _rootPath, _dimmerPath, _goldenHolderPath, _goldenTicketPath, _goldenContinuePath, _deluxeHolderPath,
        _deluxeTicketPath, _deluxeContinuePath, _flyingHolderPath;
    platform::scene::Ref<platform::scene::Node> _root, _goldenHolder, _goldenTicket, _deluxeHolder, _deluxeTicket,
        _flyingHolderRoot;
    platform::scene::Ref<platform::ui::Button> _goldenContinue, _deluxeContinue;
    platform::scene::Ref<platform::ui::CanvasGroup> _dimmerGroup;
    platform::scene::Ref<platform::ui::Button> _shownContinue;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
