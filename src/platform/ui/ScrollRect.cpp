/*
 * Moves a content rect within a view in response to drags, wheel steps, inertia and an elastic
 * pull at the edges. The pointer handlers set the position directly, while LateUpdate runs glide
 * and spring, samples the drag speed and reports changes once per frame. Both work on viewBounds_
 * and contentBounds_, kept in the view's local space, so UpdateBounds has to run after anything
 * that moves or resizes the content and before CalculateOffset.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EnumSetting.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::ui {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A critically damped spring towards `target` (the engine's smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is 0, which then acts as a near-instant snap.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        // Comes out as 0 because output was just set to the target, so the spring stops there. The
        // division needs dt above 0, which LateUpdate checks.
        velocity = (output - target) / dt;
    }
    return output;
}

RectTransform* FindRect(scene::Node& from, const std::string& path) {
    // An empty path means not configured and stays silent; a path that leads to no rect is logged.
    if (path.empty()) return nullptr;
    scene::Node* target = from.Find(path);
    RectTransform* rect = target ? target->GetComponent<RectTransform>() : nullptr;
    if (!rect) Log::Warning("[Ui] {} finds no rect transform at \"{}\"", from.path(), path);
    return rect;
}

} // namespace

ScrollRect::ScrollRect(scene::ComponentSettings& settings)
    : horizontal(settings.GetBool("horizontal", true)),
      vertical(settings.GetBool("vertical", true)),
      elasticity(settings.GetFloat("elasticity", 0.1f)),
      inertia(settings.GetBool("inertia", true)),
      decelerationRate(settings.GetFloat("decelerationRate", 0.135f)),
      scrollSensitivity(settings.GetFloat("scrollSensitivity", 1)),
      contentPath_(settings.GetString("content", "")),
      viewportPath_(settings.GetString("viewport", "")) {
    static const char* const kMovement[] = {"Unrestricted", "Elastic", "Clamped"};
    movementType = ReadEnumSetting(settings, "movementType", kMovement, MovementType::Elastic);
    if (decelerationRate < 0 || decelerationRate > 1) settings.AddProblem("decelerationRate", "must be within 0..1");
}

void ScrollRect::Awake() {
    // References already set when Awake runs win over the template paths.
    if (!content_) content_ = FindRect(node(), contentPath_);
    if (!viewport_) viewport_ = FindRect(node(), viewportPath_);
}

RectTransform* ScrollRect::viewRect() const {
    // Without a viewport the node's own rect serves as the window.
    if (RectTransform* v = viewport_.get()) return v;
    return node().GetComponent<RectTransform>();
}

void ScrollRect::OnDisable() {
    // Later OnDrag calls are ignored until a new OnBeginDrag, and no old glide resumes on
    // enabling.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

// Const because the normalised getters refresh the cached bounds through it.
void ScrollRect::UpdateBounds() const {
    const RectTransform* view = viewRect();
    const RectTransform* content = content_.get();
    if (!view) return;
    viewBounds_ = view->rect();
    if (!content) {
        contentBounds_ = {};
        return;
    }
    Rect bounds = RectTransformUtility::CalculateRelativeRectTransformBounds(view->node(), *content);
    // Content smaller than the view counts as view-sized, placed by its
    // pivot, so a short list rests at its pivot's edge instead of floating.
    Vector2 size = bounds.size(), center = bounds.center();
    const Vector2 pivot = content->pivot();
    const Vector2 excess = viewBounds_.size() - size;
    for (int a = 0; a < 2; ++a) {
        if (At(excess, a) <= 0) continue;
        // A 40 high content with pivot 1 at the top of a 100 high view has its centre at 80; the
        // excess of 60 moves it to 50, so the bounds match the view and no correction is due.
        At(center, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
        At(size, a) = At(viewBounds_.size(), a);
    }
    contentBounds_ = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

// Returns the shift that closes a gap between content and view edge once the content has moved by
// `delta`, or zero if there is none. With the view at 0..100 and content at 20..220, x gets -20.
// UpdateBounds makes the content at least view-sized, so opposite edges do not both gap beyond
// rounding; x tests left first and y tests top first.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min() + delta, max = contentBounds_.max() + delta;
    if (horizontal) {
        const float maxOffset = viewBounds_.max().x - max.x;
        const float minOffset = viewBounds_.min().x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        const float maxOffset = viewBounds_.max().y - max.y;
        const float minOffset = viewBounds_.min().y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.get();
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    // A locked axis keeps its current value, whatever the caller worked out for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    content->setAnchoredPosition(position);
    UpdateBounds();
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly and stays below the view size: in a view of 100, a pull of 100 yields
    // about 35. The sign follows the pull.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

bool ScrollRect::LocalCursor(const PointerEventData& eventData, Vector2& local) const {
    const RectTransform* view = viewRect();
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                            eventData.pressEventCamera(), local);
}

// Stops a glide before the drag itself begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    // If the cursor cannot be converted, dragging_ stays false and the following OnDrag calls do
    // nothing.
    if (!LocalCursor(eventData, pointerStartLocalCursor_)) return;
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !isActiveAndEnabled() || !content_) return;
    Vector2 cursor;
    if (!LocalCursor(eventData, cursor)) return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so the edge resistance below
    // is not applied on top of itself.
    Vector2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // Brings the content back to the edge; the elastic case then lets it out again by the damped
    // amount.
    position += offset;
    if (movementType == MovementType::Elastic) {
        // Pulled past the edge, the content follows less and less.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // Wheel away from the user shows what is above: the content moves down.
    delta.y *= -1;
    if (vertical && !horizontal) {
        // In a vertical-only view a mainly sideways wheel still scrolls: (3, -1) becomes (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // A drag sets absolute positions from its own start, so a wheel step in between would be
    // overwritten by the next drag event.
    if (dragging_) return;
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
    scrolling_ = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.get();
    if (!content) return;
    // Springing on the bounds of before this frame's changes would pull the
    // content for a frame towards an edge that is no longer there.
    if (UiSystem* ui = UiSystem::Of(node()); ui && ui->layoutPending()) ui->UpdateLayout();
    UpdateBounds();
    scene::Scene* scene = node().scene();
    // Unscaled time keeps the list moving while game time is slowed or stopped. Without a scene dt
    // is 0, which skips the motion but not the change report.
    const float dt = scene ? static_cast<float>(scene->manager().frameLoop().unscaledDeltaTime()) : 0;
    Vector2 offset = CalculateOffset({});
    if (dt > 0) {
        if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
            Vector2 position = content->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                    float speed = At(velocity_, a);
                    // A wheel step in this frame makes the spring three times softer, so it does
                    // not fight the scrolling as hard.
                    const float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
                    const float from = At(content->anchoredPosition(), a);
                    At(position, a) = SmoothDamp(from, from + At(offset, a), speed, smoothTime, dt);
                    // Speeds under 1 unit per second are cut to 0, since the decay by itself only
                    // approaches it.
                    if (std::fabs(speed) < 1) speed = 0;
                    At(velocity_, a) = speed;
                } else if (inertia) {
                    // The rate is the share of speed left after one second, whatever the frame
                    // rate: at 0.135, two half-second frames keep about 0.367 each, again 0.135
                    // together.
                    At(velocity_, a) *= std::pow(decelerationRate, dt);
                    if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
                    At(position, a) += At(velocity_, a) * dt;
                } else {
                    At(velocity_, a) = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                // Trims the planned move before it is applied, so clamped content does not show a
                // gap even for one frame.
                offset = CalculateOffset(position - content->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            // Smoothed speed of the drag, so a flick keeps its last motion.
            const Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
            // prevPosition_ is still last frame's here, as UpdatePrevData runs further down. At 60
            // frames per second the new speed weighs about a sixth; from 0.1 seconds per frame on
            // it replaces the old one.
            velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
        }
    }
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        content->anchoredPosition() != prevPosition_) {
        // Read before UpdatePrevData sets hasPrev_. The first pass merely records a baseline and
        // reports nothing.
        const bool report = hasPrev_;
        UpdatePrevData();
        if (report) {
            // The baseline is already stored, so a listener that moves the content causes a fresh
            // report next frame, not a nested one.
            const Vector2 value = normalizedPosition();
            onValueChanged_.Invoke(value);
            changes_.OnNext(value);
        }
    }
    // The softer spring lasts just for the frame of the wheel event.
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content_ ? content_->anchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    // With nothing hidden the ratio has no meaning and would divide by almost zero, so the result
    // is one end or the other.
    if (contentBounds_.width <= viewBounds_.width || contentBounds_.width - viewBounds_.width < 1e-4f)
        return viewBounds_.x > contentBounds_.x ? 1.0f : 0.0f;
    // 0 means the left edges meet, 1 the right ones: a view at 0..100 over content at -50..250
    // gives 50 / 200 = 0.25.
    return (viewBounds_.x - contentBounds_.x) / (contentBounds_.width - viewBounds_.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    if (contentBounds_.height <= viewBounds_.height || contentBounds_.height - viewBounds_.height < 1e-4f)
        return viewBounds_.y > contentBounds_.y ? 1.0f : 0.0f;
    // Same ratio upwards, so 0 is the bottom of the content and 1 its top.
    return (viewBounds_.y - contentBounds_.y) / (contentBounds_.height - viewBounds_.height);
}

void ScrollRect::setNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = content_.get();
    if (!content) return;
    UpdateBounds();
    const float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    // Inverse of the getters: value 0.25 with 200 hidden puts the content's lower edge 50 below
    // the view's. The value is not clamped, so 1.5 goes past the end. Content that fits has 0
    // hidden, and the value then changes nothing.
    const float wantedMin = At(viewBounds_.min(), axis) - value * hidden;
    Vector2 position = content->anchoredPosition();
    const float next = At(position, axis) + wantedMin - At(contentBounds_.min(), axis);
    if (std::fabs(At(position, axis) - next) > 0.01f) {
        At(position, axis) = next;
        // Sets the position directly, so code can also move an axis that is locked for the user.
        content->setAnchoredPosition(position);
        // Otherwise a running glide would carry the content away from the requested place.
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

} // namespace platform::ui
