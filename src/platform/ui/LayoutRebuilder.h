#pragma once

namespace platform::ui {

class RectTransform;

// Layout passes over a subtree: sizes are gathered children first, then
// applied parents first, horizontally and then vertically (so wrapped text
// and grids know their width before they report a height).
class LayoutRebuilder {
public:
    // Runs the passes now on `layoutRoot` and everything below it.
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    // Queues the nearest layout that places or sizes `rect` (its parent's
    // group, else its own controllers) for the deferred rebuild in LateUpdate
    // (UiSystem). The rebuild climbs on to the next group above only when the
    // rebuilt rect's own layout sizes changed, so one label's change re-lays
    // its own group and no more. Marks made while a rebuild runs are
    // dropped: the running pass already covers the tree it is in.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // The rect whose rebuild lays `rect` out, or null when nothing does.
    static RectTransform* LayoutRootOf(RectTransform& rect);
    // Whether `rect` has an enabled layout controller of its own.
    static bool HasActiveController(const RectTransform& rect);
    static bool HasActiveLayoutGroup(const RectTransform& rect);

private:
    static void CalculateInputs(RectTransform& rect, bool horizontal);
    static void ApplyControllers(RectTransform& rect, bool horizontal);
};

} // namespace platform::ui
