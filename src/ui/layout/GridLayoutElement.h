#pragma once
#include "core/layout/GridLayoutConfig.h"

#include "platform/scene/Component.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

#include <memory>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Core {

// Sizes its rectangle as a span of cells of its parent: anchors from the
// grid placement, size delta 0, and (when it controls the position on that
// axis) anchored position 0. A shared preset, when given, replaces the
// element's own values.
//
// Template settings: "gridLayout" ([1, 12]), "start" ([0, 0]), "takes"
// ([1, 1]), "isControlPositionX", "isControlPositionY" (true).
class GridLayoutElement : public platform::scene::Component,
                          public IGridLayoutData,
                          public platform::ui::ILayoutSelfController,
                          public platform::ui::IRectDimensionsListener {
public:
    GridLayoutElement() = default;
    explicit GridLayoutElement(platform::scene::ComponentSettings& settings);

    Vector2Int gridLayout() const override { return data().gridLayout(); }
    void setGridLayout(Vector2Int value) override;
    Vector2Int start() const override { return data().start(); }
    void setStart(Vector2Int value) override;
    Vector2Int takes() const override { return data().takes(); }
    void setTakes(Vector2Int value) override;

    // Null clears the preset.
    void SetLayoutPreset(std::shared_ptr<const GridLayoutConfig> preset);
    bool isDrivenByConfig() const { return _layoutPreset != nullptr; }
    bool isControlPositionX = true;
    bool isControlPositionY = true;

    // World rects of the element and of its parent (its own without a parent
    // rectangle), for drawing the grid while authoring and for callers that
    // place things by cell.
    platform::Rect GetWorldRect();
    platform::Rect GetParentWorldRect();

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void OnRectTransformDimensionsChange() override;

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    const IGridLayoutData& data() const;
    platform::ui::RectTransform* rectTransform();
    void SetDirty();

    std::shared_ptr<const GridLayoutConfig> _layoutPreset;
    GridLayoutConfig _own;
    platform::ui::RectTransform* _rectTransform = nullptr;
};

} // namespace Orchardy::Scripts::Core
