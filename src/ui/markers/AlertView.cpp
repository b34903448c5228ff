/*
 * Drives a marker from alert states: a check looks up the state for a kind, asks it for its
 * current value, and Apply turns that value into visibility and an icon. Nothing here polls or
 * subscribes, so the marker changes only when a caller runs Check or CheckAny.
 */
#include "ui/markers/AlertView.h"

#include "ui/markers/IAlertService.h"
#include "ui/markers/IAlertState.h"

#include "data/sprites/ISpriteService.h"
#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/IDisposable.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"

namespace Orchardy::Scripts::Core::Alert {

AlertView::AlertView(platform::scene::ComponentSettings& settings)
    : _iconPath(settings.GetString("icon", "")), _contentPath(settings.GetString("content", "")) {}

void AlertView::Construct(di::Resolver& resolver) {
    ViewBehaviour::Construct(resolver);
    _alertService = resolver.Resolve<IAlertService>();
    // Optional here: sprites (no assets folder or no content system).
    _spriteService = resolver.TryResolve<Data::Sprites::ISpriteService>();
}

void AlertView::Construct(std::shared_ptr<IAlertService> alertService,
                          std::shared_ptr<Data::Sprites::ISpriteService> spriteService) {
    _alertService = std::move(alertService);
    _spriteService = std::move(spriteService);
}

void AlertView::Awake() { Init(); }

// Runs from Awake and from both checks, so a check made before Awake still finds its nodes.
// Content and IconImage that were already assigned are kept; the paths fill only the empty ones.
void AlertView::Init() {
    if (_isInit) return;
    // Set before the lookups, so a path that finds nothing is not searched again.
    _isInit = true;
    if (!_contentPath.empty() && !Content) Content = node().Find(_contentPath);
    if (!_iconPath.empty() && !IconImage) {
        if (platform::scene::Node* icon = node().Find(_iconPath)) IconImage = icon->GetComponent<platform::ui::Image>();
    }
}

EAlertStateType AlertView::Check(EAlertType type, const void* param) {
    Init();
    if (!Content) return EAlertStateType::None;
    // No service is treated like an unknown kind: it is reported and the marker is hidden.
    std::shared_ptr<IAlertState> state = _alertService ? _alertService->GetAlertByType(type) : nullptr;
    if (!state) {
        ReportMissing(type);
        return EAlertStateType::None;
    }
    const EAlertStateType value = state->GetAlertState(param);
    Apply(value);
    return value;
}

// Each answer is applied as it comes. With None from the first kind and New from the second,
// Content is hidden, then shown, and New is returned. An unknown kind is reported and skipped, and
// an empty list returns None without touching the marker.
EAlertStateType AlertView::CheckAny(const std::vector<EAlertType>& types) {
    Init();
    for (EAlertType type : types) {
        std::shared_ptr<IAlertState> state = _alertService ? _alertService->GetAlertByType(type) : nullptr;
        if (!state) {
            ReportMissing(type);
            continue;
        }
        const EAlertStateType value = state->GetAlertState(nullptr);
        Apply(value);
        if (value != EAlertStateType::None) return value;
    }
    return EAlertStateType::None;
}

void AlertView::Apply(EAlertStateType state) {
    if (Content) Content->SetActive(state != EAlertStateType::None);
    const char* sprite = nullptr;
    switch (state) {
    case EAlertStateType::None: return;  // the icon stays as it was
    case EAlertStateType::New: sprite = NewSpriteName; break;
    case EAlertStateType::Update: sprite = UpdateSpriteName; break;
    case EAlertStateType::Finish: sprite = SuccessSpriteName; break;
    case EAlertStateType::Warning: sprite = WarningSpriteName; break;
    }
    if (!IconImage || !_spriteService || !sprite) return;
    // The handle of the previous sprite request is disposed before a new one replaces it.
    if (_icon) _icon->Dispose();
    _icon = _spriteService->SetSpriteSingle(*IconImage, sprite);
}

void AlertView::ReportMissing(EAlertType type) {
    platform::Log::Error("Couldn't find {} in Alert Service", ToString(type));
    if (Content) Content->SetActive(false);
}

} // namespace Orchardy::Scripts::Core::Alert
