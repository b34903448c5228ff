/*
 * Forwards the gate's four popup calls to BootFailureView and keeps no state of its own beyond the
 * reference to that view.
 */
#include "game/gate/BootFailureScreen.h"

#include "ui/boot/BootFailureView.h"

namespace Orchardy::Scripts::Core {

void BootFailureScreen::Setup(const BootFailureData& data) { _view.Setup(data); }
void BootFailureScreen::SetRetryBusy(bool isBusy) { _view.SetRetryBusy(isBusy); }
task::Task<void> BootFailureScreen::DismissAsync() { return _view.DismissAsync(); }
task::Task<void> BootFailureScreen::PrewarmAsync() { return _view.PrewarmAsync(); }

} // namespace Orchardy::Scripts::Core
