#pragma once
#include "game/gate/IBootLoadingScreen.h"

namespace Orchardy::Scripts::Core {

class LoadingWindowView;

// The loading window behind the gate's screen interface.
class BootLoadingScreen final : public IBootLoadingScreen {
public:
    explicit BootLoadingScreen(LoadingWindowView& view) : _view(view) {}

    void SetStatus(std::string text) override;
    void Fill(const LoadingData& data, float duration) override;

private:
    LoadingWindowView& _view;
};

} // namespace Orchardy::Scripts::Core
