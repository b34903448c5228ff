/*
 * Shows a fading effect at the merge candidate and stretches it toward the captured item. A change
 * of either item leads to TryShowIndicator, which looks up both views, places the node and starts
 * a fade in or out. The fade drives _alpha and _outerEdge, while LateUpdate reads the two stored
 * view nodes and the current edge to aim and scale the renderer. The node's active flag tells Show
 * whether to begin from zero or continue from a fade under way.
 */
#pragma once
#include "core/behaviour/ReactiveBehavior.h"

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/rx/Observable.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/view/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace Orchardy::Scripts::MergeField {
class FieldItem;
class IReadOnlyMergeFieldState;
}

namespace Orchardy::Scripts::MergeScreen {

// The effect at the item a dragged item would merge with. Each frame it
// hands its renderer the offset from the candidate to the dragged item, so
// the effect links the pair while the finger moves; it fades in and out.
template <class T>
class MergeItemCandidateIndicatorBase : public Core::ReactiveBehavior {
public:
    static constexpr float _FADE_DURATION = 0.3f;
    // The edge value of a fully shown effect, and the divisor that turns an edge into a scale: 0.7
    // gives 0.5.
    static constexpr float _OUTER_EDGE = 1.4f;
    static constexpr const char* kMergePairVector = "_MergePairVector";
    static constexpr const char* kOuterEdge = "_OuterEdge";

    // Both handlers ignore the delivered item and read the pair again, so it does not matter which
    // stream fires first. Switching the node off last makes the first Show start from zero.
    void SubscribeToPair(rx::Observable<std::shared_ptr<T>> capturedRx, rx::Observable<std::shared_ptr<T>> candidateRx) {
        capturedRx.Subscribe([this](const std::shared_ptr<T>&) { TryShowIndicator(); }).AddTo(collector);
        candidateRx.Subscribe([this](const std::shared_ptr<T>&) { TryShowIndicator(); }).AddTo(collector);
        node().SetActive(false);
    }

    void TryShowIndicator() {
        const std::shared_ptr<T> captured = capturedItem();
        const std::shared_ptr<T> candidate = candidateItem();
        // Raw pointers, refreshed only here. If either is null LateUpdate stops updating, so the
        // last link stays in place while the effect fades out.
        _capturedItemTransform = captured ? GetItemTransform(*captured) : nullptr;
        _candidateItemTransform = candidate ? GetItemTransform(*candidate) : nullptr;
        if (!_capturedItemTransform || !_candidateItemTransform) {
            Hide();
            return;
        }
        const platform::Vector3 at = _candidateItemTransform->position();
        // The place is taken once per change of the pair; z stays the indicator's own.
        node().setPosition({at.x, at.y, node().position().z});
        Show();
    }

    void Show() {
        platform::view::SpriteRenderer* rnd = pairVfxRnd();
        if (!rnd) return;
        // A node still active is visible or fading out, so its values are kept: an effect caught
        // at alpha 0.4 rises from 0.4 instead of flashing to 0.
        if (!node().activeSelf()) {
            node().SetActive(true);
            SetAlpha(0);
            SetOuterEdge(0);
        }
        // The old fade has to stop first, or it would write the same values as the new one and, if
        // it came from Hide, switch the node off at its end.
        _fadeTween.Kill();
        _fadeTween = Fade(1, _OUTER_EDGE, {});
    }

    void Hide() {
        if (!node().activeSelf()) return;
        _fadeTween.Kill();
        // The node is switched off only when the fade completes, which keeps the effect visible
        // until then.
        _fadeTween = Fade(0, 0, [this] { node().SetActive(false); });
    }

    float alpha() const { return _alpha; }
    float outerEdge() const { return _outerEdge; }
    platform::Vector2 mergePairVector() const { return _pairVector; }

protected:
    virtual platform::view::SpriteRenderer* pairVfxRnd() const = 0;
    virtual std::shared_ptr<T> capturedItem() const = 0;
    virtual std::shared_ptr<T> candidateItem() const = 0;
    virtual platform::scene::Node* GetItemTransform(const T& item) const = 0;

