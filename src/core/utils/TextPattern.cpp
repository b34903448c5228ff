/*
 * Turns a pattern into a small instruction program and runs that program over text. Compile drives
 * three stages: Parser reads the pattern into a Node tree and fills the program's character sets,
 * Emitter flattens the tree into instructions that refer to those sets by index, and a final Match
 * closes the program. Search then only reads the finished program, keeping its working lists local
 * to the call. Errors in the first two stages are thrown as invalid_argument and become a nullopt
 * result in Compile.
 */
#include "core/utils/TextPattern.h"

#include <cctype>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::Core::Utils {

namespace {

// Also bounds recursion in the parser and emitter, since every nested group or stacked quantifier
// costs at least one pattern character.
constexpr size_t kMaxPatternLength = 1000;
// Needed besides the length limit because counted repeats copy their body: "a{1000}{1000}" is
// short but would expand to a million instructions.
constexpr size_t kMaxInstructions = 20000;
constexpr int kMaxRepeat = 1000;

// 256 flags: which bytes a class admits (already case-folded when asked).
struct CharSet {
    bool admits[256] = {};
    void AddRange(unsigned char from, unsigned char to) {
        // The counter is an int because an unsigned char would wrap from 255 to 0 and never pass a
        // `to` of 255.
        for (int c = from; c <= to; ++c) admits[c] = true;
    }
    // Only ever adds bytes, so several class escapes inside one "[...]" form a union. The loop
    // stays within 0 to 255, the range the cctype predicates accept.
    void AddIf(int (*predicate)(int), bool negate) {
        for (int c = 0; c < 256; ++c)
            if ((predicate(c) != 0) != negate) admits[c] = true;
    }
    void Negate() {
        for (bool& a : admits) a = !a;
    }
    // Covers the ASCII letters only. If either case of a letter is admitted, both become admitted;
    // folding twice changes nothing.
    void FoldCase() {
        for (int c = 'A'; c <= 'Z'; ++c) {
            const int lower = c - 'A' + 'a';
            admits[c] = admits[lower] = admits[c] || admits[lower];
        }
    }
};

int IsWord(int c) { return std::isalnum(c) || c == '_'; }

enum class Op { Char, Any, Begin, End, Split, Jump, Match };

// One step of the program. Char and Any consume a byte and continue at the next index; Begin, End,
// Split and Jump consume nothing.
struct Instruction {
    Op op;
    int charSet = -1; // index into the program's sets for Char
    int x = 0, y = 0; // targets of Split (both) and Jump (x)
};

// Syntax tree node. Only Set uses charSet, only Repeat uses min and max, and a Repeat has exactly
// one child.
struct Node {
    enum class Kind { Empty, Set, Any, Begin, End, Concat, Alt, Repeat } kind = Kind::Empty;
    int charSet = -1;
    std::vector<Node> children;
    int min = 0, max = 0; // max -1 = unbounded
};

// Recursive descent, loosest binding first: Alternation, Concatenation, Repetition, Atom. Methods
// share the cursor pos_, and each leaves it just past what it consumed. Case folding is settled
// here in the sets, so Search needs no case handling.
class Parser {
public:
    Parser(std::string_view pattern, bool ignoreCase, std::vector<CharSet>& sets)
        : p_(pattern), ignoreCase_(ignoreCase), sets_(sets) {}

    Node Parse() {
        Node node = Alternation();
        // Alternation stops early only at a ')' that no group opened, so leftover input has just
        // this one cause.
        if (pos_ != p_.size()) Fail("unbalanced ')'");
        return node;
    }

private:
    [[noreturn]] void Fail(const std::string& what) {
        throw std::invalid_argument(what + " at position " + std::to_string(pos_));
    }
    bool AtEnd() const { return pos_ >= p_.size(); }
    char Peek() const { return p_[pos_]; }

    Node Alternation() {
        Node first = Concatenation();
        if (AtEnd() || Peek() != '|') return first;
        Node alt;
        alt.kind = Node::Kind::Alt;
        alt.children.push_back(std::move(first));
        while (!AtEnd() && Peek() == '|') {
            ++pos_;
            // An empty branch is legal: "a|" gets an empty Concat as its second child, which emits
            // no code and so matches the empty string.
            alt.children.push_back(Concatenation());
        }
        return alt;
    }

    Node Concatenation() {
        Node concat;
        concat.kind = Node::Kind::Concat;
        while (!AtEnd() && Peek() != '|' && Peek() != ')') concat.children.push_back(Repetition());
        return concat;
    }

