/*
 * Animates a sticker by bending a grid mesh that carries its picture, then starts the glow and
 * star particles and runs a highlight across it. Awake finds the renderer and particle systems,
 * and Setup then fits them to the images it is given, so it has to come after Awake.
 * PlayStickerAnimation drives SetAnimationProgress from 0 to 1, and each step recomputes the
 * vertices from the size that Setup measured. All animators build their vertex data in one shared
 * set of buffers, which holds nothing between calls.
 */
#include "collections/stickers/StickerAnimator.h"

#include "collections/stickers/StickerArt.h"
#include "collections/stickers/StickerRenderingConfig.h"

#include "core/extensions/EaseName.h"
#include "core/extensions/TweenExtensions.h"
#include "ui/windows/WindowPresentation.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orchardy::Scripts::Collections {

namespace {

// One grid of 22 x 22 cells; every animator rewrites its mesh through these.
constexpr size_t kScratchSize = 529;

struct Scratch {
    std::vector<platform::Vector3> vertices;
    std::vector<platform::Vector2> uv0, uv1, uv2;
    // 22 cells need 23 vertices a side, and 23 * 23 = 529, so a grid of that size fills the
    // buffers without reallocating. A larger grid still works, because the vectors grow.
    Scratch() {
        vertices.reserve(kScratchSize);
        uv0.reserve(kScratchSize);
        uv1.reserve(kScratchSize);
        uv2.reserve(kScratchSize);
    }
};

// Built on first use and then shared without a lock. Use it from one thread, and copy the results
// into a mesh before anything else can refill the buffers.
Scratch& Shared() {
    static Scratch scratch;
    return scratch;
}

uint16_t HighlightTimeId() {
    // The static keeps the id, so the name is looked up once and not on every animation step.
    static const uint16_t id = platform::render::MaterialProperty::Id("_HighlightAnimationTime");
    return id;
}

uint16_t DissolveTexId() {
    static const uint16_t id = platform::render::MaterialProperty::Id("_DissolveTex");
    return id;
}

uint16_t MainTexId() {
    static const uint16_t id = platform::render::MaterialProperty::Id("_MainTex");
    return id;
}

// The rect's corners in `space`'s local units: minimum and maximum corner.
void CornersIn(const platform::ui::RectTransform& rect, const platform::scene::Node* space, platform::Vector2& min,
               platform::Vector2& max) {
    platform::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Starting from the opposite extremes lets the first corner replace both values. lowest() is
    // needed for the maximum because float's min() is the smallest positive number, which would
    // hide negative coordinates.
    min = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    max = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const platform::Vector3& corner : corners) {
        // A null space leaves the corners in world units. Each corner is converted separately, so
        // a rotated rect yields the upright box around it.
        const platform::Vector2 local = space ? space->InverseTransformPoint({corner.x, corner.y}) : platform::Vector2{corner.x, corner.y};
        min = {std::min(min.x, local.x), std::min(min.y, local.y)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y)};
    }
}

} // namespace

// Only reads settings; the paths are turned into components in Awake. An ease name that can't be
// parsed falls back to OutQuad, the same as a missing one.
StickerAnimator::StickerAnimator(platform::scene::ComponentSettings& settings)
    : animationDuration(settings.GetFloat("animationDuration", 1)),
      animationEase(Core::ParseEaseName(settings.GetString("animationEase", "OutQuad")).value_or(platform::tween::Ease::OutQuad)),
      _meshRendererPath(settings.GetString("meshRenderer", "")),
      _glowPath(settings.GetString("glow", "")),
      _starSpriteName(settings.GetString("starSprite", "")),
      _starsPaths(Core::WindowPresentation::ReadPaths(settings, "stars")),
      _apexYOffset(settings.GetFloat("apexYOffset", 0)),
      _apexXInitialOffset(settings.GetFloat("apexXInitialOffset", 0)),
      _thetaAnimationRange(settings.GetVector2("thetaAnimationRange", {45, 10})) {}

void StickerAnimator::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the sticker art (no window inputs or no assets folder).
    if (auto config = resolver.TryResolve<StickerRenderingConfig>()) _renderingConfig = std::move(config);
}

