/*
 * Animates single properties of UI components by wrapping their accessors in the general value
 * tweens. Each shortcut rejects a null component, captures a Ref instead of the raw pointer, and
 * passes the finished tween through Bind, which sets its target and guard. Over does this for
 * properties that map directly to one tweened value. The jump and padding shortcuts need their own
 * accessors, so they call Bind themselves.
 */
#include "platform/tween/UiTweens.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

#include <memory>

namespace platform::tween {

namespace {

// Callers must return on false, since Over dereferences the component straight away. The name in
// `what` tells the log which shortcut was called.
template <typename C>
bool Check(C* component, const char* what) {
    if (component) return true;
    Log::Error("[Tween] {} needs a component", what);
    return false;
}

// The guard kills the tween once the component goes (with its node or on
// its own); the Ref in each accessor covers the frame in between.
Tween Bind(Tween tween, scene::Component* component) {
    // An empty handle, as To returns when there is no manager, has no core to guard and is passed
    // back as it is.
    if (!tween) return tween;
    tween.SetTarget(component);
    tween.core()->SetGuard(component);
    return tween;
}

// A tween over one value of a component, read and written through member accessors.
template <typename T, typename C, typename Get, typename Set>
Tween Over(C* component, Get get, Set set, T end, float seconds) {
    scene::Ref<C> ref(component);
    // Reading once now gives the getter a real value to return even if the component goes before
    // the tween starts.
    T last = get(*component);
    return Bind(To<T>(
                    [ref, get, last]() mutable {
                        // The lambda is mutable so that it can remember the latest reading. Once
                        // the component is gone it repeats that value instead of jumping to a
                        // default.
                        if (C* c = ref.get()) last = get(*c);
                        return last;
                    },
                    [ref, set](T v) {
                        // Writes to a component that is gone are dropped.
                        if (C* c = ref.get()) set(*c, v);
                    },
                    end, seconds),
                component);
}

} // namespace

Tween DOAnchorPos(ui::RectTransform* rect, Vector2 end, float seconds) {
    if (!Check(rect, "DOAnchorPos")) return {};
    return Over<Vector2>(
        rect, [](ui::RectTransform& r) { return r.anchoredPosition(); },
        [](ui::RectTransform& r, Vector2 v) { r.setAnchoredPosition(v); }, end, seconds);
}

// The setter reads y again on each write, so this can run beside DOAnchorPosY on the same rect.
// With the rect at (10, 20), a step to 15 writes (15, 20).
Tween DOAnchorPosX(ui::RectTransform* rect, float x, float seconds) {
    if (!Check(rect, "DOAnchorPosX")) return {};
    return Over<float>(
        rect, [](ui::RectTransform& r) { return r.anchoredPosition().x; },
        [](ui::RectTransform& r, float v) { r.setAnchoredPosition({v, r.anchoredPosition().y}); }, x, seconds);
}

// The counterpart of DOAnchorPosX: x is taken from the rect at each write, not from when the tween
// was made.
Tween DOAnchorPosY(ui::RectTransform* rect, float y, float seconds) {
    if (!Check(rect, "DOAnchorPosY")) return {};
    return Over<float>(
        rect, [](ui::RectTransform& r) { return r.anchoredPosition().y; },
        [](ui::RectTransform& r, float v) { r.setAnchoredPosition({r.anchoredPosition().x, v}); }, y, seconds);
}

// Only the maximum anchor is written; anchorMin is not touched here.
Tween DOAnchorMax(ui::RectTransform* rect, Vector2 end, float seconds) {
    if (!Check(rect, "DOAnchorMax")) return {};
    return Over<Vector2>(
        rect, [](ui::RectTransform& r) { return r.anchorMax(); }, [](ui::RectTransform& r, Vector2 v) { r.setAnchorMax(v); },
        end, seconds);
}

Tween DOSizeDelta(ui::RectTransform* rect, Vector2 end, float seconds) {
    if (!Check(rect, "DOSizeDelta")) return {};
    return Over<Vector2>(
        rect, [](ui::RectTransform& r) { return r.sizeDelta(); }, [](ui::RectTransform& r, Vector2 v) { r.setSizeDelta(v); },
        end, seconds);
}

Tween DOFade(ui::CanvasGroup* group, float alpha, float seconds) {
    if (!Check(group, "DOFade")) return {};
    return Over<float>(
        group, [](ui::CanvasGroup& g) { return g.alpha; }, [](ui::CanvasGroup& g, float a) { g.alpha = a; }, alpha, seconds);
}

// Alpha is put into the graphic's current colour at each step, so red, green and blue changes made
// while the fade runs are kept.
Tween DOFade(ui::Graphic* graphic, float alpha, float seconds) {
    if (!Check(graphic, "DOFade")) return {};
    return Over<float>(
        graphic, [](ui::Graphic& g) { return g.color().a; },
        [](ui::Graphic& g, float a) { g.setColor(g.color().WithAlpha(a)); }, alpha, seconds);
}

// All four channels are written, alpha included. If a DOFade runs on the same graphic, both write
// alpha and the later write in a frame wins.
Tween DOColor(ui::Graphic* graphic, Color end, float seconds) {
    if (!Check(graphic, "DOColor")) return {};
    return Over<Color>(
        graphic, [](ui::Graphic& g) { return g.color(); }, [](ui::Graphic& g, Color c) { g.setColor(c); }, end, seconds);
}

Tween DOJumpAnchorPos(ui::RectTransform* rect, Vector2 end, float power, int jumps, float seconds) {
    if (!Check(rect, "DOJumpAnchorPos")) return {};
    scene::Ref<ui::RectTransform> ref(rect);
    // Jump works on Vector3, so the anchored position travels with z = 0 and z is dropped again on
    // writing. The arcs rise along the anchored y.
    return Bind(Jump(
                    [ref]() -> Vector3 {
                        const ui::RectTransform* r = ref.get();
                        // A missing rect reads as the zero position, which is harmless to the node
                        // because the setter writes nothing then either.
                        const Vector2 p = r ? r->anchoredPosition() : Vector2{};
                        return {p.x, p.y, 0};
                    },
                    [ref](Vector3 v) {
                        if (ui::RectTransform* r = ref.get()) r->setAnchoredPosition({v.x, v.y});
                    },
                    {end.x, end.y, 0}, power, jumps, seconds),
                rect);
}

Tween DOPadding(ui::RectMask2D* mask, Vector4 end, float seconds) {
    if (!Check(mask, "DOPadding")) return {};
    // One progress over all four insets, from those the mask has when the tween starts.
    scene::Ref<ui::RectMask2D> ref(mask);
    // Shared by both lambdas: the getter fills it when the tween starts and the setter blends from
    // it.
    auto start = std::make_shared<Vector4>();
    // Vector4 is not a TweenValue type, so a float progress from 0 to 1 drives the four insets
    // together.
    return Bind(To<float>(
                    [ref, start] {
                        if (const ui::RectMask2D* m = ref.get()) *start = m->padding();
                        return 0.0f;
                    },
                    [ref, start, end](float t) {
                        // Each inset is blended from its own start: from 10 to 30, t = 0.25 gives
                        // 10 + 20 * 0.25 = 15.
                        if (ui::RectMask2D* m = ref.get())
                            m->setPadding({start->x + (end.x - start->x) * t, start->y + (end.y - start->y) * t,
                                           start->z + (end.z - start->z) * t, start->w + (end.w - start->w) * t});
                    },
                    1.0f, seconds),
                mask);
}

} // namespace platform::tween
