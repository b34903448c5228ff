/*
 * Declares a window that stores its template paths as strings and resolves them into references
 * later. The service comes either from the resolver or directly, and has to be set before a
 * contact click for the mail to open.
 */
#pragma once
#include "shop/rate/RateUsWindowData.h"
#include "ui/windows/Window.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Shop {

class RateUsService;

// Follows a rating below the store's: offers the support mail.
// Template settings: "description", "cancelButton", "cancelLabel",
// "contactButton", "contactLabel", "closeButton".
class ContactUsWindow final : public Core::Window<ContactUsWindowData> {
public:
    explicit ContactUsWindow(platform::scene::ComponentSettings& settings);

    using Core::Window<ContactUsWindowData>::Construct;
    // The using declaration above keeps the base's other Construct overloads visible, which the
    // ones declared here would otherwise hide.
    void Construct(di::Resolver& resolver) override;
    // Sets only the service; unlike the resolver overload, it does not run the base's Construct.
    void Construct(std::shared_ptr<RateUsService> service) { _service = std::move(service); }
    void Setup(const ContactUsWindowData& data) override;

    // The three button accessors lend a pointer, null while the reference is unresolved.
    platform::ui::Button* contactButton() const { return _contactButton.get(); }
    platform::ui::Button* cancelButton() const { return _cancelButton.get(); }
    platform::ui::Button* closeButton() const { return _closeButton.get(); }

protected:
    void Awake() override;

private:
    void Close(const char* clip);

    std::string _descriptionPath, _cancelButtonPath, _cancelLabelPath, _contactButtonPath, _contactLabelPath, _closeButtonPath;
    platform::scene::Ref<platform::ui::Text> _description;
    platform::scene::Ref<platform::ui::Button> _cancelButton;
    platform::scene::Ref<platform::ui::Text> _cancelLabel;
    platform::scene::Ref<platform::ui::Button> _contactButton;
    platform::scene::Ref<platform::ui::Text> _contactLabel;
    platform::scene::Ref<platform::ui::Button> _closeButton;
    // May be null: a contact click then only closes the window.
    std::shared_ptr<RateUsService> _service;
};

bool RegisterRateUsComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Shop