void StickerAnimator::Awake() {
    InnerView::Awake();
    // An empty path means the mesh is on the animator's own node. If no renderer is found, rnd
    // stays null and the later steps check for that.
    platform::scene::Node* meshNode = _meshRendererPath.empty() ? &node() : node().Find(_meshRendererPath);
    rnd = meshNode ? meshNode->GetComponent<platform::view::MeshRenderer>() : nullptr;
    _glowPs = platform::scene::FindComponentAt<platform::particles::ParticleSystem>(node(), _glowPath);
    // Paths without a particle system are skipped, so this array can be shorter than _starsPaths
    // and their indexes need not match.
    for (const std::string& path : _starsPaths)
        if (auto* stars = platform::scene::FindComponentAt<platform::particles::ParticleSystem>(node(), path)) _starsPsArray.emplace_back(stars);
}

const std::shared_ptr<platform::render::Mesh>& StickerAnimator::mesh() const {
    // The function returns a reference, so the empty case needs an object that outlives the call.
    static const std::shared_ptr<platform::render::Mesh> none;
    return rnd ? rnd->mesh() : none;
}

void StickerAnimator::Setup(const StickerAnimatorViewData& data) {
    InnerView::Setup(data);
    // Both images must be stored before the two setup steps below, which read them from these
    // members.
    _stickerImage = data.stickerImage;
    _stickerRawImage = data.stickerRawImage;
    SetupSticker();
    SetupParticles();
}

void StickerAnimator::SetupSticker() {
    platform::ui::Image* image = _stickerImage.get();
    platform::view::MeshRenderer* renderer = rnd.get();
    // Without an image or a renderer, the size and position keep their previous values.
    if (!image || !renderer) return;
    const platform::render::Sprite* sprite = image->sprite();
    // Above every graphic of the canvas it is drawn in: those take the canvas's order.
    if (auto* canvas = node().GetComponentInParent<platform::ui::Canvas>(true)) renderer->setSortingOrder(canvas->sortingOrder() + 1);
    const StickerVariation* variation = _renderingConfig && _data ? _renderingConfig->Find(_data->stickerType) : nullptr;
    // The clone gives this sticker its own texture and highlight time, leaving the configured
    // material untouched. It has to come before the texture is set, since a later swap of material
    // would lose that texture. With no matching variation the renderer keeps the material it has.
    if (variation && variation->materialAnimated) renderer->setSharedMaterialInstance(variation->materialAnimated->Clone());
    if (sprite && sprite->texture) renderer->materialInstance().SetTexture(MainTexId(), sprite->texture, sprite->Uv());

    // Where the sprite sits in its texture, per vertex, for the highlight that reads channel 1.
    if (const std::shared_ptr<platform::render::Mesh>& grid = renderer->mesh(); grid && sprite) {
        const auto uv = sprite->MeshUv();
        // uv[2] serves as the sprite's origin in the texture and uv[1] as the opposite corner.
        // With (0.25, 0.5) and (0.5, 0.75) the size is (0.25, 0.25), and a grid point at (0.5, 1)
        // maps to (0.375, 0.75).
        const platform::Vector2 m = uv[2];
        const platform::Vector2 size{uv[1].x - uv[2].x, uv[1].y - uv[2].y};
        Scratch& scratch = Shared();
        // The buffers may still hold another sticker's values, and push_back would add after them.
        // Clearing keeps the reserved memory.
        scratch.uv1.clear();
        scratch.uv2.clear();
        for (const platform::Vector2& raw : grid->uv(0)) {
            // Grid coordinates outside 0 to 1 are held at the sprite's edge, so they don't reach
            // neighbouring parts of the texture.
            const platform::Vector2 c{std::clamp(raw.x, 0.0f, 1.0f), std::clamp(raw.y, 0.0f, 1.0f)};
            scratch.uv1.push_back({m.x + size.x * c.x, m.y + size.y * c.y});
            scratch.uv2.push_back(size);
        }
        grid->CopyUv(1, scratch.uv1);
        grid->CopyUv(2, scratch.uv2);
    }

    // The picture's size and place in the space the mesh is drawn in.
    if (auto* rect = image->rectTransform()) {
        platform::Vector2 min, max;
        // Measured in the parent's space because the local position set below is in that space.
        // Corners (10, 20) and (50, 80) give a width of 40, a height of 60 and a centre of (30,
        // 50).
        CornersIn(*rect, node().parent(), min, max);
        _width = max.x - min.x;
        _height = max.y - min.y;
        node().setLocalPosition({(min.x + max.x) / 2, (min.y + max.y) / 2, 0});
    }
}

