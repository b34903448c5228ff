#pragma once
#include <string>

namespace Orchardy::Scripts::Core {
class IWindowService;
}

namespace Orchardy::Scripts::Core::States {

// A save from a newer version of the game is read but never written back, so
// nothing done in this session is kept; the log alone would leave the player
// wondering where their progress went. This tells them at the start.
class NewerSaveNotice {
public:
    static std::string Header();
    static std::string Description();
    static std::string Button();

    // Opens the notice as a confirmation with one button; false (logged) when
    // another confirmation is already open.
    static bool Open(IWindowService& windows);

    static constexpr const char* kOpenSource = "newer_save";
};

} // namespace Orchardy::Scripts::Core::States
