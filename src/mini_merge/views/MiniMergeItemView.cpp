/*
 * Shows an item's picture and last-level mark through renderers that Awake looks up by path. Init
 * then stores the item and fills them in, so it has to follow Awake; a renderer that was not found
 * is skipped.
 */
#include "mini_merge/views/MiniMergeItemView.h"

#include "mini_merge/model/MiniMergeFieldItem.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Drawable.h"
#include "platform/view/SpriteRenderer.h"

namespace Orchardy::Scripts::MiniMerge {

namespace {

platform::view::SpriteRenderer* RendererAt(platform::scene::Node& root, const std::string& path) {
    // An empty path means the root itself. A missing node and a node without a sprite renderer
    // both give null.
    platform::scene::Node* node = path.empty() ? &root : root.Find(path);
    return node ? node->GetComponent<platform::view::SpriteRenderer>() : nullptr;
}

} // namespace

MiniMergeItemView::MiniMergeItemView(platform::scene::ComponentSettings& settings)
    : _rndPath(settings.GetString("rnd", "")), _maxTierRndPath(settings.GetString("maxTierRnd", "")) {}

MiniMergeItemView::~MiniMergeItemView() = default;

void MiniMergeItemView::Awake() {
    _rnd = RendererAt(node(), _rndPath);
    if (!_rnd) platform::Log::Error("[MiniMergeItemView] {}: no picture renderer at \"{}\"", node().path(), _rndPath);
    // The mark is optional: with an empty path the root must not be searched, or the picture's own
    // renderer could be taken for the mark and hidden with it.
    if (!_maxTierRndPath.empty()) _maxTierRnd = RendererAt(node(), _maxTierRndPath);
}

void MiniMergeItemView::Init(std::shared_ptr<MiniMergeFieldItem> item, const platform::render::Sprite* sprite) {
    _data = std::move(item);
    // A null sprite is replaced by an empty one, so a reused view doesn't keep its former picture.
    if (_rnd) _rnd->setSprite(sprite ? *sprite : platform::render::Sprite{});
    if (_maxTierRnd) _maxTierRnd->node().SetActive(_data && _data->descriptor().isLvlMax);
}

const platform::render::Sprite* MiniMergeItemView::currentSprite() const {
    // An invalid sprite counts as no picture, so callers need to test for null only.
    if (!_rnd || !_rnd->sprite().IsValid()) return nullptr;
    return &_rnd->sprite();
}

void MiniMergeItemView::SetSortingLayer(int32_t layerId) {
    for (auto* renderer : node().GetComponentsInChildren<platform::view::Drawable>(true)) renderer->setSortingLayer(layerId);
    for (auto* canvas : node().GetComponentsInChildren<platform::ui::Canvas>(true)) canvas->setSortingLayer(layerId);
}

} // namespace Orchardy::Scripts::MiniMerge
