/*
 * Turns conflicts into one window on screen and carries the player's pick to the resolver. A
 * conflict sets `_pending`; TryShow opens the window once focus, canvas and flags allow it, and is
 * tried again on each focus gain and scene load. `_shown` keeps a second window from opening, and
 * `_settled` ends the cycle once this device's copy was kept. The pick comes back through the
 * window's `onChoose` into ChooseAsync, which closes the window, reopens it or restarts the app.
 */
#include "cloud/account/CloudConflictPresenter.h"

#include "cloud/account/CloudConflictWindowData.h"
#include "cloud/save/CloudSaveState.h"
#include "cloud/save/SaveChoiceResolver.h"
#include "core/reporting/AppRelauncher.h"

#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/scene/SceneManager.h"

namespace Orchardy::Scripts::CloudSave {

CloudConflictPresenter::CloudConflictPresenter(rx::Observable<Core::ESaveLoadReason> onConflict,
                                               std::shared_ptr<Core::IWindowService> windows, platform::FrameLoop& loop,
                                               platform::scene::SceneManager& scenes,
                                               std::shared_ptr<Cloud::CloudSaveState> state,
                                               std::shared_ptr<Cloud::SaveChoiceResolver> resolver)
    : onConflict_(std::move(onConflict)), windows_(std::move(windows)), loop_(loop), scenes_(scenes),
      state_(std::move(state)), resolver_(std::move(resolver)), _windowType(Core::WindowKey<CloudConflictWindowData>()) {}

// Lowers the flag that a suspended ChooseAsync checks after its await, so that it returns without
// touching the members of a destroyed presenter.
CloudConflictPresenter::~CloudConflictPresenter() {
    *alive_ = false;
    Dispose();
}

void CloudConflictPresenter::Initialize() {
    conflictSubscription_ = onConflict_.Subscribe([this](const Core::ESaveLoadReason& reason) { HandleConflict(reason); });
    sceneLoaded_ = scenes_.OnSceneLoaded([this](platform::scene::Scene&, platform::scene::LoadSceneMode) { HandleSceneLoaded(); });
    focus_ = loop_.OnFocus([this](bool hasFocus) {
        if (hasFocus) HandleFocusGained();
    });
    // Copied so that the filter holds the value and not `this`; other windows' closes stop at the
    // filter.
    const std::type_index conflictWindow = _windowType;
    windows_->onWindowCloseRx()
        .Where([conflictWindow](const std::type_index& type) { return type == conflictWindow; })
        .Subscribe([this](const std::type_index&) { HandleWindowGone(); })
        .AddTo(_collector);
    // The boot found two copies and left the pick to the player.
    if (ChoicePending()) {
        _pending = true;
        if (loop_.hasFocus()) TryShow();
    }
}

// The destructor calls this as well, so it has to bear running twice.
void CloudConflictPresenter::Dispose() {
    conflictSubscription_.Dispose();
    sceneLoaded_.Reset();
    focus_.Reset();
    _collector.Dispose();
}

void CloudConflictPresenter::HandleConflict(Core::ESaveLoadReason reason) {
    // The process is ending anyway; the next start downloads the newer copy.
    if (reason == Core::ESaveLoadReason::AppQuit) return;
    _pending = true;
    // Without focus only `_pending` is kept; HandleFocusGained shows the window later.
    if (loop_.hasFocus()) TryShow();
}

void CloudConflictPresenter::HandleFocusGained() { TryShow(); }

void CloudConflictPresenter::HandleSceneLoaded() { TryShow(); }

// A plain close only marks the conflict as pending again, so the window returns with the next
// focus gain, scene load or conflict. A close asked for by ChooseAsync has `_reopen` set and tries
// to show it right away.
void CloudConflictPresenter::HandleWindowGone() {
    _shown = false;
    if (_settled) return;
    _pending = true;
    if (!_reopen) return;
    _reopen = false;
    TryShow();
}

void CloudConflictPresenter::TryShow() {
    if (!_pending || _shown || _settled || !windows_->windowCanvas()) return;
    // Both flags change before the window is opened, so another TryShow in the meantime stops at
    // the check above. When that check fails for lack of a canvas, `_pending` stays set for the
    // next try.
    _pending = false;
    _shown = true;
    CloudConflictWindowData data;
    // With no choice pending, `copies` stays empty and the window shows its restart panel instead.
    if (ChoicePending()) {
        const Cloud::SaveChoice& choice = *state_->pendingChoice;
        data.copies = CloudConflictWindowData::Copies{choice.device, choice.cloud};
        data.onChoose = [this, alive = std::weak_ptr<bool>(alive_)](Cloud::ESaveCopy copy) {
            if (alive.lock()) HandleChoice(copy);
        };
    }
    Core::DebugExtension::ForgetWithReport(windows_->OpenFor(std::move(data), "auto"));
}

bool CloudConflictPresenter::ChoicePending() const { return resolver_ && state_ && state_->pendingChoice.has_value(); }

void CloudConflictPresenter::HandleChoice(Cloud::ESaveCopy copy) {
    if (_choosing || !ChoicePending()) return;
    _choosing = true;
    Core::DebugExtension::ForgetWithReport(ChooseAsync(copy));
}

task::Task<void> CloudConflictPresenter::ChooseAsync(Cloud::ESaveCopy copy) {
    // Held in the coroutine itself, because the presenter may be gone when the await returns:
    // `alive` can still be read then, and the resolver lives until its work is done.
    const std::shared_ptr<bool> alive = alive_;
    const std::shared_ptr<Cloud::SaveChoiceResolver> resolver = resolver_;
    const bool settled = co_await resolver->ResolveAsync(copy, "player", nullptr, task::CancellationToken());
    if (!*alive) co_return;
    _choosing = false;
    if (!settled) {
        // Not sent, or the cloud changed meanwhile: the window comes back with what is pending now.
        _reopen = true;
        // On true, HandleWindowGone is left to see `_reopen` and show the window again. On false
        // there was nothing to close, so the same state is set by hand below.
        if (windows_->CloseFor(_windowType, "choice")) co_return;
        _reopen = false;
        _shown = false;
        _pending = true;
        TryShow();
        co_return;
    }
    if (copy == Cloud::ESaveCopy::Cloud) {
        // The running game holds this device's copy; only a fresh start loads the imported one.
        Core::AppRelauncher::Relaunch();
        co_return;
    }
    // Set before closing, so that HandleWindowGone returns early and does not mark the conflict as
    // pending again.
    _settled = true;
    windows_->CloseFor(_windowType, "choice");
}

} // namespace Orchardy::Scripts::CloudSave
