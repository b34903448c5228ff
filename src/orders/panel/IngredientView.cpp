/*
 * Fills one ingredient slot and keeps its marks in step with the ingredient's reactive state.
 * Awake resolves the parts from configured paths, and a part that is not found stays null and is
 * skipped later. Setup sets the icon and the tap once, then subscribes to the match state and
 * three location flags. All four subscriptions end in UpdateStoreIndicator, which works the
 * storage or shop mark out afresh from the current values.
 */
#include "orders/panel/IngredientView.h"

#include "merge_field/model/ItemConfig.h"
#include "orders/OrderPanelConfig.h"
#include "orders/windows/ItemCategoryDetailsWindowData.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/Forget.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Orchardy::Scripts::Orders {

namespace {
// An empty path means either "no such part" or "this node", depending on emptyIsRoot. With both
// settings empty, the check stays null while the button is looked for on the root itself.
template <class T>
T* FindOn(platform::scene::Node& root, const std::string& path, bool emptyIsRoot = false) {
    if (path.empty() && !emptyIsRoot) return nullptr;
    platform::scene::Node* found = path.empty() ? &root : root.Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}
} // namespace

IngredientView::IngredientView(platform::scene::ComponentSettings& settings, const platform::render::ISpriteSource* sprites)
    : _sprites(sprites), _iconPath(settings.GetString("icon", "icon")), _backplatePath(settings.GetString("backplate", "")),
      _storageIndicatorPath(settings.GetString("storageIndicator", "")), _checkPath(settings.GetString("check", "")),
      _buttonPath(settings.GetString("button", "")), _storageSprite(settings.GetString("storageSprite", "")),
      _shopSprite(settings.GetString("shopSprite", "")) {}

void IngredientView::Awake() {
    _icon = FindOn<platform::ui::Image>(node(), _iconPath);
    _backplate = FindOn<platform::ui::Image>(node(), _backplatePath, true);
    _storageIndicator = FindOn<platform::ui::Image>(node(), _storageIndicatorPath);
    _check = FindOn<platform::ui::Image>(node(), _checkPath);
    _button = FindOn<platform::ui::Button>(node(), _buttonPath, true);
}

void IngredientView::Setup(const IngredientSlot& data) {
    InnerView::Setup(data);
    const IngredientData& ingredient = data.first;
    const OrderPanelConfig* config = data.second;
    const MergeField::ItemConfig* item = nullptr;
    // The lookup may throw out_of_range for an ingredient without a config. The item then stays
    // null and the slot goes without icon and tap, but it still follows the match state and
    // location flags.
    try {
        item = &ingredient.itemConfig();
    } catch (const std::out_of_range&) {
    }
    if (_icon && item) {
        const platform::render::Sprite* sprite = _sprites ? _sprites->FindSprite(item->sprite) : nullptr;
        _icon->setSprite(sprite);
        // Computed from the sprite just chosen, so it belongs after that lookup. The sprite can be
        // null here.
        _icon->node().setLocalScale(item->EvaluateContentDerivedScaleForUi(sprite));
    }
    if (_button && item) {
        const std::string itemId = item->descriptor.id;
        collector().Add(_button->OnClickAsObservable().Subscribe([this, itemId](const rx::Unit&) {
            PlaySound("ClickClip");
            if (windowService()) task::Forget(windowService()->OpenFor(ItemCategoryDetailsWindowData(itemId), "order"));
        }));
    }
    // The config is captured as a raw pointer, so it has to outlive this subscription.
    collector().Add(ingredient.stateRx().Subscribe([this, config](const EIngredientMatchState& state) {
        if (_check) _check->node().SetActive(state != EIngredientMatchState::Default);
        if (_backplate && config && _sprites) {
            // A state without an entry, or with a sprite that is not found, leaves the backplate
            // as it was.
            const auto it = config->ingredientMatchStateBackgrounds.find(static_cast<int32_t>(state));
            if (it != config->ingredientMatchStateBackgrounds.end())
                if (const auto* sprite = _sprites->FindSprite(it->second)) _backplate->setSprite(sprite);
        }
        // Has to follow the check's switch above, because the shop mark depends on whether the
        // check is shown.
        UpdateStoreIndicator();
    }));
    // The passed value is ignored on purpose: the mark depends on several flags together, so a
    // change in one means reading them all again.
    const auto update = [this](const bool&) { UpdateStoreIndicator(); };
    collector().Add(ingredient.isInStorageRx().Subscribe(update));
    collector().Add(ingredient.isOnFieldRx().Subscribe(update));
    collector().Add(ingredient.isInShopRx().Subscribe(update));
    node().setLocalScale(platform::Vector3::Zero());
    platform::tween::DOScale(&node(), platform::Vector3::One(), 0.3f).SetLink(&node());
}

bool IngredientView::isCheckShown() const { return _check && _check->node().activeSelf(); }

bool IngredientView::isStoreIndicatorShown() const { return _storageIndicator && _storageIndicator->node().activeSelf(); }

const platform::render::Sprite* IngredientView::storeIndicatorSprite() const {
    return _storageIndicator ? _storageIndicator->sprite() : nullptr;
}

void IngredientView::UpdateStoreIndicator() {
    if (!_storageIndicator || !_data) return;
    const IngredientData& ingredient = _data->first;
    const bool inStorage = ingredient.isInStorageRx().Value();
    // Storage counts only while the item is not on the field, and the shop only while the check is
    // hidden. Stored and off the field shows the mark even when matched; in the shop alone with
    // the check shown hides it.
    const bool shown = (inStorage && !ingredient.isOnFieldRx().Value()) || (ingredient.isInShopRx().Value() && !isCheckShown());
    _storageIndicator->node().SetActive(shown);
    if (!shown || !_sprites) return;
    // Storage wins when both flags are true. If the sprite is not found, the mark stays visible
    // with its former one.
    if (const auto* sprite = _sprites->FindSprite(inStorage ? _storageSprite : _shopSprite)) _storageIndicator->setSprite(sprite);
}

} // namespace Orchardy::Scripts::Orders
