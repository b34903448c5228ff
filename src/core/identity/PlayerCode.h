#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core::Identity {

// A short, readable handle for a cloud player id, shown in the profile and in
// support texts. It is one-way and carries no authority: nothing turns a code
// back into an id, so it is safe to print anywhere.
class PlayerCode {
public:
    static constexpr int LENGTH = 7;

    // None for an empty id, so callers pick their own fallback text.
    static std::optional<std::string> From(std::string_view playerId);

private:
    // Crockford's Base32: no I, L, O or U, so codes read back unambiguously.
    static constexpr std::string_view _ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
};

} // namespace Orchardy::Scripts::Core::Identity
