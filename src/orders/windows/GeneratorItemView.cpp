/*
 * Shows one product icon and switches its two "new" marks on or off together. Awake must find the
 * parts before Setup can fill them, and a part that was not found is skipped.
 */
#include "orders/windows/GeneratorItemView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Image.h"

namespace Orchardy::Scripts::Orders {

GeneratorItemView::GeneratorItemView(platform::scene::ComponentSettings& settings)
    : _iconPath(settings.GetString("icon", "")),
      _newBGPath(settings.GetString("newBG", "")),
      _newLabelPath(settings.GetString("newLabel", "")) {}

void GeneratorItemView::Awake() {
    InnerView::Awake();
    _icon = platform::scene::FindComponentAt<platform::ui::Image>(node(), _iconPath);
    // An empty path means the template has no such part, so no search is made.
    _newBG = _newBGPath.empty() ? nullptr : node().Find(_newBGPath);
    _newLabel = _newLabelPath.empty() ? nullptr : node().Find(_newLabelPath);
}

void GeneratorItemView::Setup(const GeneratorItemViewData& data) {
    InnerView::Setup(data);
    if (auto* icon = _icon.get()) icon->setSprite(data.icon);
    if (_newBG) _newBG->SetActive(data.isNew);
    if (_newLabel) _newLabel->SetActive(data.isNew);
}

// Setup switches both marks alike, so the background speaks for both and the label is asked only
// when there is no background.
bool GeneratorItemView::isNewShown() const { return _newBG ? _newBG->activeSelf() : _newLabel && _newLabel->activeSelf(); }

} // namespace Orchardy::Scripts::Orders
