/*
 * Keeps instantiated cluster styles findable across scene loads, in one list per cluster id
 * indexed by style. Adding a view records it, evacuating parks its node inactive under this
 * object, and a later lookup can activate it again. Recording and parking are separate steps:
 * neither does the other's work.
 */
#include "tower/clusters/TowerViewDdol.h"

#include "tower/clusters/ClusterStyleView.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Tower {

TowerViewDdol* TowerViewDdol::FindOrCreate(platform::scene::SceneManager& scenes) {
    // Searching first keeps later calls on the same holder and its records.
    if (auto* found = scenes.FindFirstObjectOfType<TowerViewDdol>(true)) return found;
    platform::scene::Node* node = scenes.persistentScene().CreateNode(kObjectName);
    auto* holder = node->AddComponent<TowerViewDdol>();
    holder->Setup();
    return holder;
}

void TowerViewDdol::Setup() {
    InnerView<>::Setup();
    platform::scene::Scene* scene = node().scene();
    // Only a root node is marked to survive; one with a parent shares that parent's lifetime.
    if (scene && node().parent() == nullptr) scene->manager().DontDestroyOnLoad(&node());
}

// Activation does not reparent: a parked view stays under this object until the caller moves it.
bool TowerViewDdol::TryGetClusterStyleView(const std::string& clusterId, int style, ClusterStyleView*& styleView,
                                           bool activate) {
    styleView = nullptr;
    const auto it = _clusters.find(clusterId);
    if (it == _clusters.end() || style < 0 || style >= static_cast<int>(it->second.size())) return false;
    ClusterStyleView* found = it->second[style].get();
    // A view already waiting for destruction counts as absent, so it is not handed out again.
    if (!found || found->destroyPending()) return false;
    styleView = found;
    if (activate) found->node().SetActive(true);
    return true;
}

bool TowerViewDdol::TryGetClusterStyleViews(const std::string& clusterId,
                                            std::vector<ClusterStyleView*>& styleViews) const {
    styleViews.clear();
    const auto it = _clusters.find(clusterId);
    if (it == _clusters.end()) return false;
    for (const auto& ref : it->second) {
        ClusterStyleView* view = ref.get();
        // Pushes null rather than skipping, so a position in the result still equals the style
        // index.
        styleViews.push_back(view && !view->destroyPending() ? view : nullptr);
    }
    return true;
}

void TowerViewDdol::AddClusterStyleView(const std::string& clusterId, int style, ClusterStyleView* styleView) {
    if (!styleView || style < 0 || clusterId.empty()) {
        platform::Log::Error("Invalid parameters for AddClusterStyleView: {}",
                   fmt::format("clusterId='{0}', style={1}, styleView={2}", clusterId, style,
                               styleView ? styleView->node().name() : std::string("null")));
        return;
    }
    // Pads with empty entries up to the index: style 2 in a new list leaves 0 and 1 empty. An
    // existing entry is replaced.
    auto& list = _clusters[clusterId];
    while (static_cast<int>(list.size()) <= style) list.emplace_back();
    list[style] = styleView;
}

void TowerViewDdol::EvacuateClusterStyleView(ClusterStyleView* styleView) {
    if (!styleView) return;
    styleView->node().SetParent(&node(), false);
    styleView->node().SetActive(false);
}

} // namespace Orchardy::Scripts::Tower
