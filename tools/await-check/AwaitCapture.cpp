/*
 * Finds lambdas with by-value captures in statements that co_await, working on a flat token list
 * instead of a real parse. FindCapturesInAwaits blanks comments and literals, splits the rest into
 * tokens and has Places give each token its brace block and nesting. Around a co_await it widens a
 * range to the nearest statement boundaries and checks the capture lists it meets there.
 * ScanFolders feeds it files one by one and joins the findings. Places, blockOpen and blockClose
 * hold positions in the same token vector, so the tokens must not change once Places has run.
 */
#include "AwaitCapture.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace awaitcheck {

namespace {

// A word, the arrow `->` or any other single character. Operators such as `::` and `&&` arrive as
// two tokens, so comparisons have to look for single characters.
struct Token {
    std::string text;
    int line = 0;
    bool word = false; // identifier, keyword or number
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Blanks comments, string and character literals (raw strings included) and
// preprocessor lines, keeping newlines so lines still count.
std::string Blank(std::string_view in) {
    // Blanked bytes become spaces and the length stays, so an offset found in `in` is valid in
    // `out` too.
    std::string out(in);
    size_t i = 0;
    // True until the line shows something other than white space: an indented `#` starts a
    // directive, one in the middle of a line does not.
    bool lineStart = true;
    auto blank = [&](size_t from, size_t to) {
        // The bound on out.size() matters for the literal branch, which passes a position past the
        // end when the file ends inside a quote.
        for (size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < in.size()) {
        const char c = in[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (lineStart && c == '#') {
            size_t end = i;
            // A directive runs on over backslash-newlines.
            while (end < in.size() && !(in[end] == '\n' && in[end - 1] != '\\')) ++end;
            blank(i, end);
            i = end;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
        if (c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
            const size_t end = in.find('\n', i);
            blank(i, end == std::string_view::npos ? in.size() : end);
            i = end == std::string_view::npos ? in.size() : end;
            continue;
        }
        if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
            const size_t end = in.find("*/", i + 2);
            const size_t stop = end == std::string_view::npos ? in.size() : end + 2;
            blank(i, stop);
            i = stop;
            continue;
        }
        // Raw strings are tried before ordinary quotes, because a quote or backslash inside them
        // ends nothing. The closing mark is built from the delimiter: after R"ab( the search is
        // for )ab" and nothing shorter.
        if (c == 'R' && i + 1 < in.size() && in[i + 1] == '"' && (i == 0 || !IsWordChar(in[i - 1]))) {
            const size_t open = in.find('(', i + 2);
            if (open != std::string_view::npos) {
                const std::string close = ")" + std::string(in.substr(i + 2, open - i - 2)) + "\"";
                const size_t end = in.find(close, open);
                const size_t stop = end == std::string_view::npos ? in.size() : end + close.size();
                blank(i, stop);
                i = stop;
                continue;
            }
        }
        // A single quote after a hexadecimal digit is a digit separator, as in 1'000, and opens no
        // literal. Otherwise the literal runs to the matching quote, stepping over two characters
        // at a backslash so an escaped quote does not end it. It also stops at a newline, which
        // keeps a stray quote from blanking the rest of the file.
        if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(in[i - 1]))))) {
            size_t k = i + 1;
            while (k < in.size() && in[k] != c && in[k] != '\n') k += in[k] == '\\' ? 2 : 1;
            blank(i, k + 1);
            i = k + 1;
            continue;
        }
        ++i;
    }
    return out;
}

std::vector<Token> Tokenize(const std::string& text) {
    std::vector<Token> tokens;
    int line = 1;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // Digit separators stay inside the word, so 1'000 is one token.
        if (IsWordChar(c)) {
            size_t end = i;
            while (end < text.size() && (IsWordChar(text[end]) || text[end] == '\'')) ++end;
            tokens.push_back({text.substr(i, end - i), line, true});
            i = end;
            continue;
        }
        // One token, because ReadCaptures and ContinuesExpression compare against `->` as a whole.
        if (c == '-' && i + 1 < text.size() && text[i + 1] == '>') {
            tokens.push_back({"->", line, false});
            i += 2;
            continue;
        }
        tokens.push_back({std::string(1, c), line, false});
        ++i;
    }
    return tokens;
}

// Where each token sits: the brace block around it and how many parentheses
// and brackets are open inside that block.
struct Place {
    int block = 0;
    int nesting = 0;
};

