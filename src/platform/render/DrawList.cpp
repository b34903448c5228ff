/*
 * Collects a frame's items with the clips, scrolled lists and masks they depend on, then works out
 * the draw order on demand. Items refer to clips and scrolled lists by index, and index 0 of both
 * tables is a placeholder for none. Push and Pop move only the stacks that decide which index a
 * new item gets, while the tables keep growing until Clear. Whatever adds items drops the cached
 * order, which SortedOrder rebuilds.
 */
#include "platform/render/DrawList.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

#include <algorithm>
#include <utility>

namespace platform::render {
namespace {

void SetCorners(DrawItem& item, const Affine2D& m, const Rect& r) {
    item.corners[0] = m.TransformPoint({r.x, r.y});
    item.corners[1] = m.TransformPoint({r.x + r.width, r.y});
    item.corners[2] = m.TransformPoint({r.x + r.width, r.y + r.height});
    item.corners[3] = m.TransformPoint({r.x, r.y + r.height});
}

// Two borders that together exceed the span are scaled down to meet.
void FitBorders(float span, float& a, float& b) {
    // With a span of 10, borders of 12 and 8 total 20, so both are halved to 6 and 4 and meet
    // exactly. The check for a positive total keeps a negative span from leading to a division by
    // zero.
    const float total = a + b;
    if (total > span && total > 0) {
        const float k = span / total;
        a *= k;
        b *= k;
    }
}

} // namespace

void DrawList::AddMask(const Affine2D& transform, const Rect& local, uint8_t layer) {
    const Vector2 quad[4] = {{local.x, local.y}, {local.x + local.width, local.y},
                             {local.x + local.width, local.y + local.height}, {local.x, local.y + local.height}};
    AddMask(transform, quad, layer);
}

void DrawList::AddMask(const Affine2D& transform, std::span<const Vector2> outline, uint8_t layer) {
    if (outline.size() < 3) return;
    MaskShape& mask = masks_.emplace_back();
    // The count is cut before the loop, so a longer outline never writes past the fixed corner
    // array.
    mask.count = static_cast<uint8_t>(std::min<size_t>(outline.size(), kMaxMaskCorners));
    for (size_t i = 0; i < mask.count; ++i) mask.corners[i] = transform.TransformPoint(outline[i]);
    mask.layer = layer;
}

void DrawList::Clear() {
    items_.clear();
    // Shrinks to the placeholder at index 0 rather than to nothing, since AppendFrames and the
    // index lookups count on it being there.
    clips_.resize(1);
    masks_.clear();
    clipStack_.clear();
    scrolls_.resize(1);
    scrollStack_.clear();
    order_.clear();
    sorted_ = false;
}

void DrawList::CopyFrom(const DrawList& other) {
    items_.assign(other.items_.begin(), other.items_.end());
    clips_.assign(other.clips_.begin(), other.clips_.end());
    masks_.assign(other.masks_.begin(), other.masks_.end());
    scrolls_.assign(other.scrolls_.begin(), other.scrolls_.end());
    // The copy starts at top level with no cached order: open clips or scrolled lists of the
    // source are not carried over, though its items keep their indices into the copied tables.
    clipStack_.clear();
    scrollStack_.clear();
    order_.clear();
    sorted_ = false;
}

void DrawList::TakeFrom(DrawList& other) {
    // Without this check the Clear at the end would empty the very list that was to be kept.
    if (&other == this) return;
    items_.swap(other.items_);
    clips_.swap(other.clips_);
    masks_.swap(other.masks_);
    scrolls_.swap(other.scrolls_);
    // The order travels with its flag, so a list that was already sorted need not be sorted again
    // here.
    order_.swap(other.order_);
    std::swap(sorted_, other.sorted_);
    clipStack_.clear();
    scrollStack_.clear();
    other.Clear();
}

DrawList::Offsets DrawList::AppendFrames(const DrawList& other) {
    // Taken before anything is inserted. With the placeholder and two clips here the clip offset
    // is 2, so the other list's clip 1 lands at index 3. Its own placeholder is skipped, which is
    // why the offset is the size less one.
    const Offsets offsets{static_cast<uint16_t>(clips_.size() - 1), static_cast<uint16_t>(scrolls_.size() - 1)};
    clips_.insert(clips_.end(), other.clips_.begin() + 1, other.clips_.end());
    for (size_t i = 1; i < other.scrolls_.size(); ++i) {
        ScrollView view = other.scrolls_[i];
        if (view.clip) view.clip = static_cast<uint16_t>(view.clip + offsets.clip);
        scrolls_.push_back(view);
    }
    // Masks are not referred to by index, so they need no offset.
    masks_.insert(masks_.end(), other.masks_.begin(), other.masks_.end());
    return offsets;
}

void DrawList::AppendItems(const DrawList& other, size_t begin, size_t end, Offsets offsets) {
    for (size_t i = begin; i < end; ++i) {
        DrawItem& added = items_.emplace_back(other.items_[i]);
        if (added.clip) added.clip = static_cast<uint16_t>(added.clip + offsets.clip);
        if (added.scroll) added.scroll = static_cast<uint16_t>(added.scroll + offsets.scroll);
    }
    sorted_ = false;
}

DrawItem& DrawList::Add(const DrawItem& item) {
    items_.push_back(item);
    DrawItem& added = items_.back();
    // A clip takes the innermost entry, whose rect already includes the outer ones, while a scroll
    // takes the outermost. Both overwrite whatever the passed item carried.
    added.clip = clipStack_.empty() ? 0 : clipStack_.back();
    added.scroll = scrollStack_.empty() ? 0 : scrollStack_.front();
    sorted_ = false;
    return added;
}

DrawItem& DrawList::AddSprite(const Sprite& sprite, const Affine2D& transform, const Rect& local, Color tint) {
    DrawItem item;
    item.texture = sprite.texture.get();
    item.uv = sprite.Uv();
    item.tint = tint;
    SetCorners(item, transform, local);
    return Add(item);
}

DrawItem& DrawList::AddSliced(const Sprite& sprite, const Affine2D& transform, const Rect& local,
                              float unitsPerPixel, Color tint) {
    // The item is already in the list and is edited in place, so the reference holds only until
    // the next item is added. An early return below leaves it a plain quad, and also keeps the
    // later divisions away from an empty rect.
    DrawItem& item = AddSprite(sprite, transform, local, tint);
    if (sprite.border.IsZero() || local.width <= 0 || local.height <= 0) return item;
    item.kind = DrawKind::Sliced;
    float l = sprite.border.left * unitsPerPixel, r = sprite.border.right * unitsPerPixel;
    float b = sprite.border.bottom * unitsPerPixel, t = sprite.border.top * unitsPerPixel;
    FitBorders(local.width, l, r);
    FitBorders(local.height, b, t);
    SliceGrid& g = item.slice;
    // A left border of 10 pixels at 0.5 units per pixel in a rect 20 wide puts the first cut at
    // 0.25.
    g.s[1] = l / local.width;
    g.s[2] = 1 - r / local.width;
    g.t[1] = b / local.height;
    g.t[2] = 1 - t / local.height;
    // The texture cuts use the unscaled pixel borders, so a border squeezed by FitBorders still
    // shows its whole strip of the image.
    g.u[1] = sprite.border.left / sprite.rect.width;
    g.u[2] = 1 - sprite.border.right / sprite.rect.width;
    g.v[1] = sprite.border.bottom / sprite.rect.height;
    g.v[2] = 1 - sprite.border.top / sprite.rect.height;
    return item;
}

DrawItem& DrawList::AddFilled(const Sprite& sprite, const Affine2D& transform, const Rect& local,
                              const FillSpec& fill, Color tint) {
    DrawItem& item = AddSprite(sprite, transform, local, tint);
    item.kind = DrawKind::Filled;
    item.fill = fill;
    return item;
}

DrawItem& DrawList::AddRect(const Affine2D& transform, const Rect& local, Color color) {
    DrawItem item;
    item.tint = color;
    SetCorners(item, transform, local);
    return Add(item);
}

void DrawList::PushClip(const Rect& rect) {
    Rect clip = rect;
    // The stored rect is the intersection of the whole nest, so an item needs just one index to be
    // clipped by all of it.
    if (!clipStack_.empty()) clip = clips_[clipStack_.back()].Intersect(rect);
    clips_.push_back(clip);
    clipStack_.push_back(static_cast<uint16_t>(clips_.size() - 1));
}

void DrawList::PopClip() {
    if (clipStack_.empty()) {
        Log::Warning("[Render] PopClip without a matching PushClip");
        return;
    }
    // Only the stack shrinks. The rect stays in the table because items added under it still hold
    // its index.
    clipStack_.pop_back();
}

void DrawList::PushScroll(Vector2 origin) {
    scrolls_.push_back({origin, clipStack_.empty() ? uint16_t{0} : clipStack_.back()});
    scrollStack_.push_back(static_cast<uint16_t>(scrolls_.size() - 1));
}

void DrawList::PopScroll() {
    if (scrollStack_.empty()) {
        Log::Warning("[Render] PopScroll without a matching PushScroll");
        return;
    }
    scrollStack_.pop_back();
}

std::span<const uint32_t> DrawList::SortedOrder() {
    // The flag alone covers added items and the mutable Items(). A sort key changed later through
    // a reference kept from an Add call does not clear it, so such changes belong before this
    // call.
    if (sorted_ && order_.size() == items_.size()) return order_;
    // The keys sorted side by side rather than read from items a few hundred
    // bytes apart; the submission index breaks ties, which makes the plain
    // sort stable without the buffer std::stable_sort would allocate. A list
    // already in order (one frame's much like the last) costs one pass.
    keys_.resize(items_.size());
    bool inOrder = true;
    for (uint32_t i = 0; i < keys_.size(); ++i) {
        const DrawItem& item = items_[i];
        keys_[i] = {item.sortingLayer, item.order, item.group, item.groupOrder, i};
        // Equal neighbours cannot occur because the index is part of the key, so one key smaller
        // than its predecessor is enough to require the sort.
        inOrder = inOrder && (i == 0 || !(keys_[i] < keys_[i - 1]));
    }
    if (!inOrder) std::sort(keys_.begin(), keys_.end());
    order_.resize(items_.size());
    for (size_t i = 0; i < keys_.size(); ++i) order_[i] = keys_[i].index;
    sorted_ = true;
    return order_;
}

} // namespace platform::render
