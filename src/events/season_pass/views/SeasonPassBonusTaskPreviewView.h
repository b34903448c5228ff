#pragma once
#include "events/season_pass/SeasonPassConfigRepository.h"
#include "events/season_pass/views/SeasonPassTaskStyle.h"

#include "ui/views/InnerView.h"
#include "core/time/TimeSpan.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
}
namespace Orchardy::Scripts::Core {
class TimerView;
}

namespace Orchardy::Scripts::Events::SeasonPass {

class ISeasonPassSpecialEvent;

// The day's bonus task while it is still locked: its type's look behind a
// padlock and the time to the daily reset; the task itself opens once every
// regular task of the day is done.
//
// Template settings: "background", "timerBackground" (Images; empty background:
// the node's own), "timer" (a TimerView) as paths; "earnCoins",
// "completeOrders", "makeMerges" (styles, as the task row's).
class SeasonPassBonusTaskPreviewView final : public Core::InnerView<ESeasonPassTaskType> {
public:
    explicit SeasonPassBonusTaskPreviewView(platform::scene::ComponentSettings& settings);

    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> service);
    using InnerView::Setup;
    void Setup(const ESeasonPassTaskType& type) override;

    ESeasonPassTaskType taskType() const { return _type; }
    platform::ui::Image* background() const { return _background.get(); }
    Core::TimerView* timer() const { return _timer.get(); }

    static std::string TimerToString(Core::TimeSpan time);

protected:
    void Awake() override;

private:
    void ApplyStyle(ESeasonPassTaskType type);

    std::string _backgroundPath, _timerBackgroundPath, _timerPath;
    SeasonPassTaskStyle _earnCoins, _completeOrders, _makeMerges;
    platform::scene::Ref<platform::ui::Image> _background, _timerBackground;
    platform::scene::Ref<Core::TimerView> _timer;
    std::shared_ptr<ISeasonPassSpecialEvent> _service;
    ESeasonPassTaskType _type = ESeasonPassTaskType::EarnCoins;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
