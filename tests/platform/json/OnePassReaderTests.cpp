#include "platform/json/JsonText.h"
#include "platform/json/LimitedParse.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

using platform::json::ParseJson;
using platform::json::ParseOrderedJson;
using platform::json::ReadInOnePass;

namespace {

// The same value down to the kind of every number, the bits of every float
// and the order of every object's members: the library's own == calls 1 and
// 1.0 equal, which would hide a number read as the wrong kind.
template <typename Json>
::testing::AssertionResult Same(const Json& a, const Json& b, const std::string& where = "$") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << where << ": " << a.type_name() << " against " << b.type_name();
    switch (a.type()) {
    case nlohmann::json::value_t::object: {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": " << a.size() << " members against " << b.size();
        auto x = a.begin();
        auto y = b.begin();
        for (; x != a.end(); ++x, ++y) {
            if (x.key() != y.key()) return ::testing::AssertionFailure() << where << ": key " << x.key() << " against " << y.key();
            if (auto same = Same(x.value(), y.value(), where + "." + x.key()); !same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    case nlohmann::json::value_t::array: {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": " << a.size() << " items against " << b.size();
        for (size_t i = 0; i < a.size(); ++i)
            if (auto same = Same(a[i], b[i], where + "[" + std::to_string(i) + "]"); !same) return same;
        return ::testing::AssertionSuccess();
    }
    case nlohmann::json::value_t::number_float:
        if (std::bit_cast<std::uint64_t>(a.template get<double>()) == std::bit_cast<std::uint64_t>(b.template get<double>()))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << where << ": " << a.dump() << " against " << b.dump();
    default:
        if (a == b) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << where << ": " << a.dump() << " against " << b.dump();
    }
}

// What the library itself makes of the text: its value, or its refusal.
template <typename Json>
std::optional<Json> LibraryRead(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception&) { // a parse error, or a number out of range
        return std::nullopt;
    }
}

// The reader must agree with the library wherever it answers, and must never
// take a text the library refuses; `mustTake` says it answers itself.
template <typename Json>
void ExpectAgrees(const std::string& text, bool mustTake) {
    SCOPED_TRACE(text.substr(0, 80));
    const auto library = LibraryRead<Json>(text);
    Json direct;
    const bool took = ReadInOnePass(text, direct);
    if (mustTake) {
        EXPECT_TRUE(took) << "left to the library";
    }
    if (!library) {
        EXPECT_FALSE(took) << "took a text the library refuses: " << direct.dump();
        return;
    }
    if (took) {
        EXPECT_TRUE(Same(direct, *library));
    }
}

const std::vector<std::string>& TakenTexts() {
    static const std::vector<std::string> texts = {
        "{}", "[]", " \t\r\n{ } ", "null", "true", "false", "0", "-0", "\"\"",
        R"({"b": 1, "a": [true, false, null, {"c": {}}, []], "": ""})",
        // Every escape, an escaped NUL and a character outside the basic plane as a surrogate pair.
        R"(["\"\\\/\b\f\n\r\t", "", "\u0000x", "\u00e9\u20AC", "\ud83d\ude00", "a\u0041b"])",
        // DEL needs no escape; only characters below a space do.
        "[\"\x7F\", \" ~\"]",
        // UTF-8 at each length's edges, raw.
        "[\"\xC2\x80\", \"\xDF\xBF\", \"\xE0\xA0\x80\", \"\xED\x9F\xBF\", \"\xEE\x80\x80\", \"\xEF\xBF\xBF\", "
        "\"\xF0\x90\x80\x80\", \"\xF4\x8F\xBF\xBF\", \"caf\xC3\xA9 \xE2\x82\xAC\"]",
        // Whole numbers at the edges of each kind the library keeps them in.
        "[1, 18446744073709551615, 9223372036854775807, 9223372036854775808, -1, -9223372036854775808, -9223372036854775807]",
        // Numbers with a fraction or an exponent are floating point, even when whole.
        "[1.0, -0.0, 0.5, 1e5, 1E+5, 2.5e-3, 1.7976931348623157e308, 0.1, 3.141592653589793, 123456789.123456789, 1e-300]",
        // A repeated key takes the later value.
        R"({"a": 1, "b": 2, "a": {"x": [3]}})",
        R"({"z": 1, "a": 2, "z": 3, "m": [{"q": 1, "p": 2}]})",
    };
    return texts;
}

TEST(ReadInOnePass, BuildsTheLibrarysValueForWellFormedText) {
    for (const auto& text : TakenTexts()) {
        ExpectAgrees<nlohmann::json>(text, true);
        ExpectAgrees<nlohmann::ordered_json>(text, true);
    }
    // The depth limit is the library builder's: exactly at it is still read in one pass.
    std::string deep = std::string(platform::json::kMaxJsonDepth, '[') + std::string(platform::json::kMaxJsonDepth, ']');
    ExpectAgrees<nlohmann::json>(deep, true);
}

