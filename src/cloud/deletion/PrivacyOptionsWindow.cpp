/*
 * Shows a list of buttons built at run time from the entries in the window's data. Awake finds the
 * header, the list and a template button; Setup removes the buttons of the last set-up, then makes
 * one copy of the template per entry and ties its click to that entry. The copying is done part by
 * part, so a look that depends on another component type does not carry over. The buttons made are
 * remembered in _spawned, which the next Setup uses to clear them. A click may close the window
 * before it runs the entry's action.
 */
#include "cloud/deletion/PrivacyOptionsWindow.h"

#include "cloud/deletion/DeleteAccountTexts.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/render/Sprite.h"

namespace Orchardy::Scripts::HardReset::UI {

namespace {

using platform::scene::Node;

// The parts of an interface node a menu button is made of: its rect, image,
// layout size and labels. Buttons are wired by the caller.
void CopyLook(const Node& from, Node& to) {
    if (const auto* rect = from.GetComponent<platform::ui::RectTransform>()) {
        auto* copy = to.GetComponent<platform::ui::RectTransform>();
        // A node may already have its rect, so that one is reused and a second is not added.
        if (!copy) copy = to.AddComponent<platform::ui::RectTransform>();
        copy->setAnchorMin(rect->anchorMin());
        copy->setAnchorMax(rect->anchorMax());
        copy->setPivot(rect->pivot());
        copy->setSizeDelta(rect->sizeDelta());
        copy->setAnchoredPosition(rect->anchoredPosition());
    }
    if (const auto* image = from.GetComponent<platform::ui::Image>()) {
        auto* copy = to.AddComponent<platform::ui::Image>();
        copy->setColor(image->color());
        // A template kept hidden never woke, so its sprite may still be a name.
        const platform::render::Sprite* sprite = image->sprite();
        // Looks the name up in the sprites of the interface the template belongs to. If there is
        // no interface or no sprite collection, the copy gets a null sprite but keeps the colour
        // and the other image settings.
        if (!sprite && !image->spriteName().empty()) {
            const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(from);
            if (ui && ui->sprites()) sprite = ui->sprites()->FindSprite(image->spriteName());
        }
        copy->setSprite(sprite);
        copy->type = image->type;
        copy->preserveAspect = image->preserveAspect;
        copy->pixelsPerUnitMultiplier = image->pixelsPerUnitMultiplier;
        copy->raycastTarget = image->raycastTarget;
    }
    if (const auto* layout = from.GetComponent<platform::ui::LayoutElement>()) {
        auto* copy = to.AddComponent<platform::ui::LayoutElement>();
        copy->setIgnoreLayout(layout->ignoreLayout());
        copy->setMinWidth(layout->minWidth());
        copy->setMinHeight(layout->minHeight());
        copy->setPreferredWidth(layout->preferredWidth());
        copy->setPreferredHeight(layout->preferredHeight());
        copy->setFlexibleWidth(layout->flexibleWidth());
        copy->setFlexibleHeight(layout->flexibleHeight());
    }
    if (const auto* text = from.GetComponent<platform::ui::Text>()) {
        auto* copy = to.AddComponent<platform::ui::Text>();
        copy->setText(text->text());
        copy->setFontSize(text->fontSize());
        copy->setAlignment(text->horizontalAlignment(), text->verticalAlignment());
        copy->setWrap(text->wrap());
        copy->overflow = text->overflow;
        copy->setColor(text->color());
        copy->raycastTarget = text->raycastTarget;
    }
    // Children are rebuilt in order with the same names and active flags, to any depth. The flag
    // of the top node itself is not copied, which is why CopyTemplate switches its copy on.
    for (size_t i = 0; i < from.childCount(); ++i) {
        const Node* child = from.GetChild(i);
        Node* made = to.CreateChild(child->name());
        made->SetActive(child->activeSelf());
        CopyLook(*child, *made);
    }
}

// Depth first, the node itself before its children: a text deep inside the first child wins over
// one directly on the second. Inactive nodes are searched too, and the result is null when there
// is no text at all.
platform::ui::Text* FirstText(Node& node) {
    if (auto* text = node.GetComponent<platform::ui::Text>()) return text;
    for (size_t i = 0; i < node.childCount(); ++i)
        if (auto* text = FirstText(*node.GetChild(i))) return text;
    return nullptr;
}

} // namespace

PrivacyOptionsWindow::PrivacyOptionsWindow(platform::scene::ComponentSettings& settings)
    : Window(settings), _headerPath(settings.GetString("header", "")), _listPath(settings.GetString("list", "")),
      _buttonTemplatePath(settings.GetString("buttonTemplate", "")), _closeButtonPath(settings.GetString("closeButton", "")) {}

void PrivacyOptionsWindow::Awake() {
    Window::Awake();
    _header = platform::scene::FindComponentAt<platform::ui::Text>(node(), _headerPath);
    _list = node().Find(_listPath);
    _buttonTemplate = platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonTemplatePath);
    if (!_closeButtonPath.empty()) _closeButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _closeButtonPath);
}

