/*
 * Passes the gate's status text and bar progress straight on to a borrowed window view, which must
 * outlive this object.
 */
#include "game/gate/BootLoadingScreen.h"

#include "ui/loading/LoadingData.h"
#include "ui/loading/LoadingWindowView.h"

namespace Orchardy::Scripts::Core {

void BootLoadingScreen::SetStatus(std::string text) { _view.SetStatus(std::move(text)); }
void BootLoadingScreen::Fill(const LoadingData& data, float duration) { _view.Fill(data, duration); }

} // namespace Orchardy::Scripts::Core
