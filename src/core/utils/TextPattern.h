#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core::Utils {

// A small regular-expression subset, matched in time linear in the text (no
// backtracking, no recursion over the text), so a pattern can never hang or
// overflow the stack. Supported: literals, ".", "[...]" classes with ranges
// and "^" negation, \d \w \s (and \D \W \S), escaped punctuation, \t \n \r,
// "^" and "$" anchors, "|", groups "(...)" and "(?:...)", and the quantifiers
// * + ? {m} {m,} {m,n} (a trailing "?" for laziness is accepted; it cannot
// change whether a match exists). Anything else makes the pattern invalid.
class TextPattern {
public:
    // Nullopt, with `error` set, for a pattern outside the subset.
    static std::optional<TextPattern> Compile(std::string_view pattern, bool ignoreCase, std::string* error = nullptr);

    // Whether the pattern matches anywhere in `text`.
    bool Search(std::string_view text) const;

    TextPattern(TextPattern&&) noexcept;
    TextPattern& operator=(TextPattern&&) noexcept;
    ~TextPattern();

private:
    struct Program;
    explicit TextPattern(std::unique_ptr<Program> program);
    std::unique_ptr<Program> program_;
};

} // namespace Orchardy::Scripts::Core::Utils
