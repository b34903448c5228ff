#pragma once
#include "ui/toasts/TextToast.h"
#include "ui/toasts/ToastView.h"

#include <string>

namespace platform::ui {
class Text;
}

namespace Orchardy::Scripts::Core {

// A one-line notice that asks to leave 1.2 s after it was set up.
// Template settings: "text" (path of the label) and those of ToastMotion.
class TextToastView : public ToastView<TextToast> {
public:
    static constexpr double kStaySeconds = 1.2;

    explicit TextToastView(platform::scene::ComponentSettings& settings);

protected:
    void SetupToast(const std::shared_ptr<TextToast>& toast) override;
    void Awake() override;

private:
    std::string textPath_;
    platform::ui::Text* _text = nullptr;
};

} // namespace Orchardy::Scripts::Core
