/*
 * Declares the view that shows a racer's name and avatar from one player record. Template paths
 * and styles are kept from construction, the scene references are filled in Awake, and Setup
 * applies a record to them. The services must therefore be handed over before Setup, or the avatar
 * is left out.
 */
#pragma once
#include "events/starlight_cup/StarlightCupRoundData.h"

#include "ui/views/InnerView.h"

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui
namespace rx {
class IDisposable;
}
namespace Orchardy::Scripts::Data::Sprites {
class ISpriteService;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProfileService;
}

namespace Orchardy::Scripts::Events::StarlightCup {

// A racer's name and avatar beside its lane; the player's own is styled apart.
//
// Template settings: "avatarImage", "backgroundImage", "playerName" (paths);
// "playerNameFont", "nameFont" (font families), "playerNameColor", "nameColor",
// "playerBackgroundColor".
class StarlightCupPlayerView final : public Core::InnerView<SpecialEvents::StarlightCup::Data::StarlightCupPlayerData> {
public:
    using PlayerData = SpecialEvents::StarlightCup::Data::StarlightCupPlayerData;

    explicit StarlightCupPlayerView(platform::scene::ComponentSettings& settings);

    using InnerView::Construct;
    void Construct(di::Resolver& resolver) override;
    // Takes the services directly; the resolver overload ends by calling this one.
    void Construct(std::shared_ptr<Progress::IPlayerProfileService> playerProfileService,
                   std::shared_ptr<Data::Sprites::ISpriteService> sprites);

    void Setup(const PlayerData& data) override;

    // Null when the template has no text at the configured path; the same holds for the avatar
    // image.
    platform::ui::Text* playerName() const { return _playerName.get(); }
    platform::ui::Image* avatarImage() const { return _avatarImage.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Replaces the current picture; an id the profile does not list leaves the frame empty and is
    // reported.
    void ShowAvatar(const std::string& avatarId);
    void ReleaseAvatar();

    std::string _avatarImagePath, _backgroundImagePath, _playerNamePath;
    std::string _playerNameMaterial, _nameMaterial;
    platform::Color _playerNameColor, _nameColor, _playerBackgroundColor;
    platform::scene::Ref<platform::ui::Image> _avatarImage, _backgroundImage;
    platform::scene::Ref<platform::ui::Text> _playerName;
    std::shared_ptr<Progress::IPlayerProfileService> _playerProfileService;
    std::shared_ptr<Data::Sprites::ISpriteService> _sprites;
    // Handle of the sprite now loaded into the avatar image, null when there is none. At most one
    // is held at a time.
    std::shared_ptr<rx::IDisposable> _avatarSprite;
};

} // namespace Orchardy::Scripts::Events::StarlightCup
