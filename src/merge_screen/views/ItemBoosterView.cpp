/*
 * Shows a booster as working or idle through an optional effect object and one material value on
 * its renderer. Awake finds the effect by path, and each Init sets both from the item's current
 * state, so a change of state after that shows only at the next Init.
 */
#include "merge_screen/views/ItemBoosterView.h"

#include "merge_field/model/BoosterFieldItem.h"

#include "platform/core/Log.h"
#include "platform/render/MaterialProperty.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/view/SpriteRenderer.h"

namespace Orchardy::Scripts::MergeScreen {

uint16_t ItemBoosterView::AlphaProperty() {
    // The name is turned into an id once, on first use, and shared by all booster views.
    static const uint16_t id = platform::render::MaterialProperty::Id("_Alpha");
    return id;
}

ItemBoosterView::ItemBoosterView(platform::scene::ComponentSettings& settings)
    : ItemView(settings), _realBoosterVfxPath(settings.GetString("realBoosterVfx", "")) {}

void ItemBoosterView::Awake() {
    ItemView::Awake();
    if (_realBoosterVfxPath.empty()) return;
    _realBoosterVfx = node().Find(_realBoosterVfxPath);
    if (!_realBoosterVfx)
        platform::Log::Error("[ItemBoosterView] {}: no working effect at \"{}\"", node().path(), _realBoosterVfxPath);
}

void ItemBoosterView::Init(std::shared_ptr<MergeField::FieldItem> newData, const platform::render::Sprite* sprite) {
    ItemView::Init(std::move(newData), sprite);
    // Read back through data() because newData has been moved from; an item that is not a booster
    // counts as idle.
    const auto* booster = dynamic_cast<const MergeField::BoosterFieldItem*>(data().get());
    const bool isWorking = booster && booster->isWorking();
    if (_realBoosterVfx) _realBoosterVfx->SetActive(isWorking);
    if (rnd()) rnd()->SetMaterialParam(AlphaProperty(), isWorking ? kWorkingAlpha : kIdleAlpha);
}

} // namespace Orchardy::Scripts::MergeScreen
