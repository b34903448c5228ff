/*
 * Drives the window that offers the support mail. The constructor only reads node paths from the
 * template; Awake turns them into component references, Construct supplies the service, and Setup
 * fills the texts and subscribes the buttons, so it needs the references first. A contact click
 * asks the service for the mail, shows its outcome as a toast and closes; the other two buttons
 * just close. Registration of both rating windows sits here too.
 */
#include "shop/rate/ContactUsWindow.h"

#include "ui/toasts/IToastService.h"
#include "ui/toasts/TextToast.h"

#include "shop/rate/RateUsService.h"
#include "shop/rate/RateUsWindow.h"

#include "data/localization/LocalizationUtils.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Shop {

using Core::LocalizationUtils;

ContactUsWindow::ContactUsWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _descriptionPath(settings.GetString("description", "")),
      _cancelButtonPath(settings.GetString("cancelButton", "")),
      _cancelLabelPath(settings.GetString("cancelLabel", "")),
      _contactButtonPath(settings.GetString("contactButton", "")),
      _contactLabelPath(settings.GetString("contactLabel", "")),
      _closeButtonPath(settings.GetString("closeButton", "")) {}

void ContactUsWindow::Awake() {
    Window::Awake();
    using platform::scene::FindComponentAt;
    // Setup tests each of these references before use, so an unresolved node costs only its own
    // text or button.
    _description = FindComponentAt<platform::ui::Text>(node(), _descriptionPath);
    _cancelButton = FindComponentAt<platform::ui::Button>(node(), _cancelButtonPath);
    _cancelLabel = FindComponentAt<platform::ui::Text>(node(), _cancelLabelPath);
    _contactButton = FindComponentAt<platform::ui::Button>(node(), _contactButtonPath);
    _contactLabel = FindComponentAt<platform::ui::Text>(node(), _contactLabelPath);
    _closeButton = FindComponentAt<platform::ui::Button>(node(), _closeButtonPath);
}

void ContactUsWindow::Construct(di::Resolver& resolver) {
    Window::Construct(resolver);
    _service = resolver.Resolve<RateUsService>();
}

void ContactUsWindow::Setup(const ContactUsWindowData& data) {
    Window::Setup(data);
    // The no-break space keeps "CONTACT US" on one line.
    if (_description)
        _description->setText(LocalizationUtils::GetLocalizedStringOr(
            "contact_us_description", "If you have any suggestions or need help, you can CONTACT\u00A0US anytime."));
    if (_cancelLabel) _cancelLabel->setText(LocalizationUtils::GetLocalizedStringOr("contact_us_cancel", "Cancel"));
    if (_contactLabel) _contactLabel->setText(LocalizationUtils::GetLocalizedStringOr("contact_us_button", "Contact Us"));
    if (_contactButton)
        Core::ReactiveEx::OnClickOnceRx(_contactButton->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                if (_service) {
                    // The outcome is kept because it chooses the toast's text. Without a service
                    // there is neither mail nor toast, but the window still closes.
                    const Cloud::ESupportMailOutcome outcome = _service->ContactSupport();
                    if (toastService()) toastService()->Show(std::make_shared<Core::TextToast>(Cloud::SupportMailNotice(outcome)));
                }
                // The click handler returns nothing and cannot await the close, so the result goes
                // to ForgetWithReport.
                Core::DebugExtension::ForgetWithReport(CloseWindow());
            })
            .AddTo(collector());
    // Cancel and close behave alike and share one handler body. The handlers capture the bare
    // window, so their subscriptions must not outlive it; they are handed to its collector.
    for (platform::ui::Button* button : {_cancelButton.get(), _closeButton.get()})
        if (button)
            Core::ReactiveEx::OnClickOnceRx(button->OnClickAsObservable())
                .Subscribe([this](const rx::Unit&) { Close("CloseClickClip"); })
                .AddTo(collector());
}

void ContactUsWindow::Close(const char* clip) {
    PlaySound(clip);
    Core::DebugExtension::ForgetWithReport(CloseWindow());
}

bool RegisterRateUsComponents(platform::scene::ComponentRegistry& registry) {
    // The second registration is attempted only if the first returns true, so a true result means
    // that both succeeded.
    return registry.Register<RateUsWindow>("RateUsWindow") && registry.Register<ContactUsWindow>("ContactUsWindow");
}

} // namespace Orchardy::Scripts::Shop
