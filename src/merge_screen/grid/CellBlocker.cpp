/*
 * Switches what covers one cell: the leaves of a blocked or semi-blocked cell, and the level lock
 * with its sector outline. Awake finds the renderers by the paths the constructor read, and the
 * Switch methods act on those that were found. An animated opening hides the leaves at once,
 * bursts the particles given through Setup, and turns the node off only after their lifetime.
 */
#include "merge_screen/grid/CellBlocker.h"

#include "merge_field/model/HexCell.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tween.h"
#include "platform/view/SpriteRenderer.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::MergeScreen {

namespace {

platform::render::Sprite SpriteNamed(const platform::render::ISpriteSource* sprites, const std::string& name) {
    const platform::render::Sprite* found = sprites && !name.empty() ? sprites->FindSprite(name) : nullptr;
    return found ? *found : platform::render::Sprite{};
}

platform::view::SpriteRenderer* RendererAt(platform::scene::Node& node, const std::string& path) {
    platform::scene::Node* at = path.empty() ? &node : node.Find(path);
    return at ? at->GetComponent<platform::view::SpriteRenderer>() : nullptr;
}

// One leaf burst looks like another; the counts only need to vary.
platform::Random& LeafRandom() {
    static platform::Random random(0x1EAF);
    return random;
}

// Shared by every blocker: the six side flags the overlay is given.
std::array<int, 6> _hexSectorsSwitchBuffer{};

} // namespace

CellBlocker::CellBlocker(platform::scene::ComponentSettings& settings, const platform::render::ISpriteSource* sprites)
    : _rndPath(settings.GetString("rnd", "")), _lvlBlockRndPath(settings.GetString("lvlBlockRnd", "")),
      _edgesPath(settings.GetString("sectorEdges", "")), _semiBlock(SpriteNamed(sprites, settings.GetString("semiBlock", ""))) {
    // A name without a sprite still takes a slot as an empty sprite, so the ids after it keep
    // their places.
    if (const nlohmann::json* blocks = settings.GetRaw("blocks"); blocks && blocks->is_array())
        for (const auto& name : *blocks)
            if (name.is_string()) _blocks.push_back(SpriteNamed(sprites, name.get<std::string>()));
}

void CellBlocker::Awake() {
    _rnd = RendererAt(node(), _rndPath);
    _lvlBlockRnd = RendererAt(node(), _lvlBlockRndPath);
    // Children are taken in order, so a child's index is its side's slot; those past six are
    // ignored and missing ones stay null.
    if (platform::scene::Node* edges = _edgesPath.empty() ? nullptr : node().Find(_edgesPath))
        for (size_t i = 0; i < _edges.size() && i < edges->childCount(); ++i)
            _edges[i] = edges->GetChild(i)->GetComponent<platform::view::SpriteRenderer>();
    if (_lvlBlockRnd) _lvlBlockRnd->node().SetActive(false);
}

void CellBlocker::SwitchToSemiBlock(bool isAnimated) {
    node().SetActive(true);
    if (_rnd) {
        _rnd->setEnabled(true);
        _rnd->setSprite(_semiBlock);
    }
    if (isAnimated) PlayLeafExplosion();
}

void CellBlocker::SwitchToBlock(int blockerId) {
    node().SetActive(true);
    if (!_rnd) return;
    _rnd->setEnabled(true);
    // An id past the sprites shows the last one, so a cell is never bare while blocked.
    if (!_blocks.empty()) {
        // With three sprites, id 1 gives index 0 and id 7 gives min(6, 2) = 2. Ids below 1 are
        // tested first, because 0 - 1 as size_t would be huge and pick the last sprite.
        const size_t index = blockerId >= 1 ? std::min<size_t>(blockerId - 1, _blocks.size() - 1) : 0;
        _rnd->setSprite(_blocks[index]);
    }
}

void CellBlocker::SwitchToOpen(bool isAnimated) {
    if (_rnd) _rnd->setEnabled(false);
    if (!isAnimated) {
        node().SetActive(false);
        return;
    }
    PlayLeafExplosion();
    // Stops the wait of an earlier opening. A new source is needed, since a cancelled one would
    // end the next wait at once.
    _lifetime.Cancel();
    _lifetime = task::CancellationTokenSource();
    (void)DeactivateAfter(static_cast<int>(leafLifetime() * 1000), _lifetime.Token());
}

