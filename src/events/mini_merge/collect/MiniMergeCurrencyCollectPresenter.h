#pragma once
#include "platform/core/Random.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {
class MiniMergeAssetResolver;
class MiniMergeCell;
class MiniMergeFieldService;
} // namespace Orchardy::Scripts::MiniMerge
namespace Orchardy::Scripts::MergeField {
class IMergeFieldAnimationConfig;
class MergeFieldConfig;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::Core::Audio {
class ISoundService;
}
namespace Orchardy::Scripts::UI {
class ICollectablesAnimationConfig;
class ICurrencyView;
template <typename T>
class CollectCurrencyAnimator;
} // namespace Orchardy::Scripts::UI
namespace platform::scene {
class Node;
}
namespace platform::ui {
class Image;
}
namespace platform::view {
class Camera;
}
namespace platform::render {
struct Sprite;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeCurrencyCollector;
class MiniMergeCurrencyPayout;
class MiniMergeOverlayResBar;
class MiniMergeSharedData;

// Pays every consumable the board collects: the promised balance rises at
// once, the shown one piece by piece as the collected pieces land on the
// board's resource bar (at once when there is none to fly to). Tearing the
// board down mid-flight settles every flight, so nothing shown is lost.
class MiniMergeCurrencyCollectPresenter final : public di::IInitializable, public di::IDisposable {
public:
    // What the pieces fly through; without a bar, a camera or a parent
    // every payout settles at once.
    struct Flights {
        platform::scene::Ref<MiniMergeOverlayResBar> resBar;
        // Turns board cells into HUD points: the HUD lays out in screen points.
        platform::scene::Ref<platform::view::Camera> camera;
        // The HUD node the pieces fly under, drawn above the board.
        platform::scene::Ref<platform::scene::Node> parent;
        std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeAssetResolver> assetResolver;
        std::shared_ptr<MergeField::IMergeFieldAnimationConfig> animationConfig;
        std::shared_ptr<Core::Audio::ISoundService> soundService;
        // The main board's chains: a coin piece looks like the main board's first coin.
        // Absent: the pieces look like the event's own items.
        std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig;
        // The shared consumables sheet, for the first item of the collected item's chain.
        std::function<const MiniMergeSharedData*()> sharedData;
    };

    static constexpr const char* kFlightRootName = "MiniMergeCurrencyFlight";
    // Pieces let go at the teardown finish their last frames before their root goes.
    static constexpr double FLIGHT_ROOT_TEARDOWN_DELAY = 0.25;

    MiniMergeCurrencyCollectPresenter(std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> fieldService,
                                      std::shared_ptr<MiniMergeCurrencyCollector> collector, Flights flights = {});
    ~MiniMergeCurrencyCollectPresenter() override;

    void Initialize() override;
    void Dispose() override;

    size_t flightsInProgress() const;
    // The main board's level-1 item of the currency's chain, else the level-1
    // item of the collected item's shared chain, else the collected item's own
    // picture; none when nothing has one.
    std::shared_ptr<const platform::render::Sprite> PieceSprite(const std::string& currencyName, const std::string& itemId) const;
    platform::scene::Node* flightRoot() const { return _flightRoot.get(); }

private:
    void HandleCollected(const Orchardy::Scripts::MiniMerge::MiniMergeCell* cell, const std::string& itemId);
    UI::ICurrencyView* TargetFor(const std::string& currencyName) const;
    static task::Task<void> Fly(UI::CollectCurrencyAnimator<platform::ui::Image>* animator, platform::scene::Ref<MiniMergeOverlayResBar> resBar,
                                std::shared_ptr<MiniMergeCurrencyPayout> payout, UI::ICurrencyView* target, platform::Vector3 from,
                                std::shared_ptr<const platform::render::Sprite> sprite, task::CancellationToken ct);
    static task::Task<void> DestroyLater(platform::scene::Ref<platform::scene::Node> root);

    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> _fieldService;
    std::shared_ptr<MiniMergeCurrencyCollector> _collector;
    Flights _flights;
    rx::CompositeDisposable _subscriptions;
    std::optional<task::CancellationTokenSource> _flightCts;
    std::vector<std::shared_ptr<MiniMergeCurrencyPayout>> _inFlightPayouts;
    platform::scene::Ref<platform::scene::Node> _flightRoot;
    std::unique_ptr<UI::ICollectablesAnimationConfig> _collectablesConfig;
    platform::Random _random{0x4D4D4355ULL};
    std::unique_ptr<UI::CollectCurrencyAnimator<platform::ui::Image>> _currencyAnimator;
    bool _disposed = false;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
