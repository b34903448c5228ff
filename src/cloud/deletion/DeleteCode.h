#pragma once
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Orchardy::Scripts::HardReset {

// The code the player types to confirm an account deletion: four decimal
// digits, leading zeros kept. It is shown once and never stored.
struct DeleteCode {
    static constexpr int LENGTH = 4;

    // Without a generator a fresh one seeded from the device's entropy is
    // used: a fixed seed would show every player the same code each run.
    static std::string Generate(std::mt19937* random = nullptr);
    // False for an empty shown code or no typed text; blanks around the
    // typed text do not count.
    static bool Matches(const std::string& shown, const std::optional<std::string>& typed);
};

// The fixed rules of the deletion flow.
struct DeleteAccountPolicy {
    static constexpr int WARNING_COUNTDOWN_SECONDS = 10;

    enum class EOutcome { WipeLocal = 0, Fail = 1 };
    static EOutcome Decide(bool accountDeleteOk) { return accountDeleteOk ? EOutcome::WipeLocal : EOutcome::Fail; }

    enum class ECompletionButton { Restart = 0, Quit = 1 };
    // iOS apps may not quit themselves: no button there.
    static std::vector<ECompletionButton> CompletionButtons(bool isIOS) {
        if (isIOS) return {};
        return {ECompletionButton::Quit, ECompletionButton::Restart};
    }
};

} // namespace Orchardy::Scripts::HardReset
