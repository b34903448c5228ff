/*
 * Fills and places the message panel and drives the pointing finger for taps, slides and drags.
 * Both ShowHintMessage overloads end in ShowHintMessageAt, which shows the panel off screen, waits
 * for its content, aligns it and lets it grow. For drags, the two RunMove methods turn positions
 * into window space, ShowMoveAnimation builds an endless sequence, and WatchDragFor keeps it in
 * _moveSequence and pauses it while the player holds an item. Waits, tweens and subscriptions are
 * tied to the window's token, node or collector.
 */
#include "story/tutorial/window/TutorialWindow.h"
#include "story/tutorial/window/TutorialTexts.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "ui/layout/RectTransformUtils.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/task/Waits.h"
#include "platform/tween/Ease.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace Orchardy::Scripts::Story {

namespace {

constexpr platform::Vector3 kOutOfSight{-1000, -1000, 0};
constexpr float kDragGrowScale = 1.2f;
constexpr float kDragScaleSeconds = 0.5f;
constexpr float kDragFadeSeconds = 0.2f;
constexpr float kDragMoveSeconds = 1.0f;
constexpr float kDragPunch = -0.2f;
constexpr float kDragPauseSeconds = 0.5f;

const platform::render::Sprite* FindSprite(const platform::scene::Node& node, const std::string& name) {
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node);
    const platform::render::ISpriteSource* sprites = ui ? ui->sprites() : nullptr;
    return sprites ? sprites->FindSprite(name) : nullptr;
}

void Play(platform::particles::ParticleSystem* effect) {
    if (!effect) return;
    effect->node().SetActive(true);
    effect->Play();
}

} // namespace

task::Task<void> TutorialWindow::ShowHintMessage(Core::Bounds target, float delay) {
    // Exactly one of the two pointers is given: bounds are converted to window space here, while
    // the other overload passes its RectTransform on as it is.
    const Core::Bounds inWindow = ToWindowSpace(target);
    return ShowHintMessageAt(&inWindow, nullptr, delay);
}

task::Task<void> TutorialWindow::ShowHintMessage(platform::ui::RectTransform& target, float delay) {
    return ShowHintMessageAt(nullptr, &target, delay);
}

// The panel is filled out of sight, measured, then placed, so the player
// never sees it jump.
task::Task<void> TutorialWindow::ShowHintMessageAt(const Core::Bounds* bounds, platform::ui::RectTransform* rect,
                                                   float delay) {
    // Copied ahead of the waits; further down, bounds only tells which kind of target was given.
    const Core::Bounds box = bounds ? *bounds : Core::Bounds{};
    platform::scene::Ref<platform::ui::RectTransform> alignTo(rect);
    const InteractionData& step = interactionData();
    if (!_messagePanel) throw std::runtime_error("TutorialWindow: the template has no message panel");
    _messagePanel->node().SetActive(true);
    _messagePanel->node().setPosition(kOutOfSight);
    if (_messageMainText) _messageMainText->setText(TutorialTexts::NameItems(step.message, _items.get()));

    const std::string& pictureName = step.messageContentId;
    // A picture is looked up only when its id is in _extraContentSprites. An unlisted id and a
    // sprite that is not found have the same effect: the image container is hidden.
    const bool listed = std::find(_extraContentSprites.begin(), _extraContentSprites.end(), pictureName) !=
                        _extraContentSprites.end();
    const platform::render::Sprite* picture = listed ? FindSprite(node(), pictureName) : nullptr;
    if (picture && _messageImageContainer) {
        _messageImageContainer->node().SetActive(true);
        if (auto* image = _messageImageContainer->node().GetComponentInChildren<platform::ui::Image>(true))
            image->setSprite(picture);
        co_await task::NextFrame(lifetimeToken());
    } else if (_messageImageContainer) {
        _messageImageContainer->node().SetActive(false);
    }

    if (step.secondaryMessage.empty()) {
        if (_messageSecondaryText) _messageSecondaryText->node().SetActive(false);
    } else if (_messageSecondaryText) {
        _messageSecondaryText->node().SetActive(true);
        _messageSecondaryText->setText(TutorialTexts::NameItems(step.secondaryMessage, _items.get()));
        co_await task::NextFrame(lifetimeToken());
    }

    // Has to come after the texts and picture are set and before AlignTo, which otherwise would
    // work with the panel's old size.
    platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_messagePanel);
    if (bounds) {
        Core::RectTransformUtils::AlignTo(*_messagePanel, box, step.alignment);
    } else if (alignTo) {
        Core::RectTransformUtils::AlignTo(*_messagePanel, *alignTo, step.alignment);
    } else {
        // Reached when the target RectTransform was destroyed during the waits above.
        throw std::runtime_error("TutorialWindow: Unexpected target type none");
    }
    Core::RectTransformUtils::StretchHorizontallyToFillParent(*_messagePanel);

    platform::scene::Node* panel = &_messagePanel->node();
    // The tween starts from the current scale, so without this zero there would be nothing to
    // grow.
    panel->setLocalScale({0, 0, 0});
    platform::tween::DOScale(panel, 1.0f, _APPEAR_ANIMATION_DURATION)
        .SetEase(platform::tween::Ease::OutBack)
        .SetLink(&node());
    // The wait runs alongside the growth, not after it. Rounding keeps a product such as 289.99 at
    // 290 ms rather than 289.
    co_await task::Delay(static_cast<int>(std::lround(delay * 1000)), lifetimeToken());
}

