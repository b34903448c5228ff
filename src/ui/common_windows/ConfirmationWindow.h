#pragma once
#include "ui/common_windows/ConfirmationWindowData.h"
#include "ui/windows/Window.h"

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Core {

// A question with styled action buttons, an optional close button that
// cancels, and an optional countdown per button before it takes clicks.
//
// Template settings (paths below the window node): "windowView" (panel rect,
// optional), "closeButton" (optional), "header", "textWithIcon" (node with the
// icon and its label), "icon", "textWithIconLabel", "text" (used without an
// icon), "actionsRoot" (optional), "actionButtons": [{"style": "Positive" |
// "Destructive", "button": path, "label": path}], at most one per style,
// "inactiveLabelColor" (label colour of a button that waits; optional, the
// label keeps its own colour without it).
class ConfirmationWindow : public Window<ConfirmationWindowData> {
public:
    struct ActionButtonView {
        EConfirmationActionStyle style = EConfirmationActionStyle::Positive;
        platform::scene::Ref<platform::ui::Button> button;
        platform::scene::Ref<platform::ui::Text> label;
    };

    explicit ConfirmationWindow(platform::scene::ComponentSettings& settings);

    void Setup(const ConfirmationWindowData& data) override;

    platform::ui::Text* header() const { return _header.get(); }
    platform::ui::Text* text() const { return _text.get(); }
    platform::ui::Text* textWithIconLabel() const { return _textWithIconLabel.get(); }
    platform::scene::Node* textWithIcon() const { return _textWithIcon.get(); }
    platform::ui::Image* icon() const { return _icon.get(); }
    platform::ui::Button* closeButton() const { return _closeButton.get(); }
    platform::scene::Node* actionsRoot() const { return _actionsRoot.get(); }
    const std::vector<ActionButtonView>& actionButtons() const { return _actionButtons; }
    // The button of a style, or null when the template has none.
    const ActionButtonView* ButtonOf(EConfirmationActionStyle style) const;

protected:
    void Awake() override;

private:
    struct ButtonPaths {
        EConfirmationActionStyle style;
        std::string button;
        std::string label;
    };

    void SetupHeader(const ConfirmationWindowData& data);
    void SetupContent(const ConfirmationWindowData& data);
    void SetupActions(const ConfirmationWindowData& data);
    bool SetupAction(const ConfirmationAction& action, int index);
    void SetupCloseButton(const ConfirmationWindowData& data);
    void SetInteractable(ActionButtonView& view, bool interactable);
    void OnActionClick(const ConfirmationAction& action);
    void OnCancelClick();
    task::Task<void> Countdown(ActionButtonView* view, ConfirmationAction action, task::CancellationToken token);

    std::string _windowViewPath, _closeButtonPath, _headerPath, _textWithIconPath, _iconPath, _textWithIconLabelPath,
        _textPath, _actionsRootPath;
    std::vector<ButtonPaths> _buttonPaths;
    std::optional<platform::Color> _inactiveLabelColor;

    platform::scene::Ref<platform::ui::RectTransform> _windowView;
    platform::scene::Ref<platform::ui::Button> _closeButton;
    platform::scene::Ref<platform::ui::Text> _header;
    platform::scene::Ref<platform::scene::Node> _textWithIcon;
    platform::scene::Ref<platform::ui::Image> _icon;
    platform::scene::Ref<platform::ui::Text> _textWithIconLabel;
    platform::scene::Ref<platform::ui::Text> _text;
    std::vector<ActionButtonView> _actionButtons;
    platform::scene::Ref<platform::scene::Node> _actionsRoot;
    // Each shown button's own label colour, captured when it is set up.
    std::map<const platform::ui::Button*, platform::Color> _activeLabelColors;
};

} // namespace Orchardy::Scripts::Core
