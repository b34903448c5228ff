#include "cloud/account/CloudConflictPresenter.h"

#include "cloud/account/CloudConflictWindowData.h"

#include "ui/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/scene/SceneManager.h"

namespace Orchardy::Scripts::CloudSave {

CloudConflictPresenter::CloudConflictPresenter(rx::Observable<Core::ESaveLoadReason> onConflict,
                                               std::shared_ptr<Core::IWindowService> windows, platform::FrameLoop& loop,
                                               platform::scene::SceneManager& scenes)
    : onConflict_(std::move(onConflict)), windows_(std::move(windows)), loop_(loop), scenes_(scenes),
      _windowType(Core::WindowKey<CloudConflictWindowData>()) {}

CloudConflictPresenter::~CloudConflictPresenter() { Dispose(); }

void CloudConflictPresenter::Initialize() {
    conflictSubscription_ = onConflict_.Subscribe([this](const Core::ESaveLoadReason& reason) { HandleConflict(reason); });
    sceneLoaded_ = scenes_.OnSceneLoaded([this](platform::scene::Scene&, platform::scene::LoadSceneMode) { HandleSceneLoaded(); });
    focus_ = loop_.OnFocus([this](bool hasFocus) {
        if (hasFocus) HandleFocusGained();
    });
    const std::type_index conflictWindow = _windowType;
    windows_->onWindowCloseRx()
        .Where([conflictWindow](const std::type_index& type) { return type == conflictWindow; })
        .Subscribe([this](const std::type_index&) { HandleWindowGone(); })
        .AddTo(_collector);
}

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
    if (loop_.hasFocus()) TryShow();
}

void CloudConflictPresenter::HandleFocusGained() { TryShow(); }

void CloudConflictPresenter::HandleSceneLoaded() { TryShow(); }

void CloudConflictPresenter::HandleWindowGone() {
    _pending = true;
    _shown = false;
}

void CloudConflictPresenter::TryShow() {
    if (!_pending || _shown || !windows_->windowCanvas()) return;
    _pending = false;
    _shown = true;
    Core::DebugExtension::ForgetWithReport(windows_->OpenFor(CloudConflictWindowData{}, "auto"));
}

} // namespace Orchardy::Scripts::CloudSave
