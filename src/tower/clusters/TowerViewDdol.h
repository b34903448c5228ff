#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace platform::scene {
class SceneManager;
}

namespace Orchardy::Scripts::Tower {

class ClusterStyleView;

// The one object of the tower view that outlives the tower scene: every
// instantiated cluster style, by cluster id and style index, with the ones
// not on display parked under it, inactive, so the next visit reuses them.
class TowerViewDdol : public Core::InnerView<> {
public:
    static constexpr const char* kObjectName = "TowerInstances";

    // The holder among the loaded objects, or a new "TowerInstances" set up
    // to survive scene loads in the persistent scene.
    static TowerViewDdol* FindOrCreate(platform::scene::SceneManager& scenes);

    void Setup() override;

    bool TryGetClusterStyleView(const std::string& clusterId, int style, ClusterStyleView*& styleView, bool activate);
    // The cluster's entries by style index, null where empty.
    bool TryGetClusterStyleViews(const std::string& clusterId, std::vector<ClusterStyleView*>& styleViews) const;
    void AddClusterStyleView(const std::string& clusterId, int style, ClusterStyleView* styleView);
    void EvacuateClusterStyleView(ClusterStyleView* styleView);

private:
    // An entry whose object has been destroyed reads as empty.
    std::map<std::string, std::vector<platform::scene::Ref<ClusterStyleView>>> _clusters;
};

} // namespace Orchardy::Scripts::Tower