    Node Repetition() {
        Node atom = Atom();
        // Loops so that quantifiers stack, each wrapping the previous result: "a{2}{3}" becomes a
        // Repeat of a Repeat and matches six a's.
        while (!AtEnd()) {
            int min, max;
            const char c = Peek();
            if (c == '*') min = 0, max = -1;
            else if (c == '+') min = 1, max = -1;
            else if (c == '?') min = 0, max = 1;
            else if (c == '{' && Braces(min, max)) {}
            else break;
            // Braces has already moved pos_ past the '}', so only the one-character quantifiers
            // are skipped here.
            if (c != '{') ++pos_;
            if (!AtEnd() && Peek() == '?') ++pos_; // lazy: same match or none
            if (atom.kind == Node::Kind::Begin || atom.kind == Node::Kind::End) Fail("quantifier after an anchor");
            Node repeat;
            repeat.kind = Node::Kind::Repeat;
            repeat.min = min;
            repeat.max = max;
            repeat.children.push_back(std::move(atom));
            atom = std::move(repeat);
        }
        return atom;
    }

    // "{m}", "{m,}", "{m,n}"; anything else is a literal brace.
    bool Braces(int& min, int& max) {
        // Scans with its own cursor and commits to pos_ only on success. When this returns false
        // the '{' is still unread, and Atom then takes it as a literal.
        size_t at = pos_ + 1;
        auto number = [&](int& out) {
            size_t start = at;
            out = 0;
            while (at < p_.size() && std::isdigit(static_cast<unsigned char>(p_[at]))) {
                out = out * 10 + (p_[at++] - '0');
                // Checked after each digit, so the value never grows far enough to overflow an int
                // however many digits follow.
                if (out > kMaxRepeat) Fail("repeat count above " + std::to_string(kMaxRepeat));
            }
            return at > start;
        };
        if (!number(min)) return false;
        max = min;
        if (at < p_.size() && p_[at] == ',') {
            ++at;
            if (!number(max)) max = -1;
        }
        if (at >= p_.size() || p_[at] != '}') return false;
        if (max != -1 && max < min) Fail("repeat range out of order");
        pos_ = at + 1;
        return true;
    }

    Node Atom() {
        const char c = Peek();
        Node node;
        switch (c) {
        case '(': return Group();
        case '[': return Class();
        case '.':
            ++pos_;
            node.kind = Node::Kind::Any;
            return node;
        case '^':
            ++pos_;
            node.kind = Node::Kind::Begin;
            return node;
        case '$':
            ++pos_;
            node.kind = Node::Kind::End;
            return node;
        // Reached only when no atom precedes the quantifier, as in "*a" or "(+)". Repetition
        // consumes those that follow an atom.
        case '*': case '+': case '?': Fail("nothing to repeat");
        case '\\': {
            ++pos_;
            CharSet set;
            Escape(set);
            return SetNode(set);
        }
        default: {
            ++pos_;
            CharSet set;
            set.admits[static_cast<unsigned char>(c)] = true;
            return SetNode(set);
        }
        }
    }

    Node Group() {
        ++pos_;
        if (p_.substr(pos_, 2) == "?:") pos_ += 2;
        else if (!AtEnd() && Peek() == '?') Fail("unsupported group construct");
        Node inner = Alternation();
        if (AtEnd() || Peek() != ')') Fail("missing ')'");
        ++pos_;
        return inner;
    }

    Node Class() {
        ++pos_;
        CharSet set;
        bool negate = false;
        if (!AtEnd() && Peek() == '^') {
            negate = true;
            ++pos_;
        }
        bool first = true;
        while (true) {
            if (AtEnd()) Fail("missing ']'");
            char c = Peek();
            // A ']' in first place is a literal, also after '^': "[]a]" admits ']' and 'a'.
            if (c == ']' && !first) break;
            first = false;
            ++pos_;
            unsigned char from;
            if (c == '\\') {
                CharSet escaped;
                // A class escape such as \d is merged whole and cannot start a range, so in
                // "[\d-x]" the '-' is read next as a literal.
                if (!Escape(escaped, &from)) {
                    for (int i = 0; i < 256; ++i) set.admits[i] = set.admits[i] || escaped.admits[i];
                    continue;
                }
            } else {
                from = static_cast<unsigned char>(c);
            }
            // A '-' forms a range only with an end after it; in "[a-]" the ']' follows, so '-' is
            // admitted as itself.
            if (pos_ + 1 < p_.size() && Peek() == '-' && p_[pos_ + 1] != ']') {
                ++pos_;
                unsigned char to = static_cast<unsigned char>(p_[pos_++]);
                if (to == '\\') {
                    CharSet ignored;
                    if (!Escape(ignored, &to)) Fail("class escape as a range end");
                }
                if (to < from) Fail("range out of order");
                set.AddRange(from, to);
            } else {
                set.admits[from] = true;
            }
        }
        ++pos_;
        if (negate) {
            // Folding must come before negation. For "[^a]" ignoring case, negating first would
            // leave 'A' admitted, and the fold in SetNode would then bring 'a' back, so the class
            // would admit every byte.
            if (ignoreCase_) set.FoldCase();
            set.Negate();
        }
        return SetNode(set);
    }

