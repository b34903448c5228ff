/*
 * Shows a toast's text in a label and asks the toast service to remove the toast after a fixed
 * stay. Awake must have found the label before SetupToast can fill it; without a label the timer
 * still runs.
 */
#include "ui/toasts/TextToastView.h"

#include "ui/toasts/IToastService.h"

#include "platform/core/Log.h"
#include "platform/rx/Timers.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Core {

TextToastView::TextToastView(platform::scene::ComponentSettings& settings)
    : ToastView(settings), textPath_(settings.GetString("text", "")) {}

void TextToastView::Awake() {
    ToastView::Awake();
    platform::scene::Node* label = node().Find(textPath_);
    _text = label ? label->GetComponent<platform::ui::Text>() : nullptr;
    if (!_text) platform::Log::Warning("[Toast] {}: no label at '{}'", node().path(), textPath_);
}

void TextToastView::SetupToast(const std::shared_ptr<TextToast>& toast) {
    // The base call comes first because it stores the toast that model() hands to the service
    // later.
    ToastView::SetupToast(toast);
    if (_text) _text->setText(toast->text());
    rx::Timer(kStaySeconds)
        .Subscribe([this](int64_t) {
            if (toastService()) toastService()->Remove(model());
        })
        .AddTo(collector());
}

} // namespace Orchardy::Scripts::Core
