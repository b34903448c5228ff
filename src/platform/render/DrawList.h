#pragma once
#include "platform/math/Affine2D.h"
#include "platform/render/DrawItem.h"
#include "platform/render/MaskOutline.h"

#include <compare>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::render {

struct Sprite;

// One frame's draw items. Cleared and refilled each frame; its vectors keep
// their capacity, so a steady frame allocates nothing. Items are drawn in
// (sortingLayer, order, submission) order.
// A sprite mask's shape in the list's space: a convex outline (its sprite's
// quad, or the outline of its opaque texels).
struct MaskShape {
    // Counter-clockwise in the mask's own space (a mirroring transform turns it).
    Vector2 corners[kMaxMaskCorners];
    uint8_t count = 0;
    // Culling layer 0..31: a camera applies the masks it would draw.
    uint8_t layer = 0;
};

// A scrolled list's content as the list saw it: where the content's origin
// lies in the list's space, and the clip (the list's viewport) it is cut to.
struct ScrollView {
    Vector2 origin;
    uint16_t clip = 0;
};

class DrawList {
public:
    void Clear();
    // Becomes a copy of `other`'s items and clips (capacity stays), so a pass
    // can add to a list collected once without collecting it again.
    void CopyFrom(const DrawList& other);
    // Becomes what `other` was, and `other` an empty list with this one's
    // capacity: a list that is drawn once need not be copied.
    void TakeFrom(DrawList& other);

    DrawItem& Add(const DrawItem& item);
    // Another list's clips and scrolled lists taken into this one: an index
    // of theirs is this much further on here (0 stays 0).
    struct Offsets {
        uint16_t clip = 0, scroll = 0;
    };
    // Adds `other`'s clips, scrolled lists and masks after this list's; its
    // items follow through AppendItems, in order, with the offsets returned.
    // Both lists must be outside any clip or scrolled list (AtTopLevel).
    Offsets AppendFrames(const DrawList& other);
    void AppendItems(const DrawList& other, size_t begin, size_t end, Offsets offsets);
    bool AtTopLevel() const { return clipStack_.empty() && scrollStack_.empty(); }
    // The clip and the scrolled list items added now take (0 for none).
    uint16_t CurrentClip() const { return clipStack_.empty() ? 0 : clipStack_.back(); }
    uint16_t CurrentScroll() const { return scrollStack_.empty() ? 0 : scrollStack_.front(); }
    // Makes a clip or scrolled list already in the list current again, until
    // the matching PopClip or PopScroll.
    void ResumeClip(uint16_t index) { clipStack_.push_back(index); }
    void ResumeScroll(uint16_t index) { scrollStack_.push_back(index); }

    // `local` is the sprite's rect in the transform's space (pass
    // sprite.LocalBounds() for a world sprite, the rect transform's rect for UI).
    DrawItem& AddSprite(const Sprite& sprite, const Affine2D& transform, const Rect& local,
                        Color tint = Color::White());
    // 9-slice; `unitsPerPixel` converts the sprite's pixel borders into
    // `local`'s units. Borders shrink evenly when the rect is smaller than them.
    DrawItem& AddSliced(const Sprite& sprite, const Affine2D& transform, const Rect& local, float unitsPerPixel,
                        Color tint = Color::White());
    DrawItem& AddFilled(const Sprite& sprite, const Affine2D& transform, const Rect& local, const FillSpec& fill,
                        Color tint = Color::White());
    DrawItem& AddRect(const Affine2D& transform, const Rect& local, Color color);

    // Rect masks nest: each pushed rect is intersected with the current one.
    // Items added meanwhile are clipped to it (in the list's space, axis aligned).
    void PushClip(const Rect& rect);
    void PopClip();

    // Items added until the matching PopScroll move with a scrolled list's
    // content whose origin is `origin` (in the list's space), under the clip
    // in force now (its viewport). Nested lists move with the outermost one.
    void PushScroll(Vector2 origin);
    void PopScroll();
    // Index 0 is the "not scrolled" placeholder.
    const ScrollView& Scroll(uint16_t index) const { return scrolls_[index]; }

    // A mask for the items of this list that interact with masks, whatever
    // their sorting: every mask a pass's camera admits applies to all of them.
    void AddMask(const Affine2D& transform, const Rect& local, uint8_t layer = 0);
    // A convex outline in the transform's space (AlphaOutline); corners past
    // kMaxMaskCorners are dropped, fewer than three cut nothing.
    void AddMask(const Affine2D& transform, std::span<const Vector2> outline, uint8_t layer = 0);
    std::span<const MaskShape> Masks() const { return masks_; }

    std::span<const DrawItem> Items() const { return items_; }
    // Handing out mutable items drops the cached order: callers may change sort keys.
    std::span<DrawItem> Items() {
        sorted_ = false;
        return items_;
    }
    // Index 0 is the "no clip" placeholder.
    const Rect& ClipRect(uint16_t index) const { return clips_[index]; }
    size_t Size() const { return items_.size(); }

    // Indices of Items() in draw order.
    std::span<const uint32_t> SortedOrder();

private:
    std::vector<DrawItem> items_;
    std::vector<Rect> clips_{Rect{}};
    std::vector<MaskShape> masks_;
    std::vector<uint16_t> clipStack_;
    std::vector<ScrollView> scrolls_{ScrollView{}};
    std::vector<uint16_t> scrollStack_;
    std::vector<uint32_t> order_;
    // Draw order: sorting layer, order, sorting group, order in the group, submission.
    struct SortKey {
        int32_t sortingLayer, order;
        uint32_t group;
        int32_t groupOrder;
        uint32_t index;
        auto operator<=>(const SortKey&) const = default;
    };
    std::vector<SortKey> keys_;
    bool sorted_ = false;
};

} // namespace platform::render
