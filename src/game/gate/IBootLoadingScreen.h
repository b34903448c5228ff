#pragma once
#include <string>

namespace Orchardy::Scripts::Core {

struct LoadingData;

// The loading window as the gate drives it before the loading loop takes it over.
class IBootLoadingScreen {
public:
    virtual ~IBootLoadingScreen() = default;
    virtual void SetStatus(std::string text) = 0;
    // Moves the bar to data.Progress over `duration` seconds (not waited for).
    virtual void Fill(const LoadingData& data, float duration) = 0;
};

} // namespace Orchardy::Scripts::Core
