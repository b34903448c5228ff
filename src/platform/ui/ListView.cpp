/*
 * Keeps a scroll view filled with just enough cells for the items in view. UpdateCells is the
 * centre: it asks VisibleRange for the items in view, pools the cells outside that range, then
 * takes, places and binds cells for the items that have none. Scrolling, LateUpdate, count
 * changes, Refresh and SnapTo all end there. Nothing is shown until Setup has supplied the factory
 * and binder.
 */
#include "platform/ui/ListView.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

ListView::ListView(scene::ComponentSettings& settings)
    : vertical(settings.GetBool("vertical", true)),
      cellExtent(settings.GetFloat("cellExtent", 100)),
      spacing(settings.GetFloat("spacing", 0)) {
    if (cellExtent <= 0) settings.AddProblem("cellExtent", "must be positive");
    if (spacing < 0) settings.AddProblem("spacing", "must not be negative");
}

void ListView::Awake() {
    scroll_ = node().GetComponent<ScrollRect>();
    if (!scroll_) Log::Error("[Ui] ListView {} needs a ScrollRect on its node", node().path());
}

void ListView::OnEnable() {
    // The listener captures this, so OnDisable has to remove it by the id kept here.
    if (ScrollRect* scroll = scroll_.get())
        listenerId_ = scroll->onValueChanged().AddListener([this](Vector2) { UpdateCells(false); });
}

void ListView::OnDisable() {
    if (ScrollRect* scroll = scroll_.get()) scroll->onValueChanged().RemoveListener(listenerId_);
    listenerId_ = 0;
}

void ListView::LateUpdate() { UpdateCells(false); }

void ListView::Setup(CellFactory factory, CellBinder binder) {
    factory_ = std::move(factory);
    binder_ = std::move(binder);
    RectTransform* content = scroll_ ? scroll_->content() : nullptr;
    if (!content) {
        Log::Error("[Ui] ListView {} has no scroll content to fill", node().path());
        return;
    }
    // The content is pinned to the start edge and stretched across the list, so a change of length
    // moves only its far end and item 0 stays put.
    if (vertical) {
        content->setAnchorMin({0, 1});
        content->setAnchorMax({1, 1});
        content->setPivot({0.5f, 1});
    } else {
        content->setAnchorMin({0, 0});
        content->setAnchorMax({0, 1});
        content->setPivot({0, 0.5f});
    }
    // A count set before Setup is applied here. The full update after it makes cells left from an
    // earlier Setup show their items through the new binder.
    SetItemCount(itemCount_);
    UpdateCells(true);
}

float ListView::ContentLength() const {
    // There is no spacing after the last cell: 3 cells of 100 with spacing 10 make 320.
    return itemCount_ > 0 ? itemCount_ * cellExtent + (itemCount_ - 1) * spacing : 0;
}

void ListView::SetItemCount(int count) {
    // The count is kept even when there is no content yet; a negative one becomes 0.
    itemCount_ = std::max(0, count);
    RectTransform* content = scroll_ ? scroll_->content() : nullptr;
    if (!content) return;
    const Vector2 size = content->sizeDelta();
    content->setSizeDelta(vertical ? Vector2{size.x, ContentLength()} : Vector2{ContentLength(), size.y});
    UpdateCells(false);
}

void ListView::Refresh() { UpdateCells(true); }

void ListView::SnapTo(int index) {
    ScrollRect* scroll = scroll_.get();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    RectTransform* view = scroll ? scroll->viewRect() : nullptr;
    if (!content || !view || itemCount_ == 0) return;
    index = std::clamp(index, 0, itemCount_ - 1);
    const float viewLength = vertical ? view->rect().height : view->rect().width;
    // Stops where the content's end meets the view's end: 10 cells of 100 without spacing in a
    // view of 250 allow at most 750, so index 9 lands at 750 and not 900. Content shorter than the
    // view stays at 0.
    const float offset = std::clamp(index * Stride(), 0.0f, std::max(0.0f, ContentLength() - viewLength));
    scroll->StopMovement();
    const Vector2 at = content->anchoredPosition();
    // Scrolling forward moves the content up (positive y) or left (negative x).
    content->setAnchoredPosition(vertical ? Vector2{at.x, offset} : Vector2{-offset, at.y});
    UpdateCells(false);
}