    // The link follows the dragged item; the indicator itself stays where it was placed.
    void LateUpdate() override {
        if (!_capturedItemTransform || !_candidateItemTransform) return;
        const platform::Vector3 captured = _capturedItemTransform->position();
        const platform::Vector3 candidate = _candidateItemTransform->position();
        _pairVector = {captured.x - candidate.x, captured.y - candidate.y};
        if (platform::view::SpriteRenderer* rnd = pairVfxRnd()) {
            // The vector is passed as two float parameters, named with the suffixes .x and .y.
            rnd->SetMaterialParam(std::string(kMergePairVector) + ".x", _pairVector.x);
            rnd->SetMaterialParam(std::string(kMergePairVector) + ".y", _pairVector.y);
            // The glow leans and stretches toward the dragged item.
            const float length = std::sqrt(_pairVector.x * _pairVector.x + _pairVector.y * _pairVector.y);
            // The sprite's up axis points along the link, hence the 90 degrees taken off: a
            // dragged item directly to the right gives 0 - 90 = -90. Below the tiny length the
            // direction means nothing, so the angle is 0.
            rnd->node().setLocalRotation(length > 1e-4f ? std::atan2(_pairVector.y, _pairVector.x) * 57.29578f - 90 : 0);
            // Grows by a quarter per unit up to a length of 2, so the stretch stays between 1 and
            // 1.5.
            const float stretch = 1 + std::min(length, 2.0f) * 0.25f;
            // Replaces the even scale set by SetOuterEdge. With the edge at 0.7 and a length of 2
            // the scale is 0.5 across and 0.75 along the link.
            rnd->node().setLocalScale({_outerEdge / _OUTER_EDGE, stretch * _outerEdge / _OUTER_EDGE, 1});
        }
    }

private:
    // The value is kept in _alpha even without a renderer, because the fade reads its starting
    // point from there.
    void SetAlpha(float a) {
        _alpha = a;
        if (platform::view::SpriteRenderer* rnd = pairVfxRnd()) {
            platform::Color c = rnd->color();
            c.a = a;
            rnd->setColor(c);
        }
    }
    void SetOuterEdge(float edge) {
        _outerEdge = edge;
        if (platform::view::SpriteRenderer* rnd = pairVfxRnd()) {
            rnd->SetMaterialParam(kOuterEdge, edge);
            const float s = edge / _OUTER_EDGE;
            rnd->node().setLocalScale({s, s, 1});
        }
    }
    // Join runs the edge tween alongside the alpha tween, so the whole fade lasts _FADE_DURATION,
    // not twice that. The lambdas capture this, so the sequence is linked to the indicator's node.
    platform::tween::Sequence Fade(float alphaTo, float edgeTo, std::function<void()> done) {
        platform::tween::Sequence sequence = platform::tween::Sequence::Create();
        sequence.Append(platform::tween::To<float>([this] { return _alpha; }, [this](float a) { SetAlpha(a); }, alphaTo,
                                                   _FADE_DURATION));
        sequence.Join(platform::tween::To<float>([this] { return _outerEdge; }, [this](float e) { SetOuterEdge(e); }, edgeTo,
                                                 _FADE_DURATION));
        if (done) sequence.OnComplete(std::move(done));
        sequence.SetLink(&node());
        return sequence;
    }

    platform::scene::Node* _capturedItemTransform = nullptr;
    platform::scene::Node* _candidateItemTransform = nullptr;
    platform::tween::Sequence _fadeTween;
    float _alpha = 0;
    float _outerEdge = 0;
    // Holds the last offset computed and is not cleared when the pair ends.
    platform::Vector2 _pairVector{};
};

// Reads an item's view from the field view by the slot of its cell.
class MergeItemCandidateIndicator final : public MergeItemCandidateIndicatorBase<MergeField::FieldItem> {
public:
    using ViewLookup = std::function<platform::scene::Node*(const MergeField::FieldItem&)>;

    // Settings: "pairVfxRnd" (path of the effect's renderer; empty: this node).
    explicit MergeItemCandidateIndicator(platform::scene::ComponentSettings& settings);

    // `itemViewOf` is the field view's item view of an item, or null.
    void Construct(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> state, ViewLookup itemViewOf);

protected:
    void Awake() override;
    void Start() override;
    platform::view::SpriteRenderer* pairVfxRnd() const override { return _pairVfxRnd; }
    std::shared_ptr<MergeField::FieldItem> capturedItem() const override;
    std::shared_ptr<MergeField::FieldItem> candidateItem() const override;
    platform::scene::Node* GetItemTransform(const MergeField::FieldItem& item) const override;

private:
    std::string _rndPath;
    platform::view::SpriteRenderer* _pairVfxRnd = nullptr;
    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> _fieldState;
    ViewLookup _itemViewOf;
    // Set by the first Start that finds a state.
    bool _subscribed = false;
};

} // namespace Orchardy::Scripts::MergeScreen
