#pragma once
#include "ui/views/InnerView.h"

#include <memory>
#include <string>

namespace di {
class Resolver;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
}
namespace rx {
class IDisposable;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProfileService;
}
namespace Orchardy::Scripts::Data::Sprites {
class ISpriteService;
}

namespace Orchardy::Scripts::UI {

class ICurrencyView;
class XpView;

// The player's avatar on the top panel, with the level badge and experience
// bar beside it. The picture follows the avatar chosen in the profile; a tap
// opens the profile window.
//
// Template settings (paths below the view): "avatarImage" (Image), "button",
// "xpView" (XpView).
class PlayerAvatarView final : public Core::InnerView<> {
public:
    explicit PlayerAvatarView(platform::scene::ComponentSettings& settings);
    ~PlayerAvatarView() override;

    void Construct(di::Resolver& resolver) override;
    // Either may be null: without a profile the picture stays as it is;
    // without sprites a chosen avatar is logged and not shown.
    void Construct(std::shared_ptr<Progress::IPlayerProfileService> profile,
                   std::shared_ptr<Data::Sprites::ISpriteService> sprites);

    using InnerView::Setup;
    // Sets up the experience view too.
    void Setup() override;

    ICurrencyView* xpView() const;
    XpView* experienceView() const { return _xpView; }
    platform::ui::Image* avatarImage() const { return _avatarImage; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowAvatar(const std::string& avatarId);
    void ReleaseAvatarSprite();

    std::string _avatarImagePath, _buttonPath, _xpViewPath;
    platform::ui::Image* _avatarImage = nullptr;
    platform::ui::Button* _button = nullptr;
    XpView* _xpView = nullptr;
    std::shared_ptr<Progress::IPlayerProfileService> _profile;
    bool _isMissingProfileLogged = false;
    std::shared_ptr<Data::Sprites::ISpriteService> _sprites;
    // Gives the shown picture's content back when another replaces it.
    std::shared_ptr<rx::IDisposable> _avatarSprite;
};

} // namespace Orchardy::Scripts::UI
