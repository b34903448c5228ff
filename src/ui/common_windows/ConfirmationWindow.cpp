/*
 * Shows a question with one button per action style and closes itself on an answer. The
 * constructor only reads paths from the template, Awake turns them into node and component
 * references, and Setup fills these from the data, so Setup needs Awake to have run. Click
 * subscriptions and countdown cancellation live in the window's collector, which Setup empties
 * before it adds new ones. SetInteractable depends on the label colours that SetupAction records.
 */
#include "ui/common_windows/ConfirmationWindow.h"

#include "core/reporting/DebugExtension.h"

#include "platform/scene/NodeLookup.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <set>

namespace Orchardy::Scripts::Core {
namespace {

platform::scene::Node* FindNode(const platform::scene::Node& root, const std::string& path) {
    return path.empty() ? nullptr : root.Find(path);
}

} // namespace

ConfirmationWindow::ConfirmationWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _windowViewPath(settings.GetString("windowView", "")),
      _closeButtonPath(settings.GetString("closeButton", "")),
      _headerPath(settings.GetString("header", "")),
      _textWithIconPath(settings.GetString("textWithIcon", "")),
      _iconPath(settings.GetString("icon", "")),
      _textWithIconLabelPath(settings.GetString("textWithIconLabel", "")),
      _textPath(settings.GetString("text", "")),
      _actionsRootPath(settings.GetString("actionsRoot", "")) {
    // Stays unset when the template names no colour; SetInteractable then uses the label's
    // recorded colour.
    if (settings.Has("inactiveLabelColor")) _inactiveLabelColor = settings.GetColor("inactiveLabelColor", {});
    const nlohmann::json* buttons = settings.GetRaw("actionButtons");
    if (!buttons || !buttons->is_array()) return;
    for (const nlohmann::json& entry : *buttons) {
        if (!entry.is_object()) continue;
        // An entry without a style counts as Positive; one with another name is reported and gets
        // no button.
        const std::string style = entry.value("style", "Positive");
        if (style != "Positive" && style != "Destructive") {
            settings.AddProblem("actionButtons", "style must be Positive or Destructive, not " + style);
            continue;
        }
        _buttonPaths.push_back({style == "Positive" ? EConfirmationActionStyle::Positive
                                                    : EConfirmationActionStyle::Destructive,
                                entry.value("button", ""), entry.value("label", "")});
    }
}

void ConfirmationWindow::Awake() {
    Window::Awake();
    const platform::scene::Node& root = node();
    _windowView = platform::scene::FindComponentAt<platform::ui::RectTransform>(root, _windowViewPath);
    _closeButton = platform::scene::FindComponentAt<platform::ui::Button>(root, _closeButtonPath);
    _header = platform::scene::FindComponentAt<platform::ui::Text>(root, _headerPath);
    _textWithIcon = FindNode(root, _textWithIconPath);
    _icon = platform::scene::FindComponentAt<platform::ui::Image>(root, _iconPath);
    _textWithIconLabel = platform::scene::FindComponentAt<platform::ui::Text>(root, _textWithIconLabelPath);
    _text = platform::scene::FindComponentAt<platform::ui::Text>(root, _textPath);
    _actionsRoot = FindNode(root, _actionsRootPath);
    for (const ButtonPaths& paths : _buttonPaths) {
        ActionButtonView view;
        view.style = paths.style;
        view.button = platform::scene::FindComponentAt<platform::ui::Button>(root, paths.button);
        view.label = platform::scene::FindComponentAt<platform::ui::Text>(root, paths.label);
        // A view without a button is left out, so SetupAction treats its style as missing from the
        // prefab. The window's other references may stay null and are tested at each use.
        if (!view.button) {
            platform::Log::Error("ConfirmationWindow: no Button at '{}'", paths.button);
            continue;
        }
        _actionButtons.push_back(std::move(view));
    }
}

const ConfirmationWindow::ActionButtonView* ConfirmationWindow::ButtonOf(EConfirmationActionStyle style) const {
    for (const ActionButtonView& view : _actionButtons)
        if (view.style == style) return &view;
    return nullptr;
}

void ConfirmationWindow::Setup(const ConfirmationWindowData& data) {
    Window::Setup(data);
    // A window set up again must not keep the clicks and countdowns of the last question.
    collector().Clear();
    // The clearing has to come before these steps: SetupActions and SetupCloseButton store their
    // subscriptions in the collector, and a later Clear would leave buttons that ignore clicks.
    SetupHeader(data);
    SetupContent(data);
    SetupActions(data);
    SetupCloseButton(data);
    // Runs last because the sizes depend on the texts set and the nodes shown or hidden above.
    if (auto* panel = _windowView.get()) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
}

void ConfirmationWindow::SetupHeader(const ConfirmationWindowData& data) {
    if (auto* header = _header.get()) header->setText(data.header.value_or("Confirm action"));
}

// The two layouts exclude each other: an icon shows the group and hides the plain text, a null
// icon does the reverse. The description goes only to the layout that is shown.
void ConfirmationWindow::SetupContent(const ConfirmationWindowData& data) {
    const bool withIcon = data.icon != nullptr;
    if (auto* group = _textWithIcon.get()) group->SetActive(withIcon);
    if (auto* text = _text.get()) text->node().SetActive(!withIcon);
    if (withIcon) {
        if (auto* icon = _icon.get()) icon->setSprite(data.icon);
        if (auto* label = _textWithIconLabel.get()) label->setText(data.description);
    } else if (auto* text = _text.get()) {
        text->setText(data.description);
    }
}

void ConfirmationWindow::SetupActions(const ConfirmationWindowData& data) {
    // Everything is hidden first, so a button whose style is absent from this question does not
    // linger from the last one.
    for (ActionButtonView& view : _actionButtons)
        if (auto* button = view.button.get()) button->node().SetActive(false);
    _activeLabelColors.clear();

    std::set<EConfirmationActionStyle> seen;
    int shown = 0;
    for (size_t i = 0; i < data.actions.size(); ++i) {
        const ConfirmationAction& action = data.actions[i];
        // The first action of a style wins; insert answers false for a repeat. Positive, Positive,
        // Destructive passes only indices 0 and 2 to SetupAction.
        if (!seen.insert(action.style).second) {
            platform::Log::Error("ConfirmationWindow: style {} requested twice; the prefab has one button per style",
                                 ToString(action.style));
            continue;
        }
        if (SetupAction(action, static_cast<int>(i))) ++shown;
    }
    if (auto* root = _actionsRoot.get()) root->SetActive(shown > 0);
}

bool ConfirmationWindow::SetupAction(const ConfirmationAction& action, int index) {
    ActionButtonView* view = nullptr;
    for (ActionButtonView& candidate : _actionButtons)
        if (candidate.style == action.style) {
            view = &candidate;
            break;
        }
    if (!view) {
        platform::Log::Error("ConfirmationWindow: no prefab button for style {}", ToString(action.style));
        return false;
    }
    platform::ui::Button* button = view->button.get();
    button->node().SetActive(true);
    // Buttons follow the order of the actions, not of the template: Destructive before Positive
    // puts Destructive at 0 and Positive at 1.
    button->node().SetSiblingIndex(index);
    if (auto* label = view->label.get()) {
        label->setText(action.label);
        _activeLabelColors[button] = label->color();
    }
    // The lambda holds its own copy of the action, since Setup receives the data only by
    // reference.
    button->OnClickAsObservable()
        .Subscribe([this, action](const rx::Unit&) { OnActionClick(action); })
        .AddTo(collector());

    if (action.countdownSeconds < 1) {
        // Switched on explicitly, as a countdown cancelled by a new Setup returns with its button
        // still disabled.
        SetInteractable(*view, true);
        return true;
    }
    // Shared so that the source outlives this call: the disposable in the collector keeps it and
    // cancels the countdown when the collector is cleared.
    auto source = std::make_shared<task::CancellationTokenSource>();
    collector().Add(rx::Disposable::Create([source] { source->Cancel(); }));
    DebugExtension::ForgetWithReport(Countdown(view, action, source->Token()));
    return true;
}

void ConfirmationWindow::SetupCloseButton(const ConfirmationWindowData& data) {
    platform::ui::Button* close = _closeButton.get();
    if (!close) return;
    close->node().SetActive(data.showClose);
    if (!data.showClose) return;
    close->OnClickAsObservable().Subscribe([this](const rx::Unit&) { OnCancelClick(); }).AddTo(collector());
}

// The label is recoloured only when SetupAction has recorded a colour for this button, so the
// recording must come before this call.
void ConfirmationWindow::SetInteractable(ActionButtonView& view, bool interactable) {
    platform::ui::Button* button = view.button.get();
    if (!button) return;
    button->setInteractable(interactable);
    auto active = _activeLabelColors.find(button);
    platform::ui::Text* label = view.label.get();
    if (active == _activeLabelColors.end() || !label) return;
    label->setColor(interactable ? active->second : _inactiveLabelColor.value_or(active->second));
}

void ConfirmationWindow::OnActionClick(const ConfirmationAction& action) {
    PlaySound("ClickClip");
    // The handler runs before any closing; when it answers false the window stays open and the
    // button can be clicked again.
    if (action.onClick && !action.onClick()) return;
    DebugExtension::ForgetWithReport(CloseWindow());
}

void ConfirmationWindow::OnCancelClick() {
    PlaySound("CloseClickClip");
    // Copied first: closing clears what the click handlers hold.
    std::function<void()> onCancel = _data ? _data->onCancel : nullptr;
    if (onCancel) onCancel();
    DebugExtension::ForgetWithReport(CloseWindow());
}

// The action and token are taken by value because references to the caller's objects could dangle
// across a wait. The view pointer stays good since _actionButtons grows only in Awake. With
// "Delete" and 3 the label reads "Delete (3s)", "Delete (2s)", "Delete (1s)", then "Delete", and
// the button takes clicks.
task::Task<void> ConfirmationWindow::Countdown(ActionButtonView* view, ConfirmationAction action,
                                               task::CancellationToken token) {
    SetInteractable(*view, false);
    try {
        for (int left = action.countdownSeconds; left >= 1; --left) {
            if (auto* label = view->label.get()) label->setText(fmt::format("{} ({}s)", action.label, left));
            auto second = task::Delay(1000, token, task::DelayType::Unscaled);
            co_await second;
        }
    } catch (const task::OperationCanceledException&) {
        // Leaves label and button untouched, as they may by now belong to a newer question.
        co_return;
    }
    // Cancellation can also arrive after the last delay has completed, so it is checked once more
    // before the view changes.
    if (token.IsCancellationRequested() || destroyed()) co_return;
    if (auto* label = view->label.get()) label->setText(action.label);
    SetInteractable(*view, true);
}

} // namespace Orchardy::Scripts::Core
