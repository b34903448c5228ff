/*
 * Makes the random digit code of an account deletion and checks what the player typed against it.
 */
#include "cloud/deletion/DeleteCode.h"

#include <cctype>

namespace Orchardy::Scripts::HardReset {

std::string DeleteCode::Generate(std::mt19937* random) {
    // Declared outside the block below because random points into it until the loop ends.
    std::optional<std::mt19937> own;
    if (!random) {
        std::random_device entropy;
        own.emplace(entropy());
        random = &*own;
    }
    std::uniform_int_distribution<int> digit(0, 9);
    std::string code;
    // Built as text, so the draws 0, 4, 2, 7 give 0427 and not 427.
    for (int i = 0; i < LENGTH; ++i) code += static_cast<char>('0' + digit(*random));
    return code;
}

bool DeleteCode::Matches(const std::string& shown, const std::optional<std::string>& typed) {
    if (shown.empty() || !typed) return false;
    const std::string& text = *typed;
    // Trimmed by index: " 0427 " gives begin 1 and end 5, and the characters between must equal
    // the whole code.
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.compare(begin, end - begin, shown) == 0;
}

} // namespace Orchardy::Scripts::HardReset
