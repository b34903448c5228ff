/*
 * Shows one field item in the scene and prepares the view for reuse. Awake resolves the renderers
 * from the template's paths, and Init then fills them from the item, so an Init that runs before
 * Awake only stores the item. BindBubble comes after Init because it reads the bubble state from
 * the stored item. Its subscription lives in _lifetime, which ResetForPool empties between items
 * and OnDestroy ends for good.
 */
#include "merge_screen/views/ItemView.h"

#include "platform/tween/TweenManager.h"

#include "merge_field/model/BubbleState.h"
#include "merge_field/model/FieldItem.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Drawable.h"
#include "platform/view/SpriteRenderer.h"

namespace Orchardy::Scripts::MergeScreen {
namespace {

platform::view::SpriteRenderer* RendererAt(platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* node = path.empty() ? &root : root.Find(path);
    return node ? node->GetComponent<platform::view::SpriteRenderer>() : nullptr;
}

} // namespace

ItemView::ItemView(platform::scene::ComponentSettings& settings)
    : _rndPath(settings.GetString("rnd", "")), _maxTierRndPath(settings.GetString("maxTierRnd", "")) {}

ItemView::~ItemView() = default;

void ItemView::Awake() {
    _rnd = RendererAt(node(), _rndPath);
    if (!_rnd) platform::Log::Error("[ItemView] {}: no picture renderer at \"{}\"", node().path(), _rndPath);
    if (!_maxTierRndPath.empty()) {
        _maxTierRnd = RendererAt(node(), _maxTierRndPath);
        if (!_maxTierRnd)
            platform::Log::Error("[ItemView] {}: no last-level mark at \"{}\"", node().path(), _maxTierRndPath);
    }
}

void ItemView::OnDestroy() { _lifetime.Dispose(); }

void ItemView::Init(std::shared_ptr<MergeField::FieldItem> newData, const platform::render::Sprite* sprite) {
    _data = std::move(newData);
    // A null sprite replaces the old picture with a default Sprite, so a reused view does not keep
    // showing the previous item.
    if (_rnd) _rnd->setSprite(sprite ? *sprite : platform::render::Sprite{});
    if (_maxTierRnd) _maxTierRnd->node().SetActive(_data && _data->descriptor().isLvlMax);
}

void ItemView::ResetForPool() {
    // The subscription goes first, so the old item can no longer reach this view's bubble while
    // the rest is taken down.
    _lifetime.Clear();
    if (platform::scene::Node* bubble = _bubble.get()) platform::scene::Object::Destroy(bubble);
    _bubble = nullptr;
    _data.reset();
    // Tweens are killed before scale and rotation are restored; one still running could overwrite
    // the restored values.
    if (auto* tweens = platform::tween::TweenManager::For()) tweens->KillTweensOf(&node());
    node().setLocalScale({1, 1, 1});
    node().setLocalRotation(0);
    for (auto* renderer : node().GetComponentsInChildren<platform::view::SpriteRenderer>(true)) {
        platform::Color c = renderer->color();
        // Only alpha is restored, and each renderer keeps its own tint.
        c.a = 1;
        renderer->setColor(c);
    }
}

const platform::render::Sprite* ItemView::currentSprite() const {
    if (!_rnd || !_rnd->sprite().IsValid()) return nullptr;
    return &_rnd->sprite();
}

void ItemView::SetSortingLayer(int32_t layerId) {
    platform::scene::Node* bubble = _bubble.get();
    for (auto* renderer : node().GetComponentsInChildren<platform::view::Drawable>(true)) {
        // For a bubble whose own layer is 3, raising the item to 5 gives 3 < 5 and lifts the
        // bubble to 5. Lowering the item to 2 then fails 5 < 2, so the bubble returns to the
        // remembered 3.
        if (bubble && renderer->node().IsChildOf(bubble)) {
            renderer->setSortingLayer(renderer->sortingLayer() < layerId ? layerId : _bubbleSortingLayerId);
            continue;
        }
        renderer->setSortingLayer(layerId);
    }
    for (auto* canvas : node().GetComponentsInChildren<platform::ui::Canvas>(true)) canvas->setSortingLayer(layerId);
}

void ItemView::BindBubble(platform::scene::Node* bubble) {
    if (!bubble) {
        platform::Log::Error("[ItemView] {}: no bubble to bind", node().path());
        return;
    }
    _bubble = bubble;
    // Recorded at binding, before SetSortingLayer can lift the bubble, because this is the layer
    // it later returns to.
    if (auto* renderer = bubble->GetComponentInChildren<platform::view::Drawable>(true))
        _bubbleSortingLayerId = renderer->sortingLayer();
    bubble->SetParent(&node(), false);
    bubble->setLocalPosition({0, 0, 0});

    auto* state = _data ? _data->bubbleState() : nullptr;
    if (!state) {
        // An item without a bubble has nothing to keep the bubble up.
        platform::Log::Warning("[ItemView] {}: the item is not bubbled; its bubble is removed", node().path());
        platform::scene::Object::Destroy(bubble);
        return;
    }
    // The callback keeps its own reference instead of reading _bubble, which a later BindBubble
    // may point at another node.
    platform::scene::Ref<platform::scene::Node> bound = bubble;
    state->isBubbledRx()
        .Subscribe([bound](bool isBubbled) {
            if (!isBubbled && bound) platform::scene::Object::Destroy(bound.get());
        })
        .AddTo(_lifetime);
}

} // namespace Orchardy::Scripts::MergeScreen
