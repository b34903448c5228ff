#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}

namespace platform::ui {

class RectTransform;
class ScrollRect;

// A scroll list of `itemCount` cells of one extent that holds only the cells
// in view, so a list of hundreds costs what its visible cells cost. It sits
// on the node of a ScrollRect and drives that scroll view's content: the
// content's length follows the count, and each cell is placed by its index.
// Cells come from the factory once and are pooled: a cell is bound to an
// index when it comes into view and goes back to the pool (inactive) when it
// leaves. The cells in view follow every scroll (the scroll view's value
// changes) and every change of the view's size (LateUpdate).
class ListView : public scene::Component {
public:
    // Makes one cell under `content`; called only when the pool is empty.
    using CellFactory = std::function<RectTransform*(RectTransform& content)>;
    // Shows item `index` in `cell`.
    using CellBinder = std::function<void(RectTransform& cell, int index)>;

    ListView() = default;
    // Template settings: "vertical", "cellExtent", "spacing".
    explicit ListView(scene::ComponentSettings& settings);

    // Cells stack top to bottom when vertical, else left to right.
    bool vertical = true;
    // A cell's length along the list, in canvas units.
    float cellExtent = 100;
    float spacing = 0;

    // Anchors the content to the view's start edge and binds the cells in view.
    void Setup(CellFactory factory, CellBinder binder);
    int itemCount() const { return itemCount_; }
    // Resizes the content, drops the cells past the end and binds what came into view.
    void SetItemCount(int count);
    // Binds every cell in view again (the items' data changed).
    void Refresh();
    // Scrolls at once so that item `index` starts at the view's start edge,
    // as far as the content allows, and stops any glide.
    void SnapTo(int index);

    // First item whose cell reaches into the view; -1 for an empty list.
    int firstVisibleIndex() const;
    // The cell showing `index`, or null when it is not in view.
    RectTransform* CellAt(int index) const;
    // Cells made so far, in view or pooled.
    size_t cellCount() const { return bound_.size() + pool_.size(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bound {
        int index;
        scene::Ref<RectTransform> cell;
    };

    float Stride() const { return cellExtent + spacing; }
    float ContentLength() const;
    // Items [first, last] that reach into the view; first > last when none.
    void VisibleRange(int& first, int& last) const;
    void UpdateCells(bool rebindAll);
    RectTransform* TakeCell();
    void Place(RectTransform& cell, int index) const;

    scene::Ref<ScrollRect> scroll_;
    CellFactory factory_;
    CellBinder binder_;
    int itemCount_ = 0;
    int listenerId_ = 0;
    std::vector<Bound> bound_;
    std::vector<scene::Ref<RectTransform>> pool_;
};

} // namespace platform::ui
