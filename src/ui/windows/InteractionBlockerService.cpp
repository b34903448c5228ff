/*
 * Holds input off while a window animates and restores it afterwards. Callers' requests go through
 * SetInputGroupState, which remembers the wanted state per group and passes it on unless a hold is
 * active. Each change of the window map leads to OnWindowChange, which scans the map and calls
 * Hold or Release. The cached states are what callers want; the interaction service has what
 * applies now, and the two may differ during a hold.
 */
#include "ui/windows/InteractionBlockerService.h"

#include "core/input/IInteractionService.h"
#include "ui/windows/IWindowService.h"
#include "ui/windows/WindowService.h"

#include "platform/di/Resolver.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::Core::Input {

namespace {

const char* StateName(EWindowState state) {
    switch (state) {
    case EWindowState::None: return "None";
    case EWindowState::Opening: return "Opening";
    case EWindowState::Opened: return "Opened";
    case EWindowState::Closing: return "Closing";
    case EWindowState::Closed: return "Closed";
    }
    // Reached only by a value outside the enum, as from a cast.
    return "Unknown";
}

// A cleared window map has no window to name.
constexpr const char* kWindowsClearedLabel = "InteractionBlocker.WindowChange[All:Cleared]";

} // namespace

std::shared_ptr<InteractionBlockerService> InteractionBlockerService::Create(di::Resolver& resolver) {
    return std::make_shared<InteractionBlockerService>(resolver.Resolve<IInteractionService>(),
                                                       resolver.Resolve<IWindowService>());
}

InteractionBlockerService::InteractionBlockerService(std::shared_ptr<IInteractionService> interactionService,
                                                     std::shared_ptr<IWindowService> windowService)
    : _interactionService(std::move(interactionService)), _windowService(std::move(windowService)) {
    if (!_interactionService) throw std::invalid_argument("InteractionBlockerService needs the interaction service");
    if (!_windowService) throw std::invalid_argument("InteractionBlockerService needs the window service");
    // The callbacks below capture a bare this, so the subscriptions must not outlive the service.
    // The event's key and value only feed the label; whether input is held depends on the whole
    // map.
    const auto& windows = _windowService->openWindowsRx();
    windows.ObserveAdd()
        .Subscribe([this](const auto& e) { OnWindowChange(WindowChangeLabel(e.key, e.value)); })
        .AddTo(_windowSubscriptions);
    windows.ObserveReplace()
        .Subscribe([this](const auto& e) { OnWindowChange(WindowChangeLabel(e.key, e.newValue)); })
        .AddTo(_windowSubscriptions);
    windows.ObserveRemove()
        .Subscribe([this](const auto& e) { OnWindowChange(WindowChangeLabel(e.key, e.value)); })
        .AddTo(_windowSubscriptions);
    // Clearing every window at once must not leave input held off.
    windows.ObserveReset().Subscribe([this](const auto&) { OnWindowChange(kWindowsClearedLabel); }).AddTo(_windowSubscriptions);
}

void InteractionBlockerService::SetInputGroupState(EInputGroup group, EInputGroupState state, std::string source) {
    InputGroupStateCache& cached = group == EInputGroup::Ui ? _cachedUiState : _cachedNonUiState;
    // The request is cached even during a hold, so Release can apply it later. Sources chain
    // newest first: "intro" after "shop" reads "intro -> shop", followed by whatever came earlier.
    cached = {state, source + " -> " + cached.source};
    if (_isBlockedByWindowAnimation) return;
    _interactionService->SetInputGroupState(group, state, std::move(source));
}

std::string InteractionBlockerService::WindowChangeLabel(std::type_index windowType, EWindowState state) {
    return fmt::format("InteractionBlocker.WindowChange[{}:{}]", WindowService::ToName(windowType), StateName(state));
}

// One animating window is enough: with one Opened and one Closing the result is true. An empty map
// gives false, so clearing the windows leads to Release.
bool InteractionBlockerService::AnyWindowAnimating() const {
    for (const auto& [type, state] : _windowService->openWindowsRx())
        if (EWindowStateExtensions::IsAnimating(state)) return true;
    return false;
}

void InteractionBlockerService::OnWindowChange(std::string label) {
    if (AnyWindowAnimating()) {
        Hold(label);
    } else {
        Release(label);
    }
}

// Runs again for every change while something animates. The cached states stay untouched, since
// they are what Release restores; only their source trail grows. A group that callers already want
// disabled gets no further call.
void InteractionBlockerService::Hold(const std::string& label) {
    _isBlockedByWindowAnimation = true;
    _cachedUiState.source = label + " -> " + _cachedUiState.source;
    _cachedNonUiState.source = label + " -> " + _cachedNonUiState.source;
    if (_cachedUiState.state == EInputGroupState::Enabled)
        _interactionService->SetInputGroupState(EInputGroup::Ui, EInputGroupState::Disabled, label);
    if (_cachedNonUiState.state == EInputGroupState::Enabled)
        _interactionService->SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, label);
}

void InteractionBlockerService::Release(const std::string& label) {
    _isBlockedByWindowAnimation = false;
    // Comparing with the actual state avoids needless calls. If Ui was Enabled, Hold disabled it
    // and the cache still says Enabled, so Enabled is sent here. If a caller asked for Disabled
    // meanwhile, both sides agree and nothing is sent.
    if (_cachedUiState.state != _interactionService->uiState()) {
        _interactionService->SetInputGroupState(EInputGroup::Ui, _cachedUiState.state,
                                                label + " -> APPLY_CACHED -> " + _cachedUiState.source);
        // The trail has just been handed over with the call, so the next one starts afresh; the
        // cached state itself stays.
        _cachedUiState.source.clear();
    }
    if (_cachedNonUiState.state != _interactionService->nonUiState()) {
        _interactionService->SetInputGroupState(EInputGroup::NonUi, _cachedNonUiState.state,
                                                label + " -> APPLY_CACHED -> " + _cachedNonUiState.source);
        _cachedNonUiState.source.clear();
    }
}

} // namespace Orchardy::Scripts::Core::Input