void PrivacyOptionsWindow::Setup(const PrivacyOptionsWindowData& data) {
    Window::Setup(data);
    _subscriptions.Clear();
    if (_header) _header->setText(DeleteAccountTexts::PrivacyHeader());
    // Done before new buttons are made, so the list never holds the entries of two set-ups.
    ClearSpawned();
    // The template is only a pattern; left active it would show as an extra button without an
    // entry.
    if (_buttonTemplate) _buttonTemplate->node().SetActive(false);
    // Without either part no entry can be made, but the header is already set and the close button
    // is still wired below, so the player can leave.
    if (!_buttonTemplate || !_list) {
        platform::Log::Error("PrivacyOptionsWindow: no button template at '{}' or list at '{}'", _buttonTemplatePath, _listPath);
    } else {
        for (size_t i = 0; i < data.entries.size(); ++i) {
            // A copy, which the click handler captures by value, so a click does not depend on the
            // caller's data still being there.
            const PrivacyOptionsWindowData::Entry entry = data.entries[i];
            Node* copy = CopyTemplate("Entry" + std::to_string(i));
            if (auto* label = FirstText(*copy)) label->setText(entry.label);
            // Not checked for null because CopyTemplate adds a button to each copy.
            copy->GetComponent<platform::ui::Button>()
                ->OnClickAsObservable()
                .Subscribe([this, entry](const rx::Unit&) { HandleEntry(entry); })
                .AddTo(_subscriptions);
            _spawned.emplace_back(copy);
        }
    }
    if (_closeButton)
        _closeButton->OnClickAsObservable().Subscribe([this](const rx::Unit&) { HandleClose(); }).AddTo(_subscriptions);
}

// Expects _list and _buttonTemplate to be set, which Setup checks before calling. CopyLook leaves
// buttons out, so the button is added here and given the template's transition and colours.
Node* PrivacyOptionsWindow::CopyTemplate(const std::string& name) {
    Node* copy = _list->CreateChild(name);
    CopyLook(_buttonTemplate->node(), *copy);
    auto* button = copy->AddComponent<platform::ui::Button>();
    button->transition = _buttonTemplate->transition;
    button->colors = _buttonTemplate->colors;
    // Points at the copy's own image; the template's would make a press tint the hidden node
    // instead. It is null when the template's top node has no image.
    button->setTargetGraphic(copy->GetComponent<platform::ui::Image>());
    copy->SetActive(true);
    return copy;
}

void PrivacyOptionsWindow::HandleEntry(const PrivacyOptionsWindowData::Entry& entry) {
    PlaySound("ClickClip");
    // The close is only started here, so the action runs without waiting for it to finish.
    if (entry.closesPopup) Core::DebugExtension::ForgetWithReport(CloseWindow());
    if (entry.action) entry.action();
}

void PrivacyOptionsWindow::HandleClose() {
    PlaySound("CloseClickClip");
    Core::DebugExtension::ForgetWithReport(CloseWindow());
}

void PrivacyOptionsWindow::ClearSpawned() {
    // This also drops the close button's handler, so Setup has to wire that button after calling
    // here, not before.
    _subscriptions.Clear();
    // References that have become empty are skipped, so a button already destroyed elsewhere is
    // not destroyed twice.
    for (auto& spawned : _spawned)
        if (Node* node = spawned.get()) platform::scene::Object::DestroyImmediate(node);
    _spawned.clear();
}

std::vector<platform::ui::Button*> PrivacyOptionsWindow::entryButtons() const {
    // Destroyed buttons are left out, so positions can shift: with three entries and the second
    // gone, index 1 is the third entry's button.
    std::vector<platform::ui::Button*> buttons;
    for (const auto& spawned : _spawned)
        if (Node* node = spawned.get()) buttons.push_back(node->GetComponent<platform::ui::Button>());
    return buttons;
}

} // namespace Orchardy::Scripts::HardReset::UI