    // Reads the escape after a backslash. A single character goes to `single`
    // (when given) and the result is true; a class escape fills `set`.
    bool Escape(CharSet& set, unsigned char* single = nullptr) {
        if (AtEnd()) Fail("pattern ends with '\\'");
        const char c = p_[pos_++];
        auto one = [&](unsigned char ch) {
            if (single) *single = ch;
            else set.admits[ch] = true;
            return true;
        };
        switch (c) {
        case 'd': set.AddIf(+[](int ch) { return std::isdigit(ch); }, false); return false;
        case 'D': set.AddIf(+[](int ch) { return std::isdigit(ch); }, true); return false;
        case 'w': set.AddIf(IsWord, false); return false;
        case 'W': set.AddIf(IsWord, true); return false;
        case 's': set.AddIf(+[](int ch) { return std::isspace(ch); }, false); return false;
        case 'S': set.AddIf(+[](int ch) { return std::isspace(ch); }, true); return false;
        case 't': return one('\t');
        case 'n': return one('\n');
        case 'r': return one('\r');
        default:
            // Rejecting unknown letters and digits makes "\b" or "\1" an error instead of a silent
            // literal; punctuation such as "\." stands for itself.
            if (std::isalnum(static_cast<unsigned char>(c))) Fail(std::string("unsupported escape '\\") + c + "'");
            return one(static_cast<unsigned char>(c));
        }
    }

    Node SetNode(CharSet set) {
        if (ignoreCase_) set.FoldCase();
        Node node;
        node.kind = Node::Kind::Set;
        node.charSet = static_cast<int>(sets_.size());
        sets_.push_back(set);
        return node;
    }

    std::string_view p_;
    size_t pos_ = 0;
    bool ignoreCase_;
    std::vector<CharSet>& sets_;
};

// Lays out code so that each fragment is entered at its first instruction and left by running off
// its end. Forward targets are unknown when a Split or Jump is added, so they are patched by index
// once Here() reaches them.
class Emitter {
public:
    explicit Emitter(std::vector<Instruction>& code) : code_(code) {}

    void Emit(const Node& node) {
        switch (node.kind) {
        case Node::Kind::Empty: return;
        case Node::Kind::Set: Add({Op::Char, node.charSet}); return;
        case Node::Kind::Any: Add({Op::Any}); return;
        case Node::Kind::Begin: Add({Op::Begin}); return;
        case Node::Kind::End: Add({Op::End}); return;
        case Node::Kind::Concat:
            for (const auto& child : node.children) Emit(child);
            return;
        case Node::Kind::Alt: EmitAlt(node, 0); return;
        case Node::Kind::Repeat: EmitRepeat(node); return;
        }
    }

private:
    int Add(Instruction instruction) {
        if (code_.size() >= kMaxInstructions) throw std::invalid_argument("pattern too large");
        code_.push_back(instruction);
        return static_cast<int>(code_.size()) - 1;
    }
    int Here() const { return static_cast<int>(code_.size()); }

    // Emits the branches from index on. "a|b" becomes 0 Split(1,3), 1 Char a, 2 Jump 4, 3 Char b,
    // with whatever follows at 4.
    void EmitAlt(const Node& node, size_t index) {
        if (index + 1 == node.children.size()) {
            Emit(node.children[index]);
            return;
        }
        const int split = Add({Op::Split});
        code_[split].x = Here();
        Emit(node.children[index]);
        const int jump = Add({Op::Jump});
        code_[split].y = Here();
        EmitAlt(node, index + 1);
        code_[jump].x = Here();
    }