void ListView::VisibleRange(int& first, int& last) const {
    // Set before the early return, so without a view or items the range is empty and UpdateCells
    // pools every bound cell.
    first = 0;
    last = -1;
    const ScrollRect* scroll = scroll_.get();
    const RectTransform* content = scroll ? scroll->content() : nullptr;
    const RectTransform* view = scroll ? scroll->viewRect() : nullptr;
    if (!content || !view || itemCount_ == 0 || Stride() <= 0) return;
    // The view's corners in the content's space, measured from its start edge.
    Vector3 corners[4];
    view->GetWorldCorners(corners);
    float lo = 1e30f, hi = -1e30f;
    const Rect bounds = content->rect();
    for (const Vector3& corner : corners) {
        const Vector2 local = content->node().InverseTransformPoint(corner.xy());
        // Distance from the content's start edge, growing along the list; y points up, so the
        // vertical case subtracts from the top.
        const float along = vertical ? bounds.max().y - local.y : local.x - bounds.min().x;
        lo = std::min(lo, along);
        hi = std::max(hi, along);
    }
    // With a stride of 110 and a view from 230 to 480, this gives items 2 to 4. A content dragged
    // clear of the view gives first > last, which means none.
    first = std::max(0, static_cast<int>(std::floor(lo / Stride())));
    last = std::min(itemCount_ - 1, static_cast<int>(std::floor(hi / Stride())));
}

int ListView::firstVisibleIndex() const {
    int first, last;
    VisibleRange(first, last);
    return first <= last ? first : -1;
}

RectTransform* ListView::CellAt(int index) const {
    for (const Bound& b : bound_)
        if (b.index == index) return b.cell.get();
    return nullptr;
}

void ListView::UpdateCells(bool rebindAll) {
    if (!factory_ || !binder_) return;
    int first, last;
    VisibleRange(first, last);
    // Cells that left the view (or the list) go back to the pool first, so
    // the ones coming in reuse them.
    std::erase_if(bound_, [&](const Bound& b) {
        // A cell destroyed elsewhere reads as null; its entry is dropped and not pooled, and a new
        // cell is taken if the item is still in view.
        RectTransform* cell = b.cell.get();
        if (cell && b.index >= first && b.index <= last) return false;
        if (cell) {
            cell->node().SetActive(false);
            pool_.push_back(cell);
        }
        return true;
    });
    for (int index = first; index <= last; ++index) {
        RectTransform* cell = CellAt(index);
        const bool fresh = cell == nullptr;
        if (fresh) {
            cell = TakeCell();
            // Gives up for this call only; the next update tries again.
            if (!cell) return;
            bound_.push_back({index, cell});
            Place(*cell, index);
        }
        // A cell that stays in view isn't bound again unless asked, which keeps the update in each
        // LateUpdate cheap.
        if (fresh || rebindAll) binder_(*cell, index);
    }
}

RectTransform* ListView::TakeCell() {
    while (!pool_.empty()) {
        RectTransform* cell = pool_.back().get();
        pool_.pop_back();
        // Pooled cells may have been destroyed meanwhile; those are thrown away.
        if (!cell) continue;
        cell->node().SetActive(true);
        return cell;
    }
    RectTransform* content = scroll_ ? scroll_->content() : nullptr;
    RectTransform* cell = content ? factory_(*content) : nullptr;
    if (!cell) Log::Error("[Ui] ListView {} got no cell from its factory", node().path());
    return cell;
}

void ListView::Place(RectTransform& cell, int index) const {
    const float start = index * Stride();
    if (vertical) {
        cell.setAnchorMin({0, 1});
        cell.setAnchorMax({1, 1});
        cell.setPivot({0.5f, 1});
        cell.setSizeDelta({0, cellExtent});
        // Negative because y points up: with a stride of 110, item 3 sits at -330.
        cell.setAnchoredPosition({0, -start});
    } else {
        cell.setAnchorMin({0, 0});
        cell.setAnchorMax({0, 1});
        cell.setPivot({0, 0.5f});
        cell.setSizeDelta({cellExtent, 0});
        cell.setAnchoredPosition({start, 0});
    }
}

} // namespace platform::ui
