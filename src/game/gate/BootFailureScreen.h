#pragma once
#include "game/gate/IBootFailureScreen.h"

namespace Orchardy::Scripts::Core {

class BootFailureView;

// The loading scene's failure popup behind the gate's screen interface.
class BootFailureScreen final : public IBootFailureScreen {
public:
    explicit BootFailureScreen(BootFailureView& view) : _view(view) {}

    void Setup(const BootFailureData& data) override;
    void SetRetryBusy(bool isBusy) override;
    task::Task<void> DismissAsync() override;
    task::Task<void> PrewarmAsync() override;

private:
    BootFailureView& _view;
};

} // namespace Orchardy::Scripts::Core