void StickerAnimator::SetupParticles() {
    platform::ui::RawImage* backing = _stickerRawImage.get();
    if (!backing) return;
    const std::shared_ptr<platform::render::Texture>& texture = backing->texture;
    if (platform::particles::ParticleSystem* glow = _glowPs.get()) {
        if (glow->renderer.material) {
            // Cloned first so that this sticker's texture doesn't show on other users of the same
            // material.
            glow->renderer.material = glow->renderer.material->Clone();
            glow->renderer.material->SetTexture(DissolveTexId(), texture);
        }
        if (auto* rect = backing->rectTransform()) {
            platform::Vector2 min, max;
            CornersIn(*rect, node().parent(), min, max);
            glow->node().setLocalScale({max.x - min.x, max.y - min.y, 1});
        }
    }
    // If no sprite is found, the star systems keep the one they already have, but still take the
    // picture as their shape texture.
    const platform::render::Sprite* star = StickerArt::FindSprite(node(), _starSpriteName);
    for (const auto& ref : _starsPsArray) {
        platform::particles::ParticleSystem* stars = ref.get();
        if (!stars) continue;
        stars->shape.texture = texture;
        if (star) stars->sprite = star;
    }
}

// The value is stored even when the image is gone; only the mesh update is skipped. It is not
// clamped here.
void StickerAnimator::SetAnimationProgress(float p) {
    _animationProgress = p;
    if (_stickerImage) ConicalUpdate();
}

void StickerAnimator::ConicalUpdate() {
    platform::view::MeshRenderer* renderer = rnd.get();
    // Without a renderer, mesh() supplies its static empty pointer, so the reference stays valid
    // and the check below ends the update.
    const std::shared_ptr<platform::render::Mesh>& grid = renderer ? renderer->mesh() : mesh();
    if (!grid) return;
    // The animator sits on the picture's centre, so its lower-left corner is half its size away.
    const platform::Vector2 minCorner{-_width / 2, -_height / 2};
    // The shape depends on the current progress and the stored size, not on the previous vertices,
    // so progress can jump or run backwards.
    const StickerCurl curl = StickerCurl::At(_animationProgress, _width, _height, minCorner, _apexXInitialOffset,
                                             _apexYOffset, _thetaAnimationRange);
    Scratch& scratch = Shared();
    const std::vector<platform::Vector2>& uv = grid->uv(0);
    // Sized to this grid on each call, since another animator may have left a different count;
    // Apply gets one output slot per grid point.
    scratch.vertices.resize(uv.size());
    curl.Apply(uv, scratch.vertices);
    grid->CopyVertices(scratch.vertices);
    // The vertices have just moved, so the normals of the previous shape no longer fit.
    grid->RecalculateNormals();
}

task::Task<void> StickerAnimator::PlayStickerAnimation() {
    platform::view::MeshRenderer* renderer = rnd.get();
    // Clears the end value of an earlier run, which would otherwise show during the whole bending
    // phase.
    if (renderer) renderer->materialInstance().SetFloat(HighlightTimeId(), 0);
    if (platform::particles::ParticleSystem* glow = _glowPs.get()) glow->node().SetActive(true);
    using namespace platform::tween;
    Sequence sequence = Sequence::Create();
    sequence.Insert(0, To<float>(this, [this] { return _animationProgress; }, [this](float p) { SetAnimationProgress(p); }, 1.0f,
                                 animationDuration)
                           .From(0.0f)
                           .SetEase(Ease::Linear));
    // Runs once the bend has finished and before the highlight starts. The particle references are
    // checked again at that moment, as they may have become null since the sequence was built.
    sequence.AppendCallback([this] {
        if (platform::particles::ParticleSystem* glow = _glowPs.get()) glow->Play();
        for (const auto& ref : _starsPsArray)
            if (platform::particles::ParticleSystem* stars = ref.get()) stars->Play();
    });
    sequence.Append(To<float>(
        this, [this] { return rnd ? rnd->materialInstance().GetFloat(HighlightTimeId()) : 1.0f; },
        [this](float t) {
            if (rnd) rnd->materialInstance().SetFloat(HighlightTimeId(), t);
        },
        1.0f, 1.0f).From(0.0f).SetEase(Ease::Linear));
    // Both tweens are linear because this ease shapes the sequence as a whole. With the default
    // duration of 1 it is 2 long; at half time OutQuad gives 1 - 0.5 * 0.5 = 0.75, which is
    // position 1.5, with the bend done and the highlight halfway.
    sequence.SetEase(animationEase).SetOwner(this);
    // The callbacks capture this, so the wait is tied to the animator's lifetime token.
    co_await Core::TweenExtensions::AsTask(sequence, lifetimeToken());
}

} // namespace Orchardy::Scripts::Collections
