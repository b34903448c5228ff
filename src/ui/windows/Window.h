#pragma once
#include "core/reporting/DebugExtension.h"
#include "core/windows/WindowData.h"
#include "ui/views/BaseView.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindow.h"
#include "ui/windows/IWindowService.h"
#include "ui/windows/WindowPresentation.h"

#include <type_traits>

namespace Orchardy::Scripts::Core {

// Base of every window: a view of its window data, opened by the window
// service under Window<T>. Concrete windows are registered as template
// components and construct this base from their settings.
template <class T>
class Window : public BaseView<T>, public IWindow<T> {
    static_assert(std::is_base_of_v<WindowData, T>, "window data derives from WindowData");

public:
    using DataType = T;

    Window() = default;
    explicit Window(platform::scene::ComponentSettings& settings) : presentation_(settings) {}

    void Setup(const T& data) override { BaseView<T>::Setup(data); }

    CanvasType canvasType() const override { return CanvasType::Window; }

    // Opens the parent data again, typed as the base window data.
    void OnViewRemove() override {
        if (!this->_data || !this->_data->parentData) return;
        const auto& service = this->windowService();
        if (!service) return;
        DebugExtension::ForgetWithReport(service->template OpenFor<WindowData>(*this->_data->parentData, "unknown"));
    }

    void OnSetupPrepare() override { presentation_.Prepare(); }
    task::Task<void> OnSetupDone() override { return presentation_.Done(); }
    void OnShowed() override {}

    // Ends the window's subscriptions, plays its disappear animations, then
    // closes it through the window service.
    task::Task<void> CloseWindow() override {
        this->collector().Clear();
        return WindowPresentation::CloseAfter(presentation_.Disappear(), this->windowService(), WindowKey<T>());
    }

    platform::scene::Node& transform() override { return this->node(); }
    platform::scene::Node& gameObject() override { return this->node(); }
    std::type_index windowType() const override { return WindowKey<T>(); }
    void SetupWithData(const WindowData& data) override { Setup(static_cast<const T&>(data)); }
    platform::scene::Component& behaviour() override { return *this; }

protected:
    void Awake() override { presentation_.Resolve(this->node()); }

private:
    WindowPresentation presentation_;
};

} // namespace Orchardy::Scripts::Core
