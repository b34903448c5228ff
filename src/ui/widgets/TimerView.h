#pragma once
#include "ui/views/InnerView.h"

#include "core/time/TimeSpan.h"
#include "platform/task/Task.h"

#include <functional>
#include <optional>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Text;
}
namespace task {
class CancellationToken;
}

namespace Orchardy::Scripts::Core {

class IReadOnlyTimer;

// Shows the time left of a countdown in a label. Timers are owned by their
// services, so the view's model is a pointer to one; the timer must outlive
// the binding (or the view be set up again / cleared first).
//
// Whether the view shows is decided once per Setup, from whether the timer
// runs at that moment; it does not follow later starts or stops. The time
// left is watched from the next frame on, through the view's collector, so
// clearing the collector (a new Setup, the view's end) stops the label.
//
// Template setting: "view", the path of the label below the component's node
// (empty: a Text on the node itself).
class TimerView : public InnerView<const IReadOnlyTimer*> {
public:
    using Convertor = std::function<std::string(TimeSpan)>;

    explicit TimerView(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    void Setup(const IReadOnlyTimer* const& timer) override;
    void Setup(const IReadOnlyTimer& timer) { Setup(&timer); }

    // A composite format whose {0} takes the time text; none by default.
    void SetFormat(std::optional<std::string> format) { _format = std::move(format); }
    // Duration to text; by default the game's one countdown (`TimeConverter::ToCountdown`).
    void SetConvertor(Convertor convertor);

    platform::ui::Text* label() const { return _view; }

protected:
    void Awake() override;

private:
    void Clear();
    task::Task<void> Bind(const IReadOnlyTimer* timer, task::CancellationToken token);
    void ShowTime(TimeSpan left);

    std::string _viewPath;
    platform::ui::Text* _view = nullptr;
    const IReadOnlyTimer* _timer = nullptr;
    std::optional<std::string> _format;
    Convertor _toStringConvertor;
};

} // namespace Orchardy::Scripts::Core
