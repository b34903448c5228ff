#pragma once
#include "ui/views/InnerView.h"

#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
}
namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class IItemProgressServiceFacade;
}

namespace Orchardy::Scripts::Progress {

class IPlayerProgressService;

// The collection book's entry on the tower screen. Hidden for good when the
// book is switched off remotely; below the minimum level it waits, once, for
// the level to get there, then shows and has its parent laid out again. Its
// marker is on while any category of the book has a reward to take.
//
// Template settings: "button" (path; empty: the own node's), "redDot" (node path).
class ProgressCollectionsButton : public Core::InnerView<> {
public:
    explicit ProgressCollectionsButton(platform::scene::ComponentSettings& settings);

    using Core::InnerView<>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<MergeField::IItemProgressServiceFacade> itemProgress,
                   std::shared_ptr<IPlayerProgressService> playerProgress,
                   std::shared_ptr<Data::IStaticDataService> staticData,
                   std::shared_ptr<Core::IRemoteConfigService> remoteConfig);

    using Core::InnerView<>::Setup;
    void Setup() override;

    platform::ui::Button* button() const { return _button.get(); }
    platform::scene::Node* redDot() const { return _redDot; }

protected:
    void Awake() override;

private:
    void ShowAndRelayout();

    std::string _buttonPath, _redDotPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Node* _redDot = nullptr;
    std::shared_ptr<MergeField::IItemProgressServiceFacade> _itemProgress;
    std::shared_ptr<IPlayerProgressService> _playerProgress;
    std::shared_ptr<Data::IStaticDataService> _staticData;
    std::shared_ptr<Core::IRemoteConfigService> _remoteConfig;
};

} // namespace Orchardy::Scripts::Progress
