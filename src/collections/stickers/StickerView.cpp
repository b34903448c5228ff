/*
 * Shows one album sticker in its slot and runs the animation that places it. Setup gives the
 * picture and its backing their own material copies, then shows or hides the picture, stars and
 * counter by the saved state. PlayStickerAnimation hides the picture, lets a temporary animator
 * outside this view's tree draw in its place, and restores the picture when the animator ends. The
 * backing's empty or filled look is a keyword on the copied material, switched a frame after it is
 * requested. Because both coroutines can resume after the view is gone, they check for that before
 * they touch its members.
 */
#include "collections/stickers/StickerView.h"

#include "collections/stickers/StickerAnimator.h"
#include "collections/stickers/StickerArt.h"
#include "collections/stickers/StickerRenderingConfig.h"
#include "collections/stickers/StickerStarsView.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"


namespace Orchardy::Scripts::Collections {

namespace {

// The placing draws over the page: at the root of the canvas the page is drawn
// by (its window's), sorted above that canvas's graphics; the top of the view's
// tree without one.
platform::scene::Node& TopOf(platform::scene::Node& node) {
    if (auto* canvas = node.GetComponentInParent<platform::ui::Canvas>(true)) return canvas->node();
    platform::scene::Node* top = &node;
    while (top->parent()) top = top->parent();
    return *top;
}

} // namespace

StickerView::StickerView(platform::scene::ComponentSettings& settings)
    : _animatorTemplate(settings.GetString("animatorTemplate", "")),
      _imagePath(settings.GetString("stickerImage", "")),
      _rawImagePath(settings.GetString("stickerRawImage", "")),
      _sdfSpriteName(settings.GetString("sdfSprite", "")),
      _starsPath(settings.GetString("starsView", "")),
      _counterPath(settings.GetString("counterView", "")) {}

StickerView::~StickerView() = default;

void StickerView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the sticker art (no window inputs or no assets folder); the window side (a container without
    // window inputs).
    Construct(resolver.TryResolve<StickerRenderingConfig>(), resolver.TryResolve<platform::scene::TemplateRegistry>());
}

// Either argument may be null, as when the resolver has nothing registered; a null keeps whatever
// an earlier call supplied.
void StickerView::Construct(std::shared_ptr<const StickerRenderingConfig> renderingConfig,
                            std::shared_ptr<const platform::scene::TemplateRegistry> templates) {
    if (renderingConfig) _renderingConfig = std::move(renderingConfig);
    if (templates) _templates = std::move(templates);
}

void StickerView::OnDestroy() {
    // The animator sits outside this view's tree: it goes with the view.
    if (StickerAnimator* live = _stickerAnimator.get()) platform::scene::Object::Destroy(&live->node());
    _subscriptionsDisposed = true;
    InnerView::OnDestroy();
}

void StickerView::Awake() {
    InnerView::Awake();
    _stickerImage = platform::scene::FindComponentAt<platform::ui::Image>(node(), _imagePath);
    _stickerRawImage = platform::scene::FindComponentAt<platform::ui::RawImage>(node(), _rawImagePath);
    _starsView = platform::scene::FindComponentAt<StickerStarsView>(node(), _starsPath);
    _counterView = platform::scene::FindComponentAt<StickerCounterView>(node(), _counterPath);
    ResolveBacking();
    if (_animatorTemplate.empty()) platform::Log::Error("[StickerView] {}: the animator template is not assigned", node().path());
}

// Does nothing once the backing has a texture, so it can be called repeatedly: from Awake, and
// again from GetStickerSdfTexture for a view that has not woken.
void StickerView::ResolveBacking() const {
    platform::ui::RawImage* backing = GetRawImage();
    if (!backing || backing->texture) return;
    if (const platform::render::Sprite* sdf = StickerArt::FindSprite(node(), _sdfSpriteName); sdf && sdf->texture) {
        // The cutout is a texture of its own, so the backing reads all of it; the code further
        // down covers a sprite that could not be cut.
        if (std::shared_ptr<platform::render::Texture> own = StickerArt::Cutout(*sdf)) {
            backing->texture = std::move(own);
            backing->uvRect = {0, 0, 1, 1};
            return;
        }
        backing->texture = sdf->texture;
        // The sprite's place in its sheet, origin top-left as the raw image reads it.
        const float tw = static_cast<float>(sdf->texture->Width());
        const float th = static_cast<float>(sdf->texture->Height());
        // In a 1024x512 sheet, a 128x64 sprite at (256, 128) gives {0.25, 0.25, 0.125, 0.125}. A
        // texture without a size leaves uvRect as it was, which avoids dividing by zero.
        if (tw > 0 && th > 0) backing->uvRect = {sdf->rect.x / tw, sdf->rect.y / th, sdf->rect.width / tw, sdf->rect.height / th};
    }
}

void StickerView::Setup(const StickerStateData& stickerState) {
    InnerView::Setup(stickerState);
    _subscriptionsDisposed = false;
    platform::ui::Image* image = GetImage();
    platform::ui::RawImage* backing = GetRawImage();
    // Find logs a missing kind itself, so the else branch reports just the case of having no
    // config at all. In both cases the materials stay as they were.
    if (const StickerVariation* variation = _renderingConfig ? _renderingConfig->Find(stickerState.config.rarity.type) : nullptr) {
        if (image && variation->materialUi) image->setMaterial(variation->materialUi->Clone());
        if (variation->materialSlot) {
            // The copy is kept because SwitchNextFrame toggles a keyword on it; toggling the
            // config's shared material would change the other stickers of this kind too.
            _sdfMaterial = variation->materialSlot->Clone();
            if (backing) backing->setMaterial(_sdfMaterial);
        }
    } else if (!_renderingConfig) {
        platform::Log::Error("Sticker variation '{}' not found in rendering config.", StickerRenderingConfig::TypeName(stickerState.config.rarity.type));
    }
    // A sticker without save data counts as not placed, and its count below becomes 0, which hides
    // the counter.
    const bool placed = stickerState.saveData && stickerState.saveData->state == EStickerState::Unlocked;
    SwitchStickerBackgroundType(!placed);
    if (image) image->setEnabled(placed);
    const int32_t count = stickerState.saveData ? stickerState.saveData->count : 0;
    if (StickerStarsView* stars = _starsView.get()) {
        stars->Setup(stickerState.config.rarity.stars);
        // This must follow the stars' Setup, which scales the full stars to zero. The row itself
        // stays transparent until TurnOnUILayout fades it in.
        if (placed) stars->TurnOnStars(true);
    }
    if (StickerCounterView* counter = _counterView.get()) counter->Setup(count);
}

void StickerView::EnableStarsIfNeeded() {
    const bool placed = _data && _data->saveData && _data->saveData->state == EStickerState::Unlocked;
    // Setup has already turned the stars on for a placed sticker, so this acts on the remaining
    // case, including a view that has no data yet.
    if (!placed)
        if (StickerStarsView* stars = _starsView.get()) stars->TurnOnStars(true);
}

void StickerView::TurnOnUILayout() {
    if (StickerStarsView* stars = _starsView.get()) stars->TurnOnAlpha(false);
    if (StickerCounterView* counter = _counterView.get()) counter->TurnOnAlpha(false);
}

// The task is not awaited: callers carry on at once, and the keyword changes a frame later.
void StickerView::SwitchStickerBackgroundType(bool isEmpty) { (void)SwitchNextFrame(isEmpty); }

task::Task<void> StickerView::SwitchNextFrame(bool isEmpty) {
    // The token is copied into the coroutine so that it can be tested after the wait without going
    // through the view.
    const task::CancellationToken token = lifetimeToken();
    try {
        co_await task::DelayFrame(1, token);
    } catch (const task::OperationCanceledException&) {
        co_return;
    }
    // The token comes first, so a cancelled wait ends before any member is read. The material is
    // looked up after the wait, so if Setup ran in between, the switch applies to the newer copy.
    if (token.IsCancellationRequested() || _subscriptionsDisposed || !_sdfMaterial) co_return;
    if (isEmpty)
        _sdfMaterial->EnableKeyword("_ISEMPTY");
    else
        _sdfMaterial->DisableKeyword("_ISEMPTY");
}

task::Task<void> StickerView::PlayStickerAnimation() {
    // While an animator is still live, a second call skips the creation below and plays that same
    // animator.
    if (!_stickerAnimator) {
        if (_animatorTemplate.empty() || !_templates) {
            platform::Log::Error("[StickerView] {}: the animator template is not assigned", node().path());
            co_return;
        }
        platform::scene::Node* made = _templates->Instantiate(_animatorTemplate, TopOf(node()));
        StickerAnimator* animator = made ? made->GetComponent<StickerAnimator>() : nullptr;
        if (!animator) {
            platform::Log::Error("[StickerView] {}: '{}' made no sticker animator", node().path(), _animatorTemplate);
            // The instantiated node sits outside this view's tree, so it has to be destroyed here
            // or it would stay on the canvas.
            if (made) platform::scene::Object::Destroy(made);
            co_return;
        }
        made->setName(made->name() + "__" + node().name());
        made->SetAsLastSibling();
        _stickerAnimator = animator;
        animator->Setup(StickerAnimatorViewData{GetImage(), GetRawImage(), _data ? _data->config.rarity.type : EStickerType::None});
        // From here the animator draws the picture, so the view's own image is hidden and the
        // backing takes its empty look; the end of this method reverses both.
        if (platform::ui::Image* image = GetImage()) image->setEnabled(false);
        SwitchStickerBackgroundType(true);
    }
    // Both refs live in the coroutine, not in the view, so after the wait they can still tell
    // whether the animator and the view exist.
    platform::scene::Ref<StickerAnimator> animator = _stickerAnimator;
    platform::scene::Ref<StickerView> self(this);
    try {
        co_await animator->PlayStickerAnimation();
    } catch (...) {
        // A failed or cancelled animation ends the placing like a finished one.
    }
    // Whatever ended the animation, the animator goes with it; this view may be gone too.
    if (StickerAnimator* live = animator.get()) platform::scene::Object::Destroy(&live->node());
    // A view already marked for destruction is treated like one that is gone, so its image and
    // material are left alone.
    if (!self || self->destroyPending()) co_return;
    _stickerAnimator = nullptr;
    if (platform::ui::Image* image = GetImage()) image->setEnabled(true);
    SwitchStickerBackgroundType(false);
}

// Falls back to looking up the path when Awake has not filled the ref, so the getters built on
// this also work on a view that never woke.
platform::ui::Image* StickerView::GetImage() const {
    if (_stickerImage) return _stickerImage.get();
    return platform::scene::FindComponentAt<platform::ui::Image>(node(), _imagePath);
}

platform::ui::RawImage* StickerView::GetRawImage() const {
    if (_stickerRawImage) return _stickerRawImage.get();
    return platform::scene::FindComponentAt<platform::ui::RawImage>(node(), _rawImagePath);
}

const platform::render::Sprite* StickerView::GetStickerSprite() const {
    platform::ui::Image* image = GetImage();
    if (!image) return nullptr;
    // A sprite set on the image wins over one looked up by the image's sprite name.
    if (const platform::render::Sprite* sprite = image->sprite()) return sprite;
    return StickerArt::FindSprite(node(), image->spriteName());
}

std::shared_ptr<platform::render::Texture> StickerView::GetStickerSdfTexture() const {
    ResolveBacking();
    platform::ui::RawImage* backing = GetRawImage();
    return backing ? backing->texture : nullptr;
}

platform::Vector2 StickerView::GetImageToRawImageSizeRatio() const {
    platform::ui::Image* image = GetImage();
    platform::ui::RawImage* backing = GetRawImage();
    platform::ui::RectTransform* imageRect = image ? image->rectTransform() : nullptr;
    platform::ui::RectTransform* backingRect = backing ? backing->rectTransform() : nullptr;
    // A ratio of 1 stands in when either rectangle is missing or the backing has no area, so the
    // division below never meets a zero.
    if (!imageRect || !backingRect) return {1, 1};
    const platform::Rect b = backingRect->rect();
    if (b.width == 0 || b.height == 0) return {1, 1};
    const platform::Rect i = imageRect->rect();
    // A 200x220 picture over a 250x220 backing gives {0.8, 1}.
    return {i.width / b.width, i.height / b.height};
}

} // namespace Orchardy::Scripts::Collections
