/*
 * Wires a window's close button in three steps: Awake resolves the configured path to a Button,
 * Start subscribes to that button's first click, and the click runs the virtual OnWindowClose,
 * which starts CloseWindow. Start reads the reference Awake stored, so Awake has to run first.
 * With no button found, an error is logged and no click is subscribed.
 */
#pragma once
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/views/TypeNames.h"
#include "ui/windows/Window.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

#include <string>

namespace Orchardy::Scripts::Core {

// A window that closes itself on the first click of its close button.
// Template setting: "closeButton" (path of the node with the Button).
template <class T>
class WindowWithCloseButton : public Window<T> {
public:
    WindowWithCloseButton() = default;
    explicit WindowWithCloseButton(platform::scene::ComponentSettings& settings)
        : Window<T>(settings), closeButtonPath_(settings.GetString("closeButton", "")) {}

    // Plays the close click, then closes without waiting.
    virtual void OnWindowClose() {
        this->PlaySound("CloseClickClip");
        DebugExtension::ForgetWithReport(this->CloseWindow());
    }

protected:
    void Awake() override {
        Window<T>::Awake();
        // An empty path skips Find and gives a null reference, so an unset setting ends in the
        // error Start logs.
        platform::scene::Node* button = closeButtonPath_.empty() ? nullptr : this->node().Find(closeButtonPath_);
        _closeButton = button ? button->GetComponent<platform::ui::Button>() : nullptr;
    }

    void Start() override {
        platform::ui::Button* button = _closeButton.get();
        if (!button) {
            platform::Log::Error("WindowWithCloseButton: _closeButton == null for {}", TypeNames::FullName(typeid(T)));
            return;
        }
        // The lambda holds a raw this, so the subscription is kept in the window's own collector.
        ReactiveEx::OnClickOnceRx(button->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) { OnWindowClose(); })
            .AddTo(this->collector());
    }

    platform::ui::Button* closeButton() const { return _closeButton.get(); }

private:
    std::string closeButtonPath_;
    platform::scene::Ref<platform::ui::Button> _closeButton;
};

} // namespace Orchardy::Scripts::Core
