/*
 * Shows one avatar on the nodes its template names and announces taps on it. The constructor reads
 * the paths, Awake resolves them to components and nodes, and Setup fills those in, so both Awake
 * and the injection of the sprite service must come before Setup. Nodes and components that were
 * not found are skipped where they are used. The handle for the loaded picture belongs to the
 * slot, which gives it up before loading another and on destruction.
 */
#include "progress/profile/windows/AvatarSlotView.h"

#include "data/sprites/ISpriteService.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/IDisposable.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::Progress {

AvatarSlotView::AvatarSlotView(platform::scene::ComponentSettings& settings)
    : _avatarImagePath(settings.GetString("avatarImage", "")),
      _frameImagePath(settings.GetString("frameImage", "")),
      _selectButtonPath(settings.GetString("selectButton", "")),
      _lockMarkPath(settings.GetString("lockMark", "")),
      _checkMarkPath(settings.GetString("checkMark", "")),
      _checkedFrame(settings.GetString("checkedFrame", "")),
      _uncheckedFrame(settings.GetString("uncheckedFrame", "")) {}

AvatarSlotView::~AvatarSlotView() = default;

void AvatarSlotView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: sprites (no assets folder or no content system).
    Construct(resolver.TryResolve<Data::Sprites::ISpriteService>());
}

void AvatarSlotView::Awake() {
    InnerView::Awake();
    _avatarImage = platform::scene::FindComponentAt<platform::ui::Image>(node(), _avatarImagePath);
    _frameImage = platform::scene::FindComponentAt<platform::ui::Image>(node(), _frameImagePath);
    _selectButton = _selectButtonPath.empty() ? node().GetComponent<platform::ui::Button>()
                                              : platform::scene::FindComponentAt<platform::ui::Button>(node(), _selectButtonPath);
    // An empty path means the template has no such mark; the pointer stays null and is tested
    // before each use.
    _lockMark = _lockMarkPath.empty() ? nullptr : node().Find(_lockMarkPath);
    _checkMark = _checkMarkPath.empty() ? nullptr : node().Find(_checkMarkPath);
}

void AvatarSlotView::OnDestroy() {
    ReleaseSprite();
    InnerView::OnDestroy();
}

void AvatarSlotView::Setup(const AvatarData& data) {
    InnerView::Setup(data);
    if (_lockMark) _lockMark->SetActive(data.isLocked);
    // The sprite name comes from the config, so an entry without one requests no picture, though
    // its padlock is still set.
    if (auto* image = _avatarImage.get(); image && data.config) {
        // The old handle is given up first, so a slot that is set up again does not hold two
        // pictures.
        ReleaseSprite();
        if (_sprites) _avatarSprite = _sprites->SetSpriteSingle(*image, data.config->sprite);
        else platform::Log::Error("[AvatarSlotView] {}: no sprite service to show '{}'", node().path(), data.id);
    }
    if (auto* button = _selectButton.get()) {
        // The callback captures a bare `this`, so the subscription must not outlive the slot; it
        // is handed to collector() for that reason.
        Core::ReactiveEx::OnClickThrottleRx(button->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                _onSelectRx.OnNext(this);
            })
            .AddTo(collector());
    }
}

std::string AvatarSlotView::avatarId() const { return _data && _data->config ? _data->config->id : std::string(); }

void AvatarSlotView::Check() {
    // The state is recorded even when the template has neither a check mark nor a frame, so
    // isChecked() does not depend on the visuals.
    _isChecked = true;
    if (_checkMark) _checkMark->SetActive(true);
    SetFrame(_checkedFrame);
}

void AvatarSlotView::Uncheck() {
    _isChecked = false;
    if (_checkMark) _checkMark->SetActive(false);
    SetFrame(_uncheckedFrame);
}

// An empty name means the template sets no frame for that state, and the present one stays. Frames
// come from the UI system's own sprites and not from _sprites, so they work without the injected
// service.
void AvatarSlotView::SetFrame(const std::string& sprite) {
    platform::ui::Image* frame = _frameImage.get();
    if (!frame || sprite.empty()) return;
    const auto* ui = platform::ui::UiSystem::Current();
    const auto* sprites = ui ? ui->sprites() : nullptr;
    if (const platform::render::Sprite* found = sprites ? sprites->FindSprite(sprite) : nullptr) frame->setSprite(found);
    else platform::Log::Error("[AvatarSlotView] no frame sprite '{}'", sprite);
}

void AvatarSlotView::ReleaseSprite() {
    if (_avatarSprite) _avatarSprite->Dispose();
    // Clearing the pointer makes a second call do nothing, which matters because both Setup and
    // OnDestroy come here.
    _avatarSprite.reset();
}

} // namespace Orchardy::Scripts::Progress
