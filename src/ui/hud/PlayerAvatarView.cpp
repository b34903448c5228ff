/*
 * Shows the chosen avatar's picture, sets up the experience view beside it and opens the profile
 * window on a tap. Construct stores two optional services, Awake finds the controls, and Setup
 * subscribes to the avatar id. An id goes to ShowAvatar, which looks up the sprite name and keeps
 * a disposable handle for the picture. That handle is released before the next picture is set and
 * when the view is destroyed.
 */
#include "ui/hud/PlayerAvatarView.h"

#include "ui/hud/XpView.h"

#include "data/sprites/ISpriteService.h"
#include "progress/profile/IPlayerProfileService.h"
#include "progress/profile/PlayerProfileWindowData.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/IDisposable.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

namespace Orchardy::Scripts::UI {

namespace {

// An empty path, a missing node and a node without the component all give null and the same logged
// error, so callers must check the pointer.
template <class T>
T* ComponentAt(platform::scene::Node& root, const std::string& path, const char* what) {
    platform::scene::Node* found = path.empty() ? nullptr : root.Find(path);
    T* component = found ? found->GetComponent<T>() : nullptr;
    if (!component) platform::Log::Error("[PlayerAvatarView] {}: no {} at \"{}\"", root.path(), what, path);
    return component;
}

} // namespace

PlayerAvatarView::PlayerAvatarView(platform::scene::ComponentSettings& settings)
    : _avatarImagePath(settings.GetString("avatarImage", "")),
      _buttonPath(settings.GetString("button", "")),
      _xpViewPath(settings.GetString("xpView", "")) {}

PlayerAvatarView::~PlayerAvatarView() = default;

void PlayerAvatarView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the profile (no resources folder); sprites (no assets folder or no content system).
    Construct(resolver.TryResolve<Progress::IPlayerProfileService>(),
              resolver.TryResolve<Data::Sprites::ISpriteService>());
}

void PlayerAvatarView::Construct(std::shared_ptr<Progress::IPlayerProfileService> profile,
                                 std::shared_ptr<Data::Sprites::ISpriteService> sprites) {
    _profile = std::move(profile);
    _sprites = std::move(sprites);
}

void PlayerAvatarView::Awake() {
    _avatarImage = ComponentAt<platform::ui::Image>(node(), _avatarImagePath, "avatar image");
    _button = ComponentAt<platform::ui::Button>(node(), _buttonPath, "button");
    _xpView = ComponentAt<XpView>(node(), _xpViewPath, "XpView");
}

void PlayerAvatarView::OnDestroy() {
    ReleaseAvatarSprite();
    InnerView::OnDestroy();
}

ICurrencyView* PlayerAvatarView::xpView() const { return _xpView; }

void PlayerAvatarView::Setup() {
    InnerView::Setup();
    if (_xpView) _xpView->Setup();
    if (_profile) {
        // ShowAvatar dereferences _profile unchecked, which holds because it is subscribed only
        // here, under the null test.
        _profile->currentAvatarIdRx().Subscribe([this](const std::string& id) { ShowAvatar(id); }).AddTo(collector());
    } else if (!_isMissingProfileLogged) {
        // Until the profile subsystem is in the game this is every boot's normal case, not a fault.
        _isMissingProfileLogged = true;
        platform::Log::Debug("[PlayerAvatarView] {}: no player profile bound; the avatar stays as it is", node().path());
    }
    if (!_button) return;
    Core::ReactiveEx::OnClickThrottleRx(_button->OnClickAsObservable())
        .Subscribe([this](const rx::Unit&) {
            // Played before the checks, so a tap is heard even when no window can open.
            PlaySound("ClickClip");
            // The profile window belongs to the profile: without one there is nothing to show.
            if (!_profile || !windowService()) return;
            Core::DebugExtension::ForgetWithReport(
                windowService()->OpenFor(Progress::PlayerProfileWindowData{}, "unknown"));
        })
        .AddTo(collector());
}

void PlayerAvatarView::ShowAvatar(const std::string& avatarId) {
    if (!_avatarImage) return;
    std::string sprite;
    // A standard exception from the lookup and an entry without a config end in the same report,
    // and the picture already shown stays.
    try {
        const auto& config = _profile->GetAvatarById(avatarId).config;
        if (!config) throw std::out_of_range("it is not in the profile config");
        // Copied out because config is scoped to the try block.
        sprite = config->sprite;
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[PlayerAvatarView] No avatar '{}' to show: {}", avatarId, e.what()));
        return;
    }
    if (!_sprites) {
        platform::Log::Error("[PlayerAvatarView] {}: no sprite service bound to show avatar '{}'", node().path(),
                             avatarId);
        return;
    }
    // Comes after the early returns, so an id that can't be shown doesn't take the current picture
    // down. It must precede the assignment, which would otherwise overwrite the old handle before
    // Dispose is called on it.
    ReleaseAvatarSprite();
    _avatarSprite = _sprites->SetSpriteSingle(*_avatarImage, sprite);
}

void PlayerAvatarView::ReleaseAvatarSprite() {
    if (_avatarSprite) _avatarSprite->Dispose();
    // Clearing the handle makes a repeated call do nothing instead of disposing the same picture
    // twice.
    _avatarSprite.reset();
}

} // namespace Orchardy::Scripts::UI