    void EmitRepeat(const Node& node) {
        const Node& body = node.children[0];
        // The required copies come first, then the optional part. "a{2,}" gives two Chars, then 2
        // Split(3,5), 3 Char, 4 Jump 2.
        for (int i = 0; i < node.min; ++i) Emit(body);
        if (node.max == -1) {
            const int split = Add({Op::Split});
            code_[split].x = Here();
            Emit(body);
            Add({Op::Jump, -1, split});
            code_[split].y = Here();
            return;
        }
        // Each optional copy has its own Split, and all of them exit to the same end: "a{1,3}"
        // gives 0 Char, 1 Split(2,5), 2 Char, 3 Split(4,5), 4 Char.
        std::vector<int> splits;
        for (int i = node.min; i < node.max; ++i) {
            const int split = Add({Op::Split});
            code_[split].x = Here();
            splits.push_back(split);
            Emit(body);
        }
        for (int split : splits) code_[split].y = Here();
    }

    std::vector<Instruction>& code_;
};

} // namespace

struct TextPattern::Program {
    std::vector<CharSet> sets;
    std::vector<Instruction> code;
    bool ignoreCase = false;
};

// The special members are defined here because destroying a unique_ptr<Program> needs the complete
// type. A moved-from pattern holds no program and must not be searched.
TextPattern::TextPattern(std::unique_ptr<Program> program) : program_(std::move(program)) {}
TextPattern::TextPattern(TextPattern&&) noexcept = default;
TextPattern& TextPattern::operator=(TextPattern&&) noexcept = default;
TextPattern::~TextPattern() = default;

std::optional<TextPattern> TextPattern::Compile(std::string_view pattern, bool ignoreCase, std::string* error) {
    try {
        if (pattern.size() > kMaxPatternLength) throw std::invalid_argument("pattern too long");
        auto program = std::make_unique<Program>();
        program->ignoreCase = ignoreCase;
        Node root = Parser(pattern, ignoreCase, program->sets).Parse();
        Emitter(program->code).Emit(root);
        // Search relies on this last instruction: pc + 1 after a Char or Any is always a valid
        // index, and an empty pattern still has an instruction 0.
        program->code.push_back({Op::Match});
        return TextPattern(std::move(program));
    } catch (const std::invalid_argument& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// Breadth-first over every instruction at once (a Pike machine without
// captures): each text position is visited once, whatever the pattern.
bool TextPattern::Search(std::string_view text) const {
    const auto& code = program_->code;
    const size_t n = code.size();
    std::vector<int> current, next, stack;
    // Last text position at which each instruction was reached. The initial value equals no
    // position, so nothing counts as reached at 0.
    std::vector<size_t> seen(n, static_cast<size_t>(-1));

    // Follows jumps, splits and anchors from `pc` at text position `pos`.
    auto addThread = [&](std::vector<int>& list, int pc, size_t pos) {
        stack.push_back(pc);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            // Keeps each instruction at most once per position, which bounds the work by text
            // length times program size. It also ends loops that consume nothing, as in "(a*)*".
            if (seen[at] == pos) continue;
            seen[at] = pos;
            const Instruction& in = code[at];
            switch (in.op) {
            case Op::Jump: stack.push_back(in.x); break;
            case Op::Split:
                stack.push_back(in.y);
                stack.push_back(in.x);
                break;
            case Op::Begin:
                if (pos == 0) stack.push_back(at + 1);
                break;
            case Op::End:
                // '$' also holds just before a final newline: "ab$" matches "ab\n" at position 2.
                if (pos == text.size() || (pos + 1 == text.size() && text[pos] == '\n')) stack.push_back(at + 1);
                break;
            default: list.push_back(at); break;
            }
        }
    };

    for (size_t pos = 0;; ++pos) {
        // Threads carried over from the previous byte are already marked for this position, so
        // restarting at 0 adds no duplicates.
        addThread(current, 0, pos); // a match may start anywhere
        for (int pc : current)
            if (code[pc].op == Op::Match) return true;
        // Tested after the Match check, so a match that ends exactly at the end of the text still
        // counts.
        if (pos == text.size()) return false;
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        next.clear();
        for (int pc : current) {
            const Instruction& in = code[pc];
            const bool step = in.op == Op::Any ? c != '\n' : in.op == Op::Char && program_->sets[in.charSet].admits[c];
            if (step) addThread(next, pc + 1, pos + 1);
        }
        std::swap(current, next);
    }
}

} // namespace Orchardy::Scripts::Core::Utils
