/*
 * Implements the text, search and number helpers that need no template. They keep no state between
 * calls, and absent text has a defined result wherever a Text is accepted. The search helpers all
 * pass through IsSubstringOf and so share its pattern rules, while the closest-match search is
 * built on the edit distance.
 */
#include "core/utils/CollectionUtilities.h"

#include "core/utils/TextPattern.h"
#include "platform/core/Log.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <numeric>

namespace Orchardy::Scripts::Core::Utils {

size_t CollectionUtilities::TotalCount(const std::vector<std::vector<int>>& lists) {
    // The size_t start value sets the type of the sum; a plain 0 would add up in int.
    return std::accumulate(lists.begin(), lists.end(), size_t{0},
                           [](size_t sum, const std::vector<int>& list) { return sum + list.size(); });
}

std::vector<std::string>& CollectionUtilities::TryAddIfNewAndNotAmpty(std::vector<std::string>& lst, Text text) {
    // Null and empty texts leave the list as it is. The same list is returned in every case, so
    // calls can be chained.
    if (IsNullOrEmpty(text)) return lst;
    if (std::find(lst.begin(), lst.end(), *text) == lst.end()) lst.emplace_back(*text);
    return lst;
}

bool CollectionUtilities::SameAs(Text text, Text other) {
    // Two null texts are the same, but a null text differs from an empty one.
    if (!text) return !other;
    return other && *text == *other;
}

int CollectionUtilities::ToIntFromTextSafe(Text text, int defaultReturn) {
    if (!text) return defaultReturn;
    std::string_view t = *text;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so the plus is removed by hand.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return defaultReturn;
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The number must use up the whole text: "12a" gives the default, and so does a value too
    // large for int.
    return ec == std::errc() && end == t.data() + t.size() ? value : defaultReturn;
}

std::string CollectionUtilities::ReplaceLastOccurrence(std::string_view source, std::string_view find,
                                                       std::string_view replace) {
    const size_t at = source.rfind(find);
    // An empty search text would be found at the very end and append the replacement, so it is
    // ruled out. With "a.b.c", "." and "-" the result is "a.b-c".
    if (find.empty() || at == std::string_view::npos) return std::string(source);
    std::string out(source.substr(0, at));
    out += replace;
    out += source.substr(at + find.size());
    return out;
}

std::string CollectionUtilities::RemoveFirst(std::string_view name, int index) {
    // An index equal to the length is allowed and gives an empty text.
    if (index < 0 || static_cast<size_t>(index) > name.size()) throw std::out_of_range("RemoveFirst index");
    return std::string(name.substr(static_cast<size_t>(index)));
}

std::optional<std::string> CollectionUtilities::FirstLine(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Without a line break the search gives npos and the whole text is kept; a text that starts
    // with a break gives an empty line, not nullopt.
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}

std::string CollectionUtilities::ToElipsisString(Text text, int maxLength) {
    if (!text) return "null";
    std::string_view t = *text;
    const size_t lineBreak = t.find('\n');
    // A break within the first eleven bytes is kept, so a very short first line does not become
    // the whole result.
    if (lineBreak != std::string_view::npos && lineBreak > 10) t = t.substr(0, lineBreak);
    // Up to two bytes over the limit are let through: with maxLength 10, a text of 12 stays whole
    // and one of 13 is cut to 10 plus the ellipsis.
    if (static_cast<long>(t.size()) < static_cast<long>(maxLength) + 3) return std::string(t);
    return std::string(t.substr(0, static_cast<size_t>(std::max(maxLength, 0)))) + "\u2026";
}

std::string CollectionUtilities::SimplifyTypeName(std::string_view name) {
    const size_t dot = name.rfind('.');
    const size_t plus = name.rfind('+');
    size_t at = dot == std::string_view::npos ? plus : plus == std::string_view::npos ? dot : std::max(dot, plus);
    // A last part shorter than four characters says too little alone, so the full name stays:
    // "Game.Board" becomes "Board", but "Game.Ui" is unchanged.
    if (at == std::string_view::npos || name.size() - at - 1 < 4) return std::string(name);
    return std::string(name.substr(at + 1));
}

std::string CollectionUtilities::SimplifyDirectory(std::string_view name) {
    const size_t slash = name.rfind('/');
    // A path that ends in a slash is returned whole, as there is no last part to show.
    if (slash == std::string_view::npos || slash + 1 == name.size()) return std::string(name);
    return std::string(name.substr(slash + 1));
}

std::string CollectionUtilities::RemoveAssetsPart(std::string_view path) {
    constexpr std::string_view kAssets = "Assets";
    const size_t at = path.find(kAssets);
    if (at == std::string_view::npos) return std::string(path);
    // What is kept depends on where the word stands. At the start, with at most one character
    // before it, the rest is kept: "Assets/Icons" gives "/Icons". Further in, the part before it
    // is kept: "C:/Game/Assets/Icons" gives "C:/Game/".
    if (at <= 1) return std::string(path.substr(at + kAssets.size()));
    return std::string(path.substr(0, at));
}

bool CollectionUtilities::IsSubstringOf(std::string_view text, std::string_view biggerText, TextMatchOptions options) {
    std::string error;
    auto pattern = TextPattern::Compile(text, options == TextMatchOptions::IgnoreCase, &error);
    if (!pattern) {
        platform::Log::Warning("[CollectionUtilities] pattern '{}' matches nothing: {}", text, error);
        return false;
    }
    return pattern->Search(biggerText);
}

bool CollectionUtilities::IsIncludedIn(std::string_view sub, std::string_view big) {
    return IsSubstringOf(sub, big, TextMatchOptions::IgnoreCase);
}

bool CollectionUtilities::AreSubstringsOf(std::string_view search, std::string_view name, TextMatchOptions options) {
    if (search.empty()) return true;
    if (search.find(' ') == std::string_view::npos) return IsSubstringOf(search, name, TextMatchOptions::IgnoreCase);
    size_t start = 0;
    while (true) {
        const size_t blank = search.find(' ', start);
        const std::string_view part = search.substr(start, blank == std::string_view::npos ? blank : blank - start);
        // Repeated blanks produce empty parts, which are skipped; a search made of blanks alone
        // therefore matches.
        if (!part.empty() && !IsSubstringOf(part, name, options)) return false;
        if (blank == std::string_view::npos) return true;
        start = blank + 1;
    }
}

int CollectionUtilities::LevenshteinDistance(Text s, Text t) {
    if (!s || !t) {
        platform::Log::Info("Compared string is null: {} {}", !s ? "True" : "False", !t ? "True" : "False");
        // FindMostSimilarFrom starts from this same number, so a null text can never be its best
        // match.
        return 999;
    }
    if (*s == *t) return 0;
    if (s->empty()) return static_cast<int>(t->size());
    if (t->empty()) return static_cast<int>(s->size());
    // Two rows of the classic table are enough.
    std::vector<int> previous(t->size() + 1), current(t->size() + 1);
    // Row zero: building the first j characters of t from nothing takes j insertions.
    std::iota(previous.begin(), previous.end(), 0);
    for (size_t i = 1; i <= s->size(); ++i) {
        current[0] = static_cast<int>(i);
        for (size_t j = 1; j <= t->size(); ++j) {
            const int cost = (*s)[i - 1] == (*t)[j - 1] ? 0 : 1;
            // The cheapest of a deletion, an insertion and a substitution, the last being free
            // when the characters match. "cat" to "cut" costs 1.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
        }
        // The finished row moves to previous, which is why the result is read from there after the
        // loop.
        std::swap(previous, current);
    }
    return previous[t->size()];
}

int CollectionUtilities::FindMostSimilarFrom(Text s, const std::vector<std::string>& texts) {
    int best = 999;
    int index = -1;
    for (size_t i = 0; i < texts.size(); ++i) {
        const int distance = LevenshteinDistance(s, texts[i]);
        // The strict comparison keeps the earliest of equally close texts.
        if (distance < best) {
            best = distance;
            index = static_cast<int>(i);
        }
    }
    return index;
}

std::string CollectionUtilities::GetUniqueName(std::string_view name, const std::vector<std::string>& list) {
    auto taken = [&](const std::string& candidate) {
        return std::any_of(list.begin(), list.end(), [&](const std::string& e) { return SameAs(e, candidate); });
    };
    std::string candidate(name);
    // With "Item" and "Item1" in the list, "Item" becomes "Item2". The number is added to the
    // original name each time, not to the last candidate.
    for (int counter = 1; taken(candidate); ++counter) candidate = std::string(name) + std::to_string(counter);
    return candidate;
}

float CollectionUtilities::RoundTo(float value, int digits) {
    // Negative digits round to tens and hundreds: 1234 with -2 gives 1200. Working in double keeps
    // the scaling from adding float error.
    const double power = std::pow(10.0, digits);
    // nearbyint follows the default rounding mode: halves to even.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * power) / power);
}

float CollectionUtilities::RoundTo6Dec(float value) {
    const float v = value * 1000000.0f;
    const float whole = std::trunc(v);
    const float fraction = v - whole;
    const bool wholeIsEven = std::fmod(whole, 2.0f) == 0.0f;
    float rounded;
    // Exact halves are settled by hand: a scaled 2.5 goes to 2, 3.5 to 4 and -3.5 to -4. Other
    // values go to the nearest whole number.
    if (v >= 0) rounded = fraction != 0.5f ? std::floor(v + 0.5f) : (wholeIsEven ? whole : whole + 1);
    else rounded = fraction != -0.5f ? std::ceil(v - 0.5f) : (wholeIsEven ? whole : whole - 1);
    return rounded * 0.000001f;
}

} // namespace Orchardy::Scripts::Core::Utils
