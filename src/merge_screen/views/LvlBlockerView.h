#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/rx/Disposable.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Orders {
class IHintMessageService;
}

namespace Orchardy::Scripts::MergeScreen {

// The level-lock marker on a locked field sector or tool: its label is the
// level that opens it ("LV.6"); a tap explains the lock in a hint.
//
// Template settings: "text" (path of the label), "button" (path of the tap
// target; empty: this node), "tapHintMessage" (the hint's first part),
// "hintMessagesOffset" (where the hint stands, from the view's position).
class LvlBlockerView : public Core::InnerView<std::string> {
public:
    explicit LvlBlockerView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<std::string>::Construct;
    // Without a hint service a tap shows nothing.
    void Construct(Orders::IHintMessageService* hintMessageService);

    using Core::InnerView<std::string>::Setup;
    void Setup(const std::string& data) override;
    // What unlocks the locked thing, when the game knows better than a level:
    // `label` replaces the badge's text (unless empty), `message` the tap's hint.
    void SetUnlockHint(std::string label, std::string message);

    platform::ui::Text* text() const { return _text; }
    platform::ui::Button* button() const { return _button; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowTapHint();

    std::string _textPath;
    std::string _buttonPath;
    std::string _tapHintMessage;
    std::string _unlockLabel;
    std::string _unlockMessage;
    platform::Vector3 _hintMessagesOffset{};
    platform::ui::Text* _text = nullptr;
    platform::ui::Button* _button = nullptr;
    Orders::IHintMessageService* _hintMessageService = nullptr;
    rx::Disposable _onClickDisposable;
};

} // namespace Orchardy::Scripts::MergeScreen