// `blockOpen[b]` is the index of the brace that opens block b, `blockClose[b]`
// of the one that closes it (the file's end for block 0).
std::vector<Place> Places(const std::vector<Token>& tokens, std::vector<int>& blockOpen, std::vector<int>& blockClose) {
    std::vector<Place> places(tokens.size());
    struct Open {
        int block;
        int nesting;
    };
    // Entry 0 is the file itself and is never popped, so an extra `}` cannot empty the stack.
    std::vector<Open> stack{{0, 0}};
    // With -1 here, blockOpen[block] + 1 is the first token inside the block for the file as well.
    blockOpen.assign(1, -1);
    blockClose.assign(1, static_cast<int>(tokens.size()));
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        // Both braces belong to the block around them: `{` is placed before the push and `}` after
        // the pop. The new block starts at nesting 0 even inside parentheses, so a lambda body
        // passed as an argument has statement boundaries of its own.
        if (t == "{") {
            places[i] = {stack.back().block, stack.back().nesting};
            blockOpen.push_back(static_cast<int>(i));
            blockClose.push_back(static_cast<int>(tokens.size()));
            stack.push_back({static_cast<int>(blockOpen.size()) - 1, 0});
            continue;
        }
        if (t == "}") {
            if (stack.size() > 1) {
                blockClose[stack.back().block] = static_cast<int>(i);
                stack.pop_back();
            }
            places[i] = {stack.back().block, stack.back().nesting};
            continue;
        }
        // A bracket pair shares the nesting outside it: the four tokens of `f(a)` get 0, 0, 1, 0.
        if (t == "(" || t == "[") {
            places[i] = {stack.back().block, stack.back().nesting};
            ++stack.back().nesting;
            continue;
        }
        if (t == ")" || t == "]") {
            if (stack.back().nesting > 0) --stack.back().nesting;
        }
        places[i] = {stack.back().block, stack.back().nesting};
    }
    return places;
}

bool ContinuesExpression(const Token& next) {
    static const std::string kinds[] = {"(", ")", ",", ".", "->", ";", "[", "]", "+", "-", "*", "/", "?", ":",
                                        "=", "<", ">", "&", "|", "!", "%", "^"};
    return std::find(std::begin(kinds), std::end(kinds), next.text) != std::end(kinds);
}

// A statement boundary directly inside `block`: a semicolon, a brace that
// opens a block there, or one that closes a block and does not carry on an
// expression (a lambda body followed by its call or a comma does).
bool IsBoundary(const std::vector<Token>& tokens, const std::vector<Place>& places, size_t i, int block) {
    // Nesting must be 0, so the semicolons in a `for (...)` header split nothing.
    if (places[i].block != block || places[i].nesting != 0) return false;
    const std::string& t = tokens[i].text;
    if (t == ";") return true;
    if (t == "{") return true;
    if (t == "}") return i + 1 >= tokens.size() || !ContinuesExpression(tokens[i + 1]);
    return false;
}

// Tells a capture list from a subscript by the token before the bracket. After a name, `)`, `]` or
// `>` it is a subscript, as in `items[i]`; after an operator, a comma, an opening parenthesis or a
// listed keyword an expression starts. ReadCaptures settles the rest from what follows the closing
// bracket.
bool StartsCaptureList(const std::vector<Token>& tokens, size_t i) {
    if (tokens[i].text != "[") return false;
    if (i + 1 < tokens.size() && tokens[i + 1].text == "[") return false; // an attribute
    if (i == 0) return true;
    const Token& before = tokens[i - 1];
    // The second bracket of an attribute.
    if (before.text == "[") return false;
    static const std::string keywords[] = {"return", "co_await", "co_return", "co_yield", "case", "else", "throw"};
    if (before.word) return std::find(std::begin(keywords), std::end(keywords), before.text) != std::end(keywords);
    return before.text != ")" && before.text != "]" && before.text != ">";
}

