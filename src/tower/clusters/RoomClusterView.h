#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Bounds.h"
#include "platform/math/Vector.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <memory>

namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Core::Scenes {
class ISceneService;
}

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Tower {

class ClusterStyleView;
class TowerClusterFxAnimator;
class TowerView;
class TowerViewDdol;
struct TowerClusterConfig;
struct TowerClusterStateData;

struct RoomClusterViewData {
    // The cluster's record inside the live tower state; the view writes to it.
    TowerClusterStateData* stateData = nullptr;
    TowerView* towerView = nullptr;

    bool operator==(const RoomClusterViewData&) const = default;
};

// One renovatable piece of a room, shown in one of its styles. Styles are
// content templates loaded on demand, only when already on the device, and
// kept in the tower's scene-persistent store, so each is instantiated at most
// once per run.
class RoomClusterView : public Core::InnerView<RoomClusterViewData> {
public:
    static constexpr float kStyleSwitchDuration = 1.0f;

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Data::IStaticDataService> staticData,
                   std::shared_ptr<Core::Scenes::ISceneService> sceneService);

    void Setup(const RoomClusterViewData& data) override;

    bool isInteractable() const;
    int32_t currentStyle() const;
    bool isSingleStyle() const;
    // False for a cluster id without configuration.
    bool isStyleUpgrade() const;
    ClusterStyleView* currentStyleView() const { return _styleView; }
    int32_t tempStyle() const { return _tempStyle; }

    void SetStyleFromData();
    // Previews a style; the record is not changed. A style that fails to load
    // leaves the previous look.
    void TryNewStyle(int newStyle);
    // Plays the after-renovation particles over the shown style, then commits
    // when asked to. With nothing shown there is nothing to play over: it commits at once.
    task::Task<void> SubmitStyle(bool commitState);
    void CommitStyle();
    // Takes the shown style away (the caller parks it) and marks the record cleaned up.
    bool CleanupCluster(ClusterStyleView*& cleanedView);

    void PlayHoldFx(platform::Vector2 worldPosition);
    void CancelHoldFx();

    void PreloadStyles();
    bool PreloadStyle(int styleIndex);

    bool TryGetCurrentStyleBounds(platform::Bounds& bounds) const;
    // The content address of a style's template ("tower/styles/Room_1/window_2"); empty when the cluster has none.
    std::string StyleAddress(int styleIndex) const;
    bool TryGetCombinedStylesBounds(platform::Bounds& bounds) const;

private:
    const TowerClusterConfig* FindConfig() const;
    ClusterStyleView* LoadStyle(int styleIndex);
    TowerViewDdol* store() const;
    void ReleaseClusterStyle(ClusterStyleView* view) const;

    std::shared_ptr<Data::IStaticDataService> _staticData;
    std::shared_ptr<Core::Scenes::ISceneService> _sceneService;
    // Null for a view constructed from its services alone.
    std::shared_ptr<rx::MessageBroker> _broker;
    TowerClusterFxAnimator* _animator = nullptr;
    ClusterStyleView* _styleView = nullptr;
    int32_t _tempStyle = 0;
};

} // namespace Orchardy::Scripts::Tower
