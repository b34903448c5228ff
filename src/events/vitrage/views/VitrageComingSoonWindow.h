#pragma once
#include "events/vitrage/VitrageWindowData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::ui {
class Text;
}

namespace Orchardy::Scripts::Events::Vitrage {

class IVitrageSpecialEvent;

// The announced vitrage's notice: the countdown to its start. It goes by
// itself when the announcement ends.
//
// Template settings (node paths): "closeButton", "timerValue".
class VitrageComingSoonWindow final : public Core::WindowWithCloseButton<VitrageComingSoonWindowData> {
public:
    explicit VitrageComingSoonWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<VitrageComingSoonWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IVitrageSpecialEvent> vitrageSpecialEvent) { _vitrageSpecialEvent = std::move(vitrageSpecialEvent); }

    void Setup(const VitrageComingSoonWindowData& data) override;

    platform::ui::Text* timerValue() const { return _timerValue.get(); }

protected:
    void Awake() override;

private:
    void SetupTimer();
    void UpdateState(bool isComingSoon);

    std::string _timerValuePath;
    platform::scene::Ref<platform::ui::Text> _timerValue;
    std::shared_ptr<IVitrageSpecialEvent> _vitrageSpecialEvent;
};

} // namespace Orchardy::Scripts::Events::Vitrage
