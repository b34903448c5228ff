/*
 * Places an element by cell: the layout passes turn column and row numbers into anchors, which are
 * fractions of the parent. The passes and the getters read through data(), so a preset overrides
 * the element's own values for both. Setters, preset changes, enabling, disabling and size changes
 * only mark the rectangle for rebuild; the anchors move when the layout passes run.
 */
#include "ui/layout/GridLayoutElement.h"

#include "ui/layout/RectTransformUtils.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Orchardy::Scripts::Core {

namespace {

// The pair travels as floats and the casts cut toward zero, so 2.9 reads as 2.
Vector2Int ReadPair(platform::scene::ComponentSettings& settings, const char* key, Vector2Int fallback) {
    const platform::Vector2 value = settings.GetVector2(key, {static_cast<float>(fallback.x), static_cast<float>(fallback.y)});
    return {static_cast<int>(value.x), static_cast<int>(value.y)};
}

} // namespace

GridLayoutElement::GridLayoutElement(platform::scene::ComponentSettings& settings)
    : isControlPositionX(settings.GetBool("isControlPositionX", true)),
      isControlPositionY(settings.GetBool("isControlPositionY", true)) {
    // Writes to _own directly, since the public setters would also call SetDirty and look up the
    // node's rectangle during construction.
    _own.setGridLayout(ReadPair(settings, "gridLayout", _own.gridLayout()));
    _own.setStart(ReadPair(settings, "start", _own.start()));
    _own.setTakes(ReadPair(settings, "takes", _own.takes()));
    // Both layout passes divide by these counts.
    if (_own.gridLayout().x < 1 || _own.gridLayout().y < 1) settings.AddProblem("gridLayout", "needs at least one column and row");
}

// Changes the element's own value even while a preset is in force; the getter returns the preset's
// until that is cleared.
void GridLayoutElement::setGridLayout(Vector2Int value) {
    _own.setGridLayout(value);
    SetDirty();
}

void GridLayoutElement::setStart(Vector2Int value) {
    _own.setStart(value);
    SetDirty();
}

void GridLayoutElement::setTakes(Vector2Int value) {
    _own.setTakes(value);
    SetDirty();
}

void GridLayoutElement::SetLayoutPreset(std::shared_ptr<const GridLayoutConfig> preset) {
    _layoutPreset = std::move(preset);
    SetDirty();
}

const IGridLayoutData& GridLayoutElement::data() const {
    if (_layoutPreset) return *_layoutPreset;
    return _own;
}

void GridLayoutElement::SetLayoutHorizontal() {
    platform::ui::RectTransform* rect = rectTransform();
    if (!rect) return;
    const IGridLayoutData& grid = data();
    const float columns = static_cast<float>(grid.gridLayout().x);
    // Four columns with start 1 and takes 2 give anchors 0.25 and 0.75. The y parts are written
    // back as they were, so this pass leaves the vertical placement alone.
    rect->setAnchorMin({static_cast<float>(grid.start().x) / columns, rect->anchorMin().y});
    rect->setAnchorMax({static_cast<float>(grid.start().x + grid.takes().x) / columns, rect->anchorMax().y});
    rect->setSizeDelta({0, rect->sizeDelta().y});
    if (isControlPositionX) rect->setAnchoredPosition({0, rect->anchoredPosition().y});
}

void GridLayoutElement::SetLayoutVertical() {
    platform::ui::RectTransform* rect = rectTransform();
    if (!rect) return;
    const IGridLayoutData& grid = data();
    const float rows = static_cast<float>(grid.gridLayout().y);
    // Rows count from the top, anchors from the bottom.
    rect->setAnchorMax({rect->anchorMax().x, 1 - static_cast<float>(grid.start().y) / rows});
    // With 12 rows, start 3 and takes 6, the top anchor is 0.75 and the bottom one 0.25.
    rect->setAnchorMin({rect->anchorMin().x, 1 - static_cast<float>(grid.start().y + grid.takes().y) / rows});
    rect->setSizeDelta({rect->sizeDelta().x, 0});
    if (isControlPositionY) rect->setAnchoredPosition({rect->anchoredPosition().x, 0});
}

void GridLayoutElement::OnRectTransformDimensionsChange() {
    // A disabled element needs no mark here, as OnEnable makes one.
    if (isActiveAndEnabled()) SetDirty();
}

platform::Rect GridLayoutElement::GetWorldRect() {
    platform::ui::RectTransform* rect = rectTransform();
    return rect ? RectTransformUtils::GetWorldRect(*rect) : platform::Rect{};
}

platform::Rect GridLayoutElement::GetParentWorldRect() {
    platform::ui::RectTransform* rect = rectTransform();
    if (!rect) return {};
    const platform::ui::RectTransform* parent = rect->parentRect();
    return RectTransformUtils::GetWorldRect(parent ? *parent : *rect);
}

platform::ui::RectTransform* GridLayoutElement::rectTransform() {
    // Looked up on first use and kept; a null result is looked up again at the next call.
    if (!_rectTransform) _rectTransform = node().GetComponent<platform::ui::RectTransform>();
    return _rectTransform;
}

void GridLayoutElement::SetDirty() {
    if (platform::ui::RectTransform* rect = rectTransform()) platform::ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

} // namespace Orchardy::Scripts::Core