void TutorialWindow::ShowTapAnimation(platform::Vector3 position) {
    if (!_indexFinger) return;
    _indexFinger->node().SetActive(true);
    _indexFinger->node().setPosition(position);
    Play(_indexFingerTapVfx);
}

void TutorialWindow::ShowSlideAnimation(platform::Vector3 position, platform::Vector2 direction) {
    if (!_indexFinger) return;
    _indexFinger->node().SetActive(true);
    _indexFinger->node().setPosition(position);
    if (!_indexFingerSlideVfx) return;
    // One axis is used: x whenever it is not zero, else y. For direction {0,-1} a last key of 5 in
    // the y curve becomes -5 while an offset of 3 stays 3, so the particles start above and fly
    // down. Signs are put on absolute values, so the result does not depend on the direction of an
    // earlier call.
    const bool alongX = direction.x != 0;
    const float component = alongX ? direction.x : direction.y;
    // The particles fly the way of the slide and start behind it.
    platform::particles::LifetimeCurve& curve = alongX ? _indexFingerSlideVfx->velocityOverLifetime.x
                                                       : _indexFingerSlideVfx->velocityOverLifetime.y;
    if (!curve.keys.empty()) {
        float& last = curve.keys.back().value;
        last = std::copysign(std::fabs(last), component);
    }
    platform::Vector3 local = _indexFingerSlideVfx->node().localPosition();
    float& offset = alongX ? local.x : local.y;
    offset = component > 0 ? -std::fabs(offset) : std::fabs(offset);
    _indexFingerSlideVfx->node().setLocalPosition(local);
    Play(_indexFingerSlideVfx);
}

platform::tween::Sequence TutorialWindow::ShowMoveAnimation(platform::Vector3 from, platform::Vector3 to) {
    platform::tween::Sequence sequence = platform::tween::Sequence::Create();
    if (!_indexFinger) return sequence;
    platform::scene::Node* finger = &_indexFinger->node();
    finger->SetActive(true);
    finger->setPosition(from);
    float alpha = 1;
    if (_indexFingerIcon) {
        _indexFingerIcon->node().SetActive(true);
        alpha = _indexFingerIcon->color().a;
    }
    auto fade = [this](float start, float end) {
        return platform::tween::DOFade(_indexFingerIcon, end, kDragFadeSeconds).From(start);
    };
    sequence.Append(platform::tween::DOScale(finger, 1.0f, kDragScaleSeconds).From(platform::Vector3{kDragGrowScale, kDragGrowScale, kDragGrowScale}));
    if (_indexFingerIcon) sequence.Join(fade(0, alpha));
    sequence.Append(platform::tween::DOMove(finger, to, kDragMoveSeconds).From(from).SetEase(platform::tween::Ease::InOutSine));
    // A single swing with no elasticity: the scale dips by 0.2 towards 0.8 and is back at 1 for
    // the growth that follows.
    sequence.Join(platform::tween::DOPunchScale(finger, {kDragPunch, kDragPunch, kDragPunch}, kDragMoveSeconds, 1, 0));
    sequence.Append(platform::tween::DOScale(finger, kDragGrowScale, kDragScaleSeconds).From(platform::Vector3{1, 1, 1}));
    if (_indexFingerIcon) sequence.Join(fade(alpha, 0));
    // Appended steps follow one another and joined ones start with the last appended, so the icon
    // has faded out at 0.5 + 1.0 + 0.2 = 1.7 s, the growth ends at 2.0 s and one round takes 2.5
    // s.
    sequence.AppendInterval(kDragPauseSeconds);
    sequence.SetLoops(-1, platform::tween::LoopType::Restart);
    // The loop has no end of its own; the link stops it when the window's node goes.
    sequence.SetLink(&node());
    return sequence;
}

void TutorialWindow::RunMoveItemAnimation() {
    const auto& cells = interactionData().cellsToInteract;
    if (!cells || cells->size() < 2) throw std::runtime_error("TutorialWindow: a move needs two cells to interact");
    WatchDragFor(ShowMoveAnimation(ToWindowSpace(CellWorldPosition((*cells)[0])), ToWindowSpace(CellWorldPosition((*cells)[1]))));
}

void TutorialWindow::RunMoveItemToTargetAnimation(platform::Vector3 targetPos) {
    const auto& cells = interactionData().cellsToInteract;
    if (!cells || cells->empty()) throw std::runtime_error("TutorialWindow: a move needs a cell to interact");
    // targetPos is expected in the same space as CellWorldPosition, since it goes through the same
    // conversion.
    WatchDragFor(ShowMoveAnimation(ToWindowSpace(CellWorldPosition((*cells)[0])), ToWindowSpace(targetPos)));
}

// The finger would only get in the way of the player's own drag: it waits at
// its start while an item is held and plays again once it is let go.
void TutorialWindow::WatchDragFor(platform::tween::Sequence sequence) {
    _moveSequence = sequence;
    if (!_mergeFieldState) return;
    collector().Add(_mergeFieldState->capturedItemRx().Subscribe([this](const std::shared_ptr<MergeField::FieldItem>& item) {
        if (!_moveSequence.IsActive()) return;
        if (item) {
            // Restart comes first because it also sets the sequence playing; the Pause after it
            // holds the finger at its start. Another item picked up while the sequence is paused
            // changes nothing.
            if (_moveSequence.IsPlaying()) {
                _moveSequence.Restart();
                _moveSequence.Pause();
            }
        } else if (!_moveSequence.IsPlaying()) {
            _moveSequence.Play();
        }
    }));
}

} // namespace Orchardy::Scripts::Story
