/*
 * Draws one possible drop of a chest: icon and background depend on whether the player knows the
 * item, while the chance is shown in either case. The constructor only stores paths, a sprite name
 * and colours, Awake turns the paths into components, and Setup writes the data into those that
 * were found, so it relies on Awake having run.
 */
#include "orders/windows/DropVariantSlotView.h"

#include "merge_field/discovery/IItemState.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Orders {

namespace {

constexpr platform::Color kSolid{1, 1, 1, 1};
constexpr platform::Color kSemitransparent{1, 1, 1, 0.3f};

// Gives null for an empty name without asking the sprites, and also where there is no UI system.
const platform::render::Sprite* UiSprite(const platform::scene::Node& node, const std::string& name) {
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node);
    return ui && ui->sprites() && !name.empty() ? ui->sprites()->FindSprite(name) : nullptr;
}

// Accepts null, so an image missing from the template needs no check at the call.
template <class T>
void SetActive(T* component, bool active) {
    if (component) component->node().SetActive(active);
}

} // namespace

DropVariantSlotView::DropVariantSlotView(platform::scene::ComponentSettings& settings)
    : _itemIconPath(settings.GetString("itemIcon", "")),
      _chancePath(settings.GetString("chance", "")),
      _defaultBgImagePath(settings.GetString("defaultBgImage", "")),
      _unknownBgImagePath(settings.GetString("unknownBgImage", "")),
      _bgDefault(settings.GetString("bgDefault", "")),
      _solidColor(settings.GetColor("solidColor", kSolid)),
      _semitransparentColor(settings.GetColor("semitransparentColor", kSemitransparent)) {}

void DropVariantSlotView::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    _itemIcon = FindComponentAt<platform::ui::Image>(node(), _itemIconPath);
    _chance = FindComponentAt<platform::ui::Text>(node(), _chancePath);
    _defaultBgImage = FindComponentAt<platform::ui::Image>(node(), _defaultBgImagePath);
    _unknownBgImage = FindComponentAt<platform::ui::Image>(node(), _unknownBgImagePath);
}

// The value is taken as a percentage, not a fraction: 33.333 gives "33.3%", but 0.125 gives
// "0.1%".
std::string DropVariantSlotView::ChanceText(float chance) { return fmt::format("{:.1f}%", chance); }

void DropVariantSlotView::Setup(const DropVariantSlotViewData& data) {
    InnerView::Setup(data);
    const MergeField::IItemState* state = data.itemState;
    // An item without any progress state counts as unknown.
    const bool known = state && (state->isDiscovered() || state->isUnlocked());
    if (known) {
        const MergeField::ItemConfig* config = data.mergeFieldConfig ? data.mergeFieldConfig->TryGetItemConfig(data.variant.id) : nullptr;
        if (auto* icon = _itemIcon.get()) {
            icon->node().SetActive(true);
            // Set even when no sprite is found, so a slot set up again does not keep its earlier
            // item's picture.
            icon->setSprite(config ? UiSprite(node(), config->sprite) : nullptr);
            icon->setColor(state->isUnlocked() ? _solidColor : _semitransparentColor);
        }
        SetActive(_unknownBgImage.get(), false);
        if (auto* background = _defaultBgImage.get()) {
            background->node().SetActive(true);
            // Unlike the icon, the background keeps its present sprite when bgDefault is empty or
            // not found.
            if (const platform::render::Sprite* sprite = UiSprite(node(), _bgDefault)) background->setSprite(sprite);
        }
    } else {
        SetActive(_defaultBgImage.get(), false);
        SetActive(_itemIcon.get(), false);
    }
    if (auto* chance = _chance.get()) chance->setText(ChanceText(data.variant.chance));
}

} // namespace Orchardy::Scripts::Orders
