/*
 * Draws one racer's name, background and avatar, restyling them when the racer is the real player.
 * Awake finds the images and text by the paths read from the template, and Setup then fills
 * whichever of them exist. The avatar comes last: its id is checked against the profile's list
 * before the sprite service is asked to load it into the image. The handle from that load belongs
 * to the view, which disposes it before showing another avatar and when it is destroyed.
 */
#include "events/starlight_cup/views/StarlightCupPlayerView.h"

#include "data/sprites/ISpriteService.h"
#include "progress/profile/IPlayerProfileService.h"
#include "core/reporting/DebugExtension.h"

#include "platform/di/Resolver.h"
#include "platform/rx/IDisposable.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orchardy::Scripts::Events::StarlightCup {

using platform::scene::FindComponentAt;

StarlightCupPlayerView::StarlightCupPlayerView(platform::scene::ComponentSettings& settings)
    : _avatarImagePath(settings.GetString("avatarImage", "")),
      _backgroundImagePath(settings.GetString("backgroundImage", "")),
      _playerNamePath(settings.GetString("playerName", "")),
      _playerNameMaterial(settings.GetString("playerNameFont", "DejaVuSans-Bold")),
      _nameMaterial(settings.GetString("nameFont", "DejaVuSans")),
      _playerNameColor(settings.GetColor("playerNameColor", platform::Color::White())),
      _nameColor(settings.GetColor("nameColor", platform::Color::Black())),
      _playerBackgroundColor(settings.GetColor("playerBackgroundColor", platform::Color::White())) {}

void StarlightCupPlayerView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the profile (no resources folder); sprites (no assets folder or no content system).
    Construct(resolver.TryResolve<Progress::IPlayerProfileService>(), resolver.TryResolve<Data::Sprites::ISpriteService>());
}

// Either service may be null: without the profile no avatar is drawn, and without sprites the
// frame stays empty.
void StarlightCupPlayerView::Construct(std::shared_ptr<Progress::IPlayerProfileService> playerProfileService,
                                       std::shared_ptr<Data::Sprites::ISpriteService> sprites) {
    _playerProfileService = std::move(playerProfileService);
    _sprites = std::move(sprites);
}

void StarlightCupPlayerView::Awake() {
    InnerView::Awake();
    _avatarImage = FindComponentAt<platform::ui::Image>(node(), _avatarImagePath);
    _backgroundImage = FindComponentAt<platform::ui::Image>(node(), _backgroundImagePath);
    _playerName = FindComponentAt<platform::ui::Text>(node(), _playerNamePath);
}

void StarlightCupPlayerView::OnDestroy() {
    // The handle is given up before the base class tears down the view.
    ReleaseAvatar();
    InnerView::OnDestroy();
}

void StarlightCupPlayerView::Setup(const PlayerData& data) {
    InnerView::Setup(data);
    const bool isPlayer = data.isRealPlayer;
    if (auto* name = _playerName.get()) {
        name->setText(isPlayer ? "You" : data.playerName);
        name->setFamily(isPlayer ? _playerNameMaterial : _nameMaterial);
        name->setColor(isPlayer ? _playerNameColor : _nameColor);
    }
    // Other racers get plain white explicitly, so a view set up again for a different racer does
    // not keep the player's tint.
    if (auto* background = _backgroundImage.get()) background->setColor(isPlayer ? _playerBackgroundColor : platform::Color::White());
    std::string avatarId;
    if (isPlayer) {
        // The player's avatar is read from the profile, not from the round data. Without a profile
        // the id stays empty, and ShowAvatar returns before looking it up.
        if (_playerProfileService) avatarId = _playerProfileService->currentAvatarId();
    } else {
        avatarId = data.playerAvatarId;
    }
    ShowAvatar(avatarId);
}

void StarlightCupPlayerView::ShowAvatar(const std::string& avatarId) {
    ReleaseAvatar();
    auto* image = _avatarImage.get();
    if (!image) return;
    // Cleared first, so that each early return below leaves an empty frame and not the previous
    // racer's picture.
    image->setSprite(nullptr);
    if (!_playerProfileService) return;
    // Only listed ids are asked for: the profile throws for any other, and a
    // racer whose avatar left the list still races with an empty frame.
    const auto& avatars = _playerProfileService->avatars();
    const bool listed = std::any_of(avatars.begin(), avatars.end(), [&](const Progress::AvatarData& a) { return a.id == avatarId; });
    const auto* avatar = listed ? &_playerProfileService->GetAvatarById(avatarId) : nullptr;
    // Covers both an unlisted id and a listed avatar that has no config to take a sprite from.
    if (!avatar || !avatar->config) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[StarlightCup] avatar '{}' is not in the player profile: drawn without a picture", avatarId));
        return;
    }
    if (_sprites) _avatarSprite = _sprites->SetSpriteSingle(*image, avatar->config->sprite);
}

// Resetting the handle after disposing it makes a repeated call do nothing, as when OnDestroy
// follows a ShowAvatar that loaded no sprite.
void StarlightCupPlayerView::ReleaseAvatar() {
    if (_avatarSprite) _avatarSprite->Dispose();
    _avatarSprite.reset();
}

} // namespace Orchardy::Scripts::Events::StarlightCup