TEST(ReadInOnePass, LeavesToTheLibraryWhatItRefusesOrWouldReadOtherwise) {
    const std::vector<std::string> texts = {
        "", " ", "{", "}", "[1 2]", "[1,]", "{\"a\":1,}", "{\"a\"}", "{\"a\" 1}", "{a:1}", "{1:1}", "nul", "tru", "nulls",
        "{} {}", "// c\n{}", "01", "-", "1.", ".5", "1e", "1e+", "+1", "--1", "0x10", "NaN", "Infinity",
        "\"abc", "\"\\x\"", "\"\\u12\"", "\"\\u12G4\"", "\"\\uD800\"", "\"\\uD800x\"", "\"\\uD800\\u0041\"", "\"\\uDC00\"",
        "\"a\nb\"", "\"\x01\"", "\"\x1F\"", "\"\t\"",
        // Malformed UTF-8: a lone continuation, overlong forms, a surrogate, past U+10FFFF, cut short.
        "\"\x80\"", "\"\xC0\x80\"", "\"\xC1\xBF\"", "\"\xE0\x80\x80\"", "\"\xED\xA0\x80\"", "\"\xF0\x80\x80\x80\"",
        "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\xFF\"", "\"\xE2\x82\"", "\"\xE2\x82", "\"\xC3\"",
        // A byte order mark, which the library skips.
        "\xEF\xBB\xBF{\"a\": 1}",
        // Numbers past a kind's range: the library widens or refuses them.
        "18446744073709551616", "-9223372036854775809", "1e400", "-1e400", "[123456789012345678901234567890]",
        std::string("[1, 2]\0", 7),
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        nlohmann::json direct;
        EXPECT_FALSE(ReadInOnePass(text, direct));
        ExpectAgrees<nlohmann::json>(text, false);
        ExpectAgrees<nlohmann::ordered_json>(text, false);
        // The public parse answers as the library does, with the library's message.
        const auto library = LibraryRead<nlohmann::json>(text);
        std::string error;
        const auto parsed = ParseJson(text, &error);
        ASSERT_EQ(parsed.has_value(), library.has_value()) << error;
        if (parsed) {
            EXPECT_TRUE(Same(*parsed, *library));
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    // One level past the limit the library alone would read; the parse refuses it (tested with the parse).
    const std::string tooDeep = std::string(platform::json::kMaxJsonDepth + 1, '[') + std::string(platform::json::kMaxJsonDepth + 1, ']');
    nlohmann::json direct;
    EXPECT_FALSE(ReadInOnePass(tooDeep, direct));
    nlohmann::ordered_json ordered;
    EXPECT_FALSE(ReadInOnePass("{\"a\":" + tooDeep + "}", ordered));
}

TEST(ReadInOnePass, ParseJsonGivesTheSameValueWhicheverReaderAnswers) {
    for (const auto& text : TakenTexts()) {
        SCOPED_TRACE(text);
        const auto parsed = ParseJson(text);
        const auto ordered = ParseOrderedJson(text);
        ASSERT_TRUE(parsed && ordered);
        EXPECT_TRUE(Same(*parsed, nlohmann::json::parse(text)));
        EXPECT_TRUE(Same(*ordered, nlohmann::ordered_json::parse(text)));
    }
    // Widened by the library, so read by it: still the same value through ParseJson.
    const auto wide = ParseJson("[18446744073709551616, -9223372036854775809]");
    ASSERT_TRUE(wide.has_value());
    EXPECT_TRUE(Same(*wide, nlohmann::json::parse("[18446744073709551616, -9223372036854775809]")));
    EXPECT_TRUE((*wide)[0].is_number_float());
}

// Random documents written by the library, some with one byte changed: the
// reader takes every unchanged one, and agrees with the library on the rest.
class RandomDocuments {
public:
    explicit RandomDocuments(unsigned seed) : random_(seed) {}

    nlohmann::json Value(int depth) {
        switch (Pick(depth > 4 ? 5 : 7)) {
        case 0: return nullptr;
        case 1: return Pick(2) == 1;
        case 2: return Text();
        case 3: return static_cast<std::int64_t>(random_()) - static_cast<std::int64_t>(random_());
        case 4: return std::uniform_real_distribution<double>(-1e6, 1e6)(random_) * std::pow(10.0, Pick(40) - 20.0);
        case 5: {
            nlohmann::json object = nlohmann::json::object();
            for (int i = Pick(6); i > 0; --i) object[Text()] = Value(depth + 1);
            return object;
        }
        default: {
            nlohmann::json array = nlohmann::json::array();
            for (int i = Pick(6); i > 0; --i) array.push_back(Value(depth + 1));
            return array;
        }
        }
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

private:
    std::string Text() {
        static const char* pieces[] = {"a", "Z", "key", " ", "\"", "\\", "/", "\n", "\t", "\x01", "\x1F", "\xC3\xA9",
                                       "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xED\x9F\xBF", "0", "-"};
        std::string text;
        for (int i = Pick(8); i > 0; --i) text += pieces[Pick(static_cast<int>(std::size(pieces)))];
        return text;
    }

    std::mt19937 random_;
};

TEST(ReadInOnePass, AgreesWithTheLibraryOnRandomDocumentsAndTheirCorruptions) {
    RandomDocuments documents(20261231);
    for (int round = 0; round < 400; ++round) {
        const nlohmann::json value = documents.Value(0);
        const std::string text = value.dump(documents.Pick(2) == 0 ? -1 : 2, ' ', documents.Pick(2) == 0);
        ExpectAgrees<nlohmann::json>(text, true);
        ExpectAgrees<nlohmann::ordered_json>(text, true);
        std::string broken = text;
        const size_t at = static_cast<size_t>(documents.Pick(static_cast<int>(broken.size())));
        static const char replacements[] = {'"', '\\', '{', '}', '[', ']', ',', ':', '0', '.', 'e', '-', ' ', '\x80', '\xC3', '\x1F', '\0'};
        broken[at] = replacements[documents.Pick(static_cast<int>(std::size(replacements)))];
        ExpectAgrees<nlohmann::json>(broken, false);
        ExpectAgrees<nlohmann::ordered_json>(broken, false);
        ExpectAgrees<nlohmann::json>(text.substr(0, at), false);
    }
}

} // namespace

namespace {

// The writer's text is the library's, byte for byte, at every indent: the
// saves, the caches and the analytics records are compared and hashed as text.
TEST(DumpJson, WritesTheLibrarysTextForAnyDocument) {
    auto library = [](const auto& value, int indent) {
        return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    const std::vector<nlohmann::json> fixed = {
        nullptr, true, 0, -1, 18446744073709551615u, -9223372036854775807 - 1, 1.5, -0.0, 1e300, 0.1, "",
        nlohmann::json::object(), nlohmann::json::array(),
        {{"a", nlohmann::json::array()}, {"b", nlohmann::json::object()}, {"c", {1, {2, {3}}}}},
        std::string("\"\\/\b\f\n\r\t\x01\x1F\x7F caf\xC3\xA9 \xF0\x9F\x98\x80"),
        // Not UTF-8: the library puts U+FFFD in place of the bad bytes.
        std::string("ab\xFF" "cd\xC3"), std::string("\xED\xA0\x80 \xC0\x80 \xE2\x82"),
        {{std::string("k\xFFy"), std::string("v\n")}, {"\t", 2.25}},
        // Plain text before what needs care: the writer must keep the plain start.
        {{"plain", "plain\"quote"}, {"plain\\", std::string("plain\xFF")}, {"plain\n", "plain caf\xC3\xA9"},
         {"~\x7F", std::string("plain\xE2\x82")}},
    };
    RandomDocuments documents(424242);
    std::vector<nlohmann::json> values = fixed;
    for (int i = 0; i < 300; ++i) values.push_back(documents.Value(0));
    // Strings of random bytes, well-formed or not.
    std::mt19937 bytes(7);
    for (int i = 0; i < 200; ++i) {
        std::string text;
        for (int n = static_cast<int>(bytes() % 12); n > 0; --n) text.push_back(static_cast<char>(bytes() % 256));
        values.push_back({{text, text}, {"list", {text, 1}}});
    }
    for (const auto& value : values) {
        for (int indent : {-1, 0, 2, 4}) {
            EXPECT_EQ(platform::json::DumpJson(value, indent), library(value, indent)) << "indent " << indent;
            const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            EXPECT_EQ(platform::json::DumpJson(ordered, indent), library(ordered, indent)) << "indent " << indent;
        }
    }
}

// The writer looks at a string eight bytes at a time and puts a short plain
// one in at once: each byte that needs care, and each plain byte next to one
// in value, at every place of a word, in texts on both sides of short.
TEST(DumpJson, WritesEachByteAsTheLibraryDoesAtEveryPlaceInAWord) {
    const std::string special[] = {std::string(1, '\0'), "\x1F", "\"", "\\", "\x80", "\xFF", "\xC3\xA9", "\xE2\x82"};
    const std::string plain[] = {" ", "!", "#", "[", "]", "\x7F", "~", "0"};
    for (const size_t length : {18, 64, 65, 81}) {
        for (size_t at = 0; at < 17; ++at) {
            for (const auto& set : {std::span<const std::string>(special), std::span<const std::string>(plain)}) {
                for (const std::string& piece : set) {
                    const std::string text = std::string(at, 'a') + piece + std::string(length - at - piece.size(), 'z');
                    const nlohmann::json value = {{text, text}};
                    EXPECT_EQ(platform::json::DumpJson(value),
                              value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
                        << length << " bytes, at " << at << ", piece of " << piece.size() << " bytes from 0x"
                        << std::hex << int(static_cast<unsigned char>(piece[0]));
                }
            }
        }
    }
}

} // namespace
