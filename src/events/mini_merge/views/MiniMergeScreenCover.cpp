/*
 * Cover visits the scenes the manager lists and then the persistent one, and CoverIn disables the
 * canvases that qualify and records them. Uncover works from that record, so a canvas that was
 * already off when the cover came is left off.
 */
#include "events/mini_merge/views/MiniMergeScreenCover.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

void MiniMergeScreenCover::Cover(platform::scene::SceneManager& scenes, const platform::scene::Scene& board, int32_t belowSortingOrder) {
    // Any earlier cover is undone first, so a new board or sorting order is judged against the
    // restored screen.
    Uncover();
    for (size_t i = 0; i < scenes.sceneCount(); ++i)
        if (const platform::scene::Scene* scene = scenes.GetSceneAt(i); scene && scene != &board) CoverIn(*scene, belowSortingOrder);
    if (&scenes.persistentScene() != &board) CoverIn(scenes.persistentScene(), belowSortingOrder);
}

void MiniMergeScreenCover::CoverIn(const platform::scene::Scene& scene, int32_t belowSortingOrder) {
    for (platform::scene::Node* root : scene.GetRootNodes())
        for (platform::ui::Canvas* canvas : root->GetComponentsInChildren<platform::ui::Canvas>()) {
            // With belowSortingOrder 100, an enabled root canvas at 99 is switched off and one at
            // 100 stays. The enabled test also keeps a canvas from being recorded twice.
            if (!canvas->enabled() || !canvas->isRootCanvas() || canvas->sortingOrder() >= belowSortingOrder) continue;
            canvas->setEnabled(false);
            _covered.emplace_back(canvas);
        }
}

void MiniMergeScreenCover::Uncover() {
    for (const auto& covered : _covered)
        if (platform::ui::Canvas* canvas = covered.get(); canvas && !canvas->enabled()) canvas->setEnabled(true);
    _covered.clear();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
