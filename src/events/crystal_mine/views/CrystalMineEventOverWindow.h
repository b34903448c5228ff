#pragma once
#include "events/crystal_mine/CrystalMineWindowData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"

#include <string>

namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Events::CrystalMine {

// Closes a run: every mission claimed, or the time ran out. The texts are
// shown as they stand (the template may set others).
//
// Template settings (paths): "closeButton", "title", "message", "okButton"; texts "successTitle",
// "successMessage", "timeoutTitle", "timeoutMessage".
class CrystalMineEventOverWindow final : public Core::WindowWithCloseButton<CrystalMineEventOverWindowData> {
public:
    explicit CrystalMineEventOverWindow(platform::scene::ComponentSettings& settings);
    void Setup(const CrystalMineEventOverWindowData& data) override;

    platform::ui::Text* title() const { return _title.get(); }
    platform::ui::Text* message() const { return _message.get(); }
    platform::ui::Button* okButton() const { return _okButton.get(); }

protected:
    void Awake() override;

private:
    std::string _titlePath, _messagePath, _okButtonPath;
    std::string _successTitle, _successMessage, _timeoutTitle, _timeoutMessage;
    platform::scene::Ref<platform::ui::Text> _title, _message;
    platform::scene::Ref<platform::ui::Button> _okButton;
};

} // namespace Orchardy::Scripts::Events::CrystalMine
