/*
 * Reads the tooltip texts and backgrounds configured per chest, and shows one of them in a bubble
 * that closes on a press outside it. Read parses the configuration and TryGetContent looks up a
 * chest's entry; the view itself works from ready data handed to Setup, which fills the bubble
 * before showing it. From then on Update watches the pointer and passes each new press to
 * OnPointerPressed, which decides whether to hide.
 */
#include "events/ruvara/RuvaraChestTooltip.h"

#include "rewards/presentation/info/TooltipBaseViewImpl.h"

#include "platform/render/Sprite.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Rewards {
// Instantiates the base's members for this data type here, where the Impl header is included. It
// must sit in a namespace enclosing the template, hence the separate block.
template class TooltipBaseView<Events::Ruvara::RuvaraChestTooltipData>;
}

namespace Orchardy::Scripts::Events::Ruvara {

bool RuvaraTooltipConfig::TryGetContent(const std::string& chestConfigId, RuvaraChestTooltipContent& content) const {
    if (chestConfigId.empty()) return false;
    const auto it = tooltipsByChestConfigId.find(chestConfigId);
    if (it == tooltipsByChestConfigId.end()) return false;
    // An entry with all three fields empty counts as no tooltip, while any single one is enough.
    // On every false return `content` is left untouched.
    if (it->second.titleKey.empty() && it->second.descriptionKey.empty() && it->second.background.empty()) return false;
    content = it->second;
    return true;
}

std::optional<RuvaraTooltipConfig> RuvaraTooltipConfig::Read(const std::string& text, std::vector<std::string>* problems) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // either, so both cases end in the same problem and no configuration.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        if (problems) problems->push_back("not a JSON object");
        return std::nullopt;
    }
    RuvaraTooltipConfig config;
    config.tooltipPrefab = json.value("tooltipPrefab", std::string());
    // A missing map, or one that isn't an object, is no error: the configuration is returned with
    // no tooltips.
    if (const auto it = json.find("tooltipsByChestConfigId"); it != json.end() && it->is_object())
        for (const auto& [id, entry] : it->items()) {
            // One bad entry is reported and skipped; the others are still read.
            if (!entry.is_object()) {
                if (problems) problems->push_back("tooltip of '" + id + "' is not an object");
                continue;
            }
            // Filled by position, so the order must follow the struct's fields: background, title
            // key, description key. Absent fields become empty strings.
            config.tooltipsByChestConfigId[id] = {entry.value("background", std::string()), entry.value("titleKey", std::string()),
                                                  entry.value("descriptionKey", std::string())};
        }
    return config;
}

RuvaraChestTooltipView::RuvaraChestTooltipView(platform::scene::ComponentSettings& settings)
    : TooltipBaseView(settings),
      _backgroundPath(settings.GetString("background", "")),
      _titlePath(settings.GetString("titleText", "")),
      _descriptionPath(settings.GetString("descriptionText", "")) {}

void RuvaraChestTooltipView::Setup(const RuvaraChestTooltipData& data) {
    TooltipBaseView::Setup(data);
    // Hidden and set back to full scale before anything else, so a reused view starts from a known
    // state and stays hidden if the check below returns early.
    Hide();
    if (platform::ui::RectTransform* bubble = content()) bubble->node().setLocalScale({1, 1, 1});
    if (!data.parentTransform || !data.targetTransform) return;
    ApplyContent();
    ShowTooltip();
    // Over the panel's cards and the field's effects alike.
    if (auto* canvas = node().GetComponent<platform::ui::Canvas>()) {
        canvas->setOverrideSorting(true);
        canvas->setSortingOrder(_SORTING_ORDER);
    }
}

void RuvaraChestTooltipView::ApplyContent() {
    if (!_data) return;
    using platform::scene::FindComponentAt;
    // Without a background in the data the image keeps the sprite it has, whereas the texts are
    // overwritten even by empty ones.
    if (auto* image = FindComponentAt<platform::ui::Image>(node(), _backgroundPath); image && _data->background)
        image->setSprite(_data->background);
    if (auto* title = FindComponentAt<platform::ui::Text>(node(), _titlePath)) title->setText(_data->title);
    if (auto* description = FindComponentAt<platform::ui::Text>(node(), _descriptionPath)) description->setText(_data->description);
}

void RuvaraChestTooltipView::OnPointerPressed(platform::Vector2 screenPoint) {
    platform::ui::RectTransform* bubble = content();
    // A bubble already closing is left alone, so a second press doesn't start another hide.
    if (!bubble || isClosing()) return;
    auto* canvas = node().GetComponentInParent<platform::ui::Canvas>(true);
    auto* root = canvas ? canvas->rootCanvas() : nullptr;
    // The hit test needs the root canvas's camera unless that canvas is a screen space overlay,
    // where screen points apply directly; null stands for that case and for no canvas.
    const platform::render::OrthographicCamera* camera =
        root && root->renderMode() != platform::ui::RenderMode::ScreenSpaceOverlay ? root->worldCamera() : nullptr;
    if (!platform::ui::RectTransformUtility::RectangleContainsScreenPoint(*bubble, screenPoint, camera)) HideTooltip();
}

void RuvaraChestTooltipView::Update() {
    platform::ui::EventSystem* events = platform::ui::EventSystem::current(node().world());
    const platform::ui::PointerEventData* pointer = events ? events->GetPointerData(platform::ui::PointerInput::kMouse) : nullptr;
    // Either flag counts as held, so a press that turns into a drag is not mistaken for a release
    // and a new press.
    const bool pressed = pointer && (pointer->eligibleForClick || pointer->dragging);
    // Only the change from released to held counts: held over three frames, a press is handled
    // once, at the point where it began.
    if (pressed && !_wasPressed) OnPointerPressed(pointer->pressPosition);
    _wasPressed = pressed;
}

bool RegisterRuvaraTooltipComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<RuvaraChestTooltipView>("RuvaraChestTooltipView");
}

} // namespace Orchardy::Scripts::Events::Ruvara
