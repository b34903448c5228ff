#pragma once

namespace Orchardy::Scripts::Core {
struct LoadingData;
}

namespace Orchardy::Scripts::Core::States {

// What the game states do with the loading window; durations in seconds.
class ILoadingWindow {
public:
    virtual ~ILoadingWindow() = default;
    // Keeps the window's root alive across the scene loads of the boot.
    virtual void KeepAcrossScenes() = 0;
    virtual void Fill(const LoadingData& data, float duration) = 0;
    virtual void FullFill(float duration) = 0;
    virtual void FadeOut(float duration) = 0;
    // Hides the window's root at once (the hard reset takes the screen).
    virtual void Hide() = 0;
    // Destroys the window's root; the window must not be used afterwards.
    virtual void Destroy() = 0;
};

} // namespace Orchardy::Scripts::Core::States
