#pragma once
#include "cloud/account/ApplicationInfo.h"
#include "cloud/account/StoreListing.h"
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
}
namespace platform::device {
class IUrlOpener;
}
namespace Orchardy::Scripts::Core {
class AnimationBase;
}

namespace Orchardy::Scripts::MandatoryUpdate {

// The screen an outdated build stops at: a message and a button to the app's
// store page. It stays up; every tap opens the store again.
//
// Template settings (paths below the component's node): "updateButton"
// (Button), "appearAnimation" (optional, a node carrying an AnimationBase).
// The URL opener and the application info come from the view's container, or
// from Use() where the screen is placed without one.
class MandatoryUpdateView : public Core::InnerView<> {
public:
    static constexpr const char* _ANDROID_STORE_URL = Cloud::StoreListing::_STORE_URL;

    explicit MandatoryUpdateView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Use(std::shared_ptr<platform::device::IUrlOpener> urlOpener, Cloud::ApplicationInfo app);

    void Setup() override;
    void Show() override;
    task::Task<void> PlayAppearAsync();
    void HandleUpdateClicked();
    std::string StoreUrl() const;

    platform::ui::Button* updateButton() const { return _updateButton; }

protected:
    void Awake() override;

private:
    std::string _updateButtonPath, _appearAnimationPath;
    platform::ui::Button* _updateButton = nullptr;
    platform::scene::Ref<Core::AnimationBase> _appearAnimation;
    int _updateListener = -1;
    std::shared_ptr<platform::device::IUrlOpener> urlOpener_;
    Cloud::ApplicationInfo app_;
};

} // namespace Orchardy::Scripts::MandatoryUpdate
