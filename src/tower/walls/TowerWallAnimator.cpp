/*
 * Drives a wall's looks from locked to gone by switching shader keywords on its material, tweening
 * the dissolve value and starting particles and camera shakes beside it. The steps build on each
 * other: SetReadyToUnlock makes a hidden crack, PlayWallCrackAnimation shows and spreads it, and
 * PlayDissolveAnimation destroys it before the wall and roofs fade. The ripple is separate but
 * drives the same dissolve value, so it should not overlap the dissolve. Awaited work goes through
 * Completed, which turns a cancellation into false so that it does not reach the caller as an
 * exception.
 */
#include "tower/walls/TowerWallAnimator.h"

#include "tower/walls/TowerWallCrackView.h"

#include "core/extensions/TweenExtensions.h"
#include "core/reporting/DebugExtension.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/view/Camera.h"
#include "platform/view/SpriteRenderer.h"

#include <functional>

namespace Orchardy::Scripts::Tower {

namespace tw = platform::tween;
using platform::scene::Node;
using platform::view::SpriteRenderer;

namespace {

// Awaits `work`; false when it ended cancelled (nothing to report then).
task::Task<bool> Completed(task::Task<void> work) {
    try {
        co_await work;
        co_return true;
    } catch (const task::OperationCanceledException&) {
        co_return false;
    }
}

// Active as authored (activeSelf): while a template wakes, its tree is not yet active in the hierarchy.
void CollectWindows(Node& node, std::vector<SpriteRenderer*>& out, bool root = true) {
    // The root is exempt from the active check, but any other inactive node drops its whole
    // subtree, active children included.
    if (!root && !node.activeSelf()) return;
    // Finding the text at position 0 makes this a prefix test: "Window" and "WindowLeft" match,
    // "BigWindow" does not. Children of a match are still searched.
    if (node.name().rfind("Window", 0) == 0) {
        node.ForEachComponent<SpriteRenderer>([&](SpriteRenderer& r) { out.push_back(&r); });
    }
    for (size_t i = 0; i < node.childCount(); ++i) CollectWindows(*node.GetChild(i), out, false);
}

} // namespace

TowerWallAnimator::TowerWallAnimator()
    : _dissolveKey(platform::render::MaterialProperty::Dissolve()),
      _uvRectKey(platform::render::MaterialProperty::Id("_spriteRect")) {}

void TowerWallAnimator::Awake() {
    if (!_renderer) return;
    platform::render::MaterialInstance& m = _renderer->materialInstance();
    // Both effects start off, whatever the material was saved with, so the wall draws plainly
    // until an animation turns them on.
    m.DisableKeyword(_DISSOLVE_KEYWORD);
    m.DisableKeyword(_RIPPLE_KEYWORD);
    ApplySpriteRect();
}

// Gives the shader the sprite's place in its atlas as x, y, width and height. Corner 2 is the
// origin and corner 1 the opposite one: (0.25, 0.5) and (0.5, 0.75) give (0.25, 0.5, 0.25, 0.25).
// A sprite that is not packed leaves the material's own value.
void TowerWallAnimator::ApplySpriteRect() {
    const platform::render::Sprite& sprite = _renderer->sprite();
    if (!sprite.IsValid() || !sprite.packed) return;
    const auto uv = sprite.MeshUv();
    _renderer->materialInstance().SetVector(_uvRectKey,
                                            {uv[2].x, uv[2].y, uv[1].x - uv[2].x, uv[1].y - uv[2].y});
}

task::Task<void> TowerWallAnimator::DoDissolveAsync(const Core::AnimationSettings& as) {
    if (!_renderer) co_return;
    platform::render::MaterialInstance* m = &_renderer->materialInstance();
    const uint16_t key = _dissolveKey;
    // The tween starts from the value its getter reads, so a value of 1 left by an earlier run
    // must be reset first.
    m->SetFloat(key, 0);
    tw::Tween tween = tw::To<float>(
                          this, [m, key] { return m->GetFloat(key); }, [m, key](float v) { m->SetFloat(key, v); }, 1.0f,
                          as.duration)
                          .SetEase(as.easeType);
    co_await Core::TweenExtensions::AsTask(tween);
}

// Plays a dissolve with the ripple keyword on as well, so the one tweened value drives the ripple
// look. The rotation shake lasts as long as that tween. A null camera only skips the shake.
task::Task<void> TowerWallAnimator::PlayRippleAnimation(Node* camera) {
    _isRippling = true;
    if (_renderer) {
        _renderer->materialInstance().EnableKeyword(_DISSOLVE_KEYWORD);
        _renderer->materialInstance().EnableKeyword(_RIPPLE_KEYWORD);
    }
    if (_rippleWallParticles) _rippleWallParticles->Play();
    if (camera) {
        tw::DOShakeRotation(camera, _ripplingAnimationSettings.duration, _CAM_SHAKE_STRENGTH,
                            _ripplingAnimationSettings.vibrato, kShakeRandomness, true, tw::ShakeRandomness::Full);
    }
    // The local reference is held across the await and tested afterwards, so the lines below need
    // not read the member to learn whether the renderer still exists.
    const platform::scene::Ref<SpriteRenderer> renderer = _renderer;
    // The result is ignored on purpose: the keywords have to come off whether the tween finished
    // or was cancelled.
    co_await Completed(DoDissolveAsync(_ripplingAnimationSettings));
    if (!renderer) co_return;
    renderer->materialInstance().DisableKeyword(_DISSOLVE_KEYWORD);
    renderer->materialInstance().DisableKeyword(_RIPPLE_KEYWORD);
    _isRippling = false;
}

// Prepares the crack ahead of time and leaves it inactive. Without a prefab or registry it reports
// and makes nothing, and the later animations then run without a crack because they test the
// pointer.
void TowerWallAnimator::SetReadyToUnlock() {
    if (!_towerWallCrackPrefab || !_templates) {
        Core::DebugExtension::ReportErrorAsException("[Tower] wall has no crack template");
        return;
    }
    Node* crack = _templates->Instantiate(*_towerWallCrackPrefab, node());
    if (!crack) return;
    _towerWallCrack = crack->GetComponent<TowerWallCrackView>();
    if (!_towerWallCrack) {
        Core::DebugExtension::ReportErrorAsException("[Tower] the wall's crack template has no TowerWallCrackView");
        // An instance without the view could never be driven or removed through _towerWallCrack,
        // so it is destroyed here.
        platform::scene::Object::Destroy(crack);
        return;
    }
    // The crack takes the wall's sorting order, or 0 when there is no renderer.
    _towerWallCrack->Setup({_renderer ? _renderer->sortingOrder() : 0});
    crack->SetActive(false);
}

void TowerWallAnimator::ShakePosition(Node* camera, float duration, int vibrato) {
    if (!camera) return;
    tw::DOShakePosition(camera, duration, {_CAM_SHAKE_STRENGTH, _CAM_SHAKE_STRENGTH, _CAM_SHAKE_STRENGTH}, vibrato,
                        kShakeRandomness, true, tw::ShakeRandomness::Full)
        .SetLink(&node());
}

// Shrinks the windows, then spreads the crack while the camera shakes, then shows the click hint.
// A cancellation during either wait skips the steps that follow and leaves what was already shown.
task::Task<void> TowerWallAnimator::PlayWallCrackAnimation(Node* camera, task::CancellationToken token) {
    // Nothing of the crack is revealed yet, since Setup put its edge at 0.
    if (_towerWallCrack) _towerWallCrack->node().SetActive(true);
    tw::Sequence windows = tw::Sequence::Create();
    for (size_t i = 0; i < _windowsSr.size(); ++i) {
        if (!_windowsSr[i]) continue;
        tw::Tween shrink = Core::TweenExtensions::DoScale10(&_windowsSr[i]->node(), _windowDisappearAnimationSettings);
        // The delay grows with the index: at 0.1 s, window 3 starts at 0.3 s. A null entry is
        // skipped but still uses up its turn. All tweens are inserted at 0, so this delay alone
        // staggers them.
        shrink.SetDelay(_windowDisappearAnimationSettings.delay * static_cast<float>(i));
        windows.Insert(0, shrink);
    }
    windows.SetLink(&node());
    const bool shrunk = co_await Completed(Core::TweenExtensions::AsTask(windows, token));
    if (!shrunk || token.IsCancellationRequested()) co_return;

    // The crack gets half the dissolve time, and its reveal, the shake and the wait share that
    // value so they end together.
    const float d = _dissolveAnimationSettings.duration * 0.5f;
    if (_towerWallCrack) _towerWallCrack->PlayCrackAppear(d);
    if (_dissolveWallParticles) _dissolveWallParticles->Play();
    ShakePosition(camera, d, _dissolveAnimationSettings.vibrato);
    // Adding 0.5 before the cast rounds to the nearest millisecond: a dissolve of 0.7 s gives d =
    // 0.35 and a wait of 350.
    const bool waited = co_await Completed(task::Delay(static_cast<int>(d * 1000 + 0.5f), token));
    if (!waited || token.IsCancellationRequested()) co_return;
    if (_towerWallCrack) _towerWallCrack->ShowClickHint();
}

task::Task<void> TowerWallAnimator::PlayDissolveAnimation(Node* camera, task::CancellationToken token) {
    if (_towerWallCrack) {
        _towerWallCrack->node().SetActive(false);
        platform::scene::Object::Destroy(&_towerWallCrack->node());
        // Cleared along with the destroy so that towerWallCrack() and later calls see no crack.
        _towerWallCrack = nullptr;
    }
    if (_dissolveWallParticles) _dissolveWallParticles->Play();
    if (_renderer) {
        // An earlier run ends by disabling the renderer, so it has to be enabled again to be seen
        // dissolving.
        _renderer->setEnabled(true);
        _renderer->materialInstance().EnableKeyword(_DISSOLVE_KEYWORD);
        _renderer->materialInstance().DisableKeyword(_RIPPLE_KEYWORD);
    }
    ShakePosition(camera, _dissolveAnimationSettings.duration, _dissolveAnimationSettings.vibrato);
    co_await Completed(DoDissolveAsync(_dissolveAnimationSettings));
    // The tween itself does not take the token, so a cancellation during the dissolve is noticed
    // only here, once the tween has ended.
    if (token.IsCancellationRequested()) co_return;
    if (_renderer) _renderer->setEnabled(false);
    if (_roofsSr.empty()) co_return;
    // Roofs fade only after the wall has gone. Their 0.4 s must match the 400 ms wait below, or
    // they would be disabled in mid-fade or linger.
    for (SpriteRenderer* roof : _roofsSr) {
        if (!roof) continue;
        tw::To<float>(
            this, [roof] { return roof->color().a; },
            [roof](float a) {
                platform::Color c = roof->color();
                c.a = a;
                roof->setColor(c);
            },
            0.0f, 0.4f)
            .SetLink(&roof->node());
    }
    const bool waited = co_await Completed(task::Delay(400, token));
    if (!waited || token.IsCancellationRequested()) co_return;
    for (SpriteRenderer* roof : _roofsSr) {
        if (roof) roof->setEnabled(false);
    }
}

void TowerWallAnimator::PlayDissolveAnimation() {
    platform::view::Camera* main = platform::view::Camera::main();
    // Without a main camera the dissolve runs unshaken, and the empty token means nothing cancels
    // it midway.
    Core::DebugExtension::ForgetWithReport(PlayDissolveAnimation(main ? &main->node() : nullptr, task::CancellationToken::None()));
}

void TowerWallAnimator::ValidateWindows() {
    // Clearing first keeps a repeated call from listing windows twice, and also drops entries set
    // by hand.
    _windowsSr.clear();
    CollectWindows(node(), _windowsSr);
}

} // namespace Orchardy::Scripts::Tower