// Ends with the blocker: the token is cancelled when it goes.
task::Task<void> CellBlocker::DeactivateAfter(int milliseconds, task::CancellationToken token) {
    try {
        co_await task::Delay(milliseconds, token);
    } catch (const task::OperationCanceledException&) {
        // A cancel comes from OnDestroy or from a newer opening, so nothing of the blocker is
        // touched here.
        co_return;
    }
    node().SetActive(false);
}

void CellBlocker::PlayLeafExplosion() {
    if (!_leafExplosion) return;
    // The particle system is shared, so it is moved here first; otherwise the leaves would burst
    // over the cell that used it last.
    _leafExplosion->node().setPosition(node().position());
    _leafExplosion->Emit(LeafRandom().Range(_LEAF_BURST_MIN, _LEAF_BURST_MAX + 1));
}

float CellBlocker::leafLifetime() const { return _leafExplosion ? _leafExplosion->main.startLifetime.max : 0; }

void CellBlocker::SwitchLvlBlocker(bool isBlocked, bool isAnimated) {
    // The lock hides the leaves through their node, not through the enabled flag that SwitchToOpen
    // clears, so lifting it does not bring back leaves already opened.
    if (_rnd) _rnd->node().SetActive(!isBlocked);
    if (!_lvlBlockRnd) return;
    platform::scene::Node& overlay = _lvlBlockRnd->node();
    if (isBlocked) {
        if (!overlay.activeSelf()) {
            // An animated unlock shrinks the overlay to 0, so its scale is restored before it
            // shows again.
            overlay.setLocalScale({1, 1, 1});
            overlay.SetActive(true);
        }
        return;
    }
    if (!overlay.activeSelf()) return;
    if (!isAnimated) {
        overlay.SetActive(false);
        return;
    }
    platform::scene::Node* target = &overlay;
    platform::tween::DOScale(target, 0.0f, 0.3f)
        .SetEase(platform::tween::Ease::InBack)
        .SetLink(target)
        .OnComplete([target] { target->SetActive(false); });
}

void CellBlocker::SetSectorBorderExpansion(const MergeField::HexCell& cell) {
    if (cell.lvlBlock() == 0 || !cell.isLvlBlockedReactive()) return;
    for (int slot = 0; slot < 6; ++slot) {
        const MergeField::HexCell* neighbor = cell[static_cast<MergeField::HexDirection>(slot)];
        // A side is drawn where the sector ends: for a cell of level 5, neighbours of levels 5, 5,
        // 0, 7, none, 5 give 0, 0, 1, 1, 1, 0.
        _hexSectorsSwitchBuffer[slot] = !neighbor || neighbor->lvlBlock() != cell.lvlBlock() ? 1 : 0;
    }
    // Copied at once, since the next blocker overwrites the shared buffer.
    _sides = _hexSectorsSwitchBuffer;
    ApplySides();
}

// The overlay carries the flags as its two vectors; each side of the outline is drawn exactly when its flag is set.
void CellBlocker::ApplySides() {
    if (_lvlBlockRnd) {
        static const char* kComponents[] = {".x", ".y", ".z"};
        for (int i = 0; i < 3; ++i) {
            // Slots 0 to 2 fill x, y, z of the first vector and 3 to 5 the second, so 0, 0, 1, 1,
            // 1, 0 becomes (0, 0, 1) and (1, 1, 0).
            _lvlBlockRnd->SetMaterialParam(std::string(kSectorExpand13) + kComponents[i], static_cast<float>(_sides[i]));
            _lvlBlockRnd->SetMaterialParam(std::string(kSectorExpand46) + kComponents[i], static_cast<float>(_sides[i + 3]));
        }
    }
    for (size_t i = 0; i < _edges.size(); ++i)
        if (_edges[i]) _edges[i]->setEnabled(_sides[i] != 0);
}

} // namespace Orchardy::Scripts::MergeScreen
