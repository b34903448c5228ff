#pragma once
#include "ui/tabs/ITabButtonView.h"
#include "ui/tabs/ITabButtonViewData.h"
#include "ui/views/InnerView.h"

#include "platform/core/Log.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

#include <string>
#include <type_traits>

namespace Orchardy::Scripts::Core {

// Base of the buttons of a tabbed window: each click plays "ClickClip" and
// emits the button's tab id. Derived buttons restyle in OnStateChange.
// Template setting: "button" (path of the node with the Button, empty = this node).
template <class T>
class TabButtonViewBase : public InnerView<T>, public ITabButtonView {
    static_assert(std::is_base_of_v<ITabButtonViewData, T>, "a tab button's model derives from ITabButtonViewData");

public:
    TabButtonViewBase() = default;
    explicit TabButtonViewBase(platform::scene::ComponentSettings& settings)
        : buttonPath_(settings.GetString("button", "")) {}

    void Setup(const T& data) override {
        InnerView<T>::Setup(data);
        _id = data.tabIndex;
        platform::ui::Button* button = _button.get();
        if (!button) {
            platform::Log::Error("[Tabs] {}: no button at '{}'", this->node().path(), buttonPath_);
            return;
        }
        // Listeners a previous set-up or another owner added would click twice.
        button->onClick().RemoveAllListeners();
        button->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                this->PlaySound("ClickClip");
                _onSelect.OnNext(_id);
            })
            .AddTo(this->collector());
    }

    rx::Observable<int> onSelect() const final { return _onSelect.AsObservable(); }
    void SwitchState(int activeId) final { OnStateChange(activeId == _id); }

    int id() const { return _id; }

protected:
    virtual void OnStateChange(bool /*isActive*/) {}

    void Awake() override {
        platform::scene::Node* node = buttonPath_.empty() ? &this->node() : this->node().Find(buttonPath_);
        _button = node ? node->template GetComponent<platform::ui::Button>() : nullptr;
    }

    platform::ui::Button* button() const { return _button.get(); }

private:
    std::string buttonPath_;
    platform::scene::Ref<platform::ui::Button> _button;
    rx::Subject<int> _onSelect;
    int _id = 0;
};

} // namespace Orchardy::Scripts::Core
