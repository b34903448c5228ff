#pragma once
#include "events/season_pass/SeasonPassWindowData.h"

#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

#include <string>

namespace Orchardy::Scripts::Events::SeasonPass {

// A static screen of the season's flow whose one button moves on: the first
// tap closes it, later taps are ignored.
//
// Template settings: "closeButton", "continueButton".
template <class TData>
class SeasonPassContinueWindow final : public Core::WindowWithCloseButton<TData> {
public:
    explicit SeasonPassContinueWindow(platform::scene::ComponentSettings& settings)
        : Core::WindowWithCloseButton<TData>(settings), _continueButtonPath(settings.GetString("continueButton", "")) {}

    void Setup(const TData& data) override {
        Core::WindowWithCloseButton<TData>::Setup(data);
        _subscriptions.Clear();
        if (!_continueButton) return;
        Core::ReactiveEx::OnClickOnceRx(_continueButton->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) {
                this->PlaySound("ClickClip");
                Core::DebugExtension::ForgetWithReport(this->CloseWindow());
            })
            .AddTo(_subscriptions);
    }
    platform::ui::Button* continueButton() const { return _continueButton.get(); }

protected:
    void Awake() override {
        Core::WindowWithCloseButton<TData>::Awake();
        _continueButton = platform::scene::FindComponentAt<platform::ui::Button>(this->node(), _continueButtonPath);
    }

private:
    std::string _continueButtonPath;
    platform::scene::Ref<platform::ui::Button> _continueButton;
    rx::CompositeDisposable _subscriptions;
};

// Introduces a new season the first time the player opens the pass in it.
using SeasonPassPresentationWindow = SeasonPassContinueWindow<SeasonPassPresentationWindowData>;
// Tells the player the season is over, before its rewards are paid.
using SeasonPassEndWindow = SeasonPassContinueWindow<SeasonPassEndWindowData>;

} // namespace Orchardy::Scripts::Events::SeasonPass
