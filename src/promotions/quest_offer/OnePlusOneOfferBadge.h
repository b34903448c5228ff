/*
 * Keeps a tower badge in step with an offer service. The active flag shows or hides the node and
 * starts or stops the countdown, while a second flag drives the red dot. The typed Construct must
 * store the service before SetupBadge runs. Subscriptions go into the badge's collector, except
 * the countdown, which has its own handle because each change of the active flag replaces it.
 */
#pragma once
#include "core/time/TimeConverter.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/badges/BadgeView.h"
#include "core/reporting/ReactiveEx.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Promotions {

// The tower's badge of a running one-plus-one offer sold by `TService`, with
// its countdown and red dot; a tap queues the offer's window.
//
// Template settings: "button", "timerText", "redDot" (paths).
template <class TService>
class OnePlusOneOfferBadge : public UI::BadgeView {
public:
    OnePlusOneOfferBadge(platform::scene::ComponentSettings& settings, std::string name)
        : _name(std::move(name)),
          _buttonPath(settings.GetString("button", "")),
          _timerTextPath(settings.GetString("timerText", "")),
          _redDotPath(settings.GetString("redDot", "")) {}

    // Repeated here because the typed overload below would otherwise hide it. It does not fetch
    // the offer service, so the typed overload has to be called as well.
    void Construct(di::Resolver& resolver) override { BadgeView::Construct(resolver); }
    void Construct(std::shared_ptr<TService> offerService) { _offerService = std::move(offerService); }

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    platform::scene::Node* redDot() const { return _redDot; }

protected:
    void Awake() override {
        BadgeView::Awake();
        Resolve();
    }

    void SetupBadge() override {
        if (!_offerService) throw std::logic_error(_name + ": no offer service");
        Resolve();
        // The collector holds this cleanup instead of the countdown itself, so clearing it stops
        // whichever countdown is current at that moment.
        rx::Disposable::Create([this] { _timerSub.Dispose(); }).AddTo(collector());
        if (_button)
            Core::ReactiveEx::OnClickThrottleRx(_button->OnClickAsObservable(), 0.2)
                .Subscribe(Guard<rx::Unit>(
                    [this](const rx::Unit&) {
                        PlaySound("ClickClip");
                        _offerService->ShowWindowEnqueue("badge_click");
                    },
                    "click"))
                .AddTo(collector());
        _offerService->isActiveRx()
            .AsObservable()
            .Subscribe(Guard<bool>(
                [this](bool active) {
                    node().SetActive(active);
                    // Comes before the check, so an offer that ends stops writing to the label,
                    // and a second true in a row does not leave two countdowns running.
                    _timerSub.Dispose();
                    if (!active) return;
                    _timerSub = _offerService->timer().leftTimeRx().AsObservable().Subscribe(Guard<Core::TimeSpan>(
                        [this](const Core::TimeSpan& left) {
                            if (_timerText) _timerText->setText(Core::TimeConverter::ToCountdown(left));
                        },
                        "timer"));
                },
                "state"))
            .AddTo(collector());
        _offerService->isRedDotActiveRx()
            .AsObservable()
            .Subscribe(Guard<bool>(
                [this](bool shown) {
                    if (_redDot) _redDot->SetActive(shown);
                },
                "red dot"))
            .AddTo(collector());
    }

private:
    // A holder sets badges up in an inactive staging node, before they wake.
    void Resolve() {
        // Looks up only what is still empty, so the calls from SetupBadge and Awake can come in
        // either order, and a part missed the first time is tried again.
        if (!_button) _button = platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
        if (!_timerText) _timerText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
        // An empty path means a template without a red dot; the pointer stays null and the red dot
        // handler skips it.
        if (!_redDot && !_redDotPath.empty()) _redDot = node().Find(_redDotPath);
    }

    std::string _name, _buttonPath, _timerTextPath, _redDotPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    platform::scene::Node* _redDot = nullptr;
    rx::Disposable _timerSub;
    std::shared_ptr<TService> _offerService;
};

} // namespace Orchardy::Scripts::Promotions
