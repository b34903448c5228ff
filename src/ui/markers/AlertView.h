#pragma once
#include "ui/markers/EAlertStateType.h"
#include "ui/markers/EAlertType.h"
#include "ui/views/ViewBehaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Image;
}
namespace rx {
class IDisposable;
}
namespace Orchardy::Scripts::Data::Sprites {
class ISpriteService;
}

namespace Orchardy::Scripts::Core::Alert {

class IAlertService;

// A "new" or "update" marker over a button: shows `Content` while the
// checked alert says anything, with the icon of what it says. In a template:
// "icon" and "content" name the image and the shown object below the marker.
class AlertView : public ViewBehaviour {
public:
    static constexpr const char* NewSpriteName = "icon_notification_new";
    static constexpr const char* UpdateSpriteName = "icon_notification_update";
    static constexpr const char* SuccessSpriteName = "icon_notification_update";
    static constexpr const char* WarningSpriteName = "icon_notification_update";

    AlertView() = default;
    explicit AlertView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IAlertService> alertService,
                   std::shared_ptr<Data::Sprites::ISpriteService> spriteService);

    EAlertStateType Check(EAlertType type, const void* param = nullptr);
    // The first kind that says anything decides; later kinds are not asked.
    EAlertStateType CheckAny(const std::vector<EAlertType>& types);

    platform::ui::Image* IconImage = nullptr;
    platform::scene::Node* Content = nullptr;

protected:
    void Awake() override;

private:
    void Init();
    void Apply(EAlertStateType state);
    void ReportMissing(EAlertType type);

    std::string _iconPath;
    std::string _contentPath;
    std::shared_ptr<IAlertService> _alertService;
    std::shared_ptr<Data::Sprites::ISpriteService> _spriteService;
    std::shared_ptr<rx::IDisposable> _icon;
    bool _isInit = false;
};

} // namespace Orchardy::Scripts::Core::Alert