// The capture list that starts at `open`, when a lambda follows it; sets
// `close` to its closing bracket.
bool ReadCaptures(const std::vector<Token>& tokens, size_t open, size_t& close, std::vector<std::string>& captures) {
    // Only commas at depth 0 split the list: `[x = f(a, b), this]` gives `x=f(a,b)` and `this`.
    // The `]` test comes before the depth changes, so a bracket inside an initializer does not end
    // the list.
    int depth = 0;
    std::string current;
    for (size_t i = open + 1; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        if (depth == 0 && t == "]") {
            close = i;
            if (!current.empty()) captures.push_back(current);
            if (i + 1 >= tokens.size()) return false;
            const std::string& next = tokens[i + 1].text;
            // Without one of these behind it the bracket pair was no lambda, and the caller drops
            // what was collected.
            return next == "(" || next == "{" || next == "<" || next == "mutable" || next == "->" ||
                   next == "constexpr" || next == "noexcept";
        }
        if (t == "(" || t == "[" || t == "{") ++depth;
        if (t == ")" || t == "]" || t == "}") --depth;
        if (depth == 0 && t == ",") {
            captures.push_back(current);
            current.clear();
            continue;
        }
        // Tokens are joined without spaces, except between two words, which would otherwise merge
        // into one.
        if (!current.empty() && (tokens[i].word && tokens[i - 1].word)) current += ' ';
        current += t;
    }
    return false;
}

// Works on the joined text: `&` and `&x` pass by their first character, while `*this`, `=` and
// `n=std::move(n)` count as by value.
bool SafeCapture(const std::string& capture) { return capture.empty() || capture[0] == '&' || capture == "this"; }

std::string Joined(const std::vector<std::string>& captures) {
    std::string out = "[";
    for (size_t i = 0; i < captures.size(); ++i) out += (i ? ", " : "") + captures[i];
    return out + "]";
}

} // namespace

std::vector<Finding> FindCapturesInAwaits(std::string_view source, const std::string& file) {
    const auto tokens = Tokenize(Blank(source));
    std::vector<int> blockOpen, blockClose;
    const auto places = Places(tokens, blockOpen, blockClose);
    std::vector<Finding> findings;
    std::vector<size_t> reported;
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].text != "co_await") continue;
        // The block of the co_await itself, so one inside a lambda body is judged with that body's
        // statements and not with the outer call.
        const int block = places[k].block;
        // The statement: from the boundary before to the one after, within the block.
        const size_t first = static_cast<size_t>(blockOpen[block] + 1);
        const size_t last = static_cast<size_t>(blockClose[block]);
        size_t begin = k;
        while (begin > first) {
            const size_t before = begin - 1;
            // A lambda body earlier in the same expression: its opening brace is no boundary.
            if (tokens[before].text == "}" && places[before].block == block && places[before].nesting == 0 &&
                !IsBoundary(tokens, places, before, block)) {
                // Jumping to the opening brace skips the body. Stepping through it would end at
                // that brace, which IsBoundary takes for the start of a block.
                const auto closed = std::find(blockClose.begin(), blockClose.end(), static_cast<int>(before));
                if (closed != blockClose.end()) {
                    begin = static_cast<size_t>(blockOpen[closed - blockClose.begin()]);
                    continue;
                }
            }
            if (IsBoundary(tokens, places, before, block)) break;
            --begin;
        }
        // `end` is the boundary and stays outside the range. In `co_await [x] { ... }()` it is the
        // body's brace, so the capture list is still covered.
        size_t end = k;
        while (end < last && !IsBoundary(tokens, places, end, block)) ++end;
        for (size_t i = begin; i < end; ++i) {
            // Tokens of nested bodies are passed over. Nesting is not compared, so a lambda among
            // call arguments counts.
            if (places[i].block != block || !StartsCaptureList(tokens, i)) continue;
            size_t close = i;
            std::vector<std::string> captures;
            if (!ReadCaptures(tokens, i, close, captures)) continue;
            const bool unsafe = std::any_of(captures.begin(), captures.end(), [](const auto& c) { return !SafeCapture(c); });
            // Two co_awaits in one statement cover the same range; remembering the token index
            // reports a list once.
            if (unsafe && std::find(reported.begin(), reported.end(), i) == reported.end()) {
                reported.push_back(i);
                findings.push_back({file, tokens[i].line, Joined(captures)});
            }
            i = close;
        }
    }
    return findings;
}

std::vector<Finding> ScanFolders(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::filesystem::path> files;
    for (const auto& folder : folders) {
        // A path that is no directory adds nothing, and the other folders are still scanned.
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting the joined list keeps the report stable
    // between runs.
    std::sort(files.begin(), files.end());
    std::vector<Finding> all;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const auto found = FindCapturesInAwaits(text.str(), path.string());
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

} // namespace awaitcheck
