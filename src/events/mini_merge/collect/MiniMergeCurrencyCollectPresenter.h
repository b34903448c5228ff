#pragma once
#include "platform/core/Random.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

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
}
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
    };

    static constexpr const char* kFlightRootName = "MiniMergeCurrencyFlight";

    MiniMergeCurrencyCollectPresenter(std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> fieldService,
                                      std::shared_ptr<MiniMergeCurrencyCollector> collector, Flights flights = {});
    ~MiniMergeCurrencyCollectPresenter() override;

    void Initialize() override;
    void Dispose() override;

    size_t flightsInProgress() const;
    platform::scene::Node* flightRoot() const { return _flightRoot.get(); }

private:
    void HandleCollected(const Orchardy::Scripts::MiniMerge::MiniMergeCell* cell, const std::string& itemId);
    UI::ICurrencyView* TargetFor(const std::string& currencyName) const;
    static task::Task<void> Fly(UI::CollectCurrencyAnimator<platform::ui::Image>* animator, platform::scene::Ref<MiniMergeOverlayResBar> resBar,
                                std::shared_ptr<MiniMergeCurrencyPayout> payout, UI::ICurrencyView* target, platform::Vector3 from,
                                const platform::render::Sprite* sprite, task::CancellationToken ct);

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
