/*
 * Runs short source snippets through awaitcheck::FindCapturesInAwaits and compares its reports,
 * then applies ScanFolders to the project's own folders. The snippet tests pin down the rule: a
 * lambda that captures by value is reported when its own statement also awaits, while captures by
 * reference, plain this, and lambdas in another statement or a nested body are left alone. Found
 * flattens the findings to strings, so a mismatch prints readably.
 */
#include "AwaitCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    const char* source;
    std::vector<std::string> found; // "line: capture list"
};

// Order counts in the comparison: the snippet with two lambdas must give "3: [a]" before "4: [b]".
std::vector<std::string> Found(const char* source) {
    std::vector<std::string> out;
    for (const auto& f : awaitcheck::FindCapturesInAwaits(source)) out.push_back(std::to_string(f.line) + ": " + f.capture);
    return out;
}

TEST(AwaitCapture, ReportsByValueCapturesInStatementsThatAwait) {
    const Case cases[] = {
        {"a copied name in the awaited call", "Task<> F() {\n  co_await WaitUntil([path] { return Ready(path); });\n}",
         {"2: [path]"}},
        {"an init capture beside this", "Task<> F() { co_await Load([this, id = std::move(id)] { Use(id); }); }",
         {"1: [this, id=std::move(id)]"}},
        {"copy-all", "Task<> F() { auto n = co_await Run([=] { return x; }); }", {"1: [=]"}},
        {"a lambda elsewhere in the statement, called at once",
         "Task<> F() {\n  int n = [s] { return s.size(); }() + co_await Count();\n}", {"2: [s]"}},
        {"in a condition", "Task<> F() { if (co_await Ask([name] { return name; })) Go(); }", {"1: [name]"}},
        {"over two lines", "Task<> F() {\n  co_await task::WhenAll(\n      Run([a] {}),\n      Run([b] {}));\n}",
         {"3: [a]", "4: [b]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Found(c.source), c.found);
    }
}

TEST(AwaitCapture, LeavesSafeFormsAlone) {
    const Case cases[] = {
        {"by reference and this", "Task<> F() { co_await WaitUntil([&, this] { return done; }); co_await G([&x] {}); }", {}},
        {"an empty capture list", "Task<> F() { co_await Run([] { return 1; }); }", {}},
        {"named first, in its own statement", "Task<> F() {\n  auto ready = [path] { return Ready(path); };\n  co_await WaitUntil(ready);\n}", {}},
        {"a statement before the await",
         "Task<> F() { Subscribe([id] { Drop(id); }); co_await NextFrame(); }", {}},
        {"a block before the await", "Task<> F() { if (x) { Run([id] {}); } co_await NextFrame(); }", {}},
        {"inside the body of a lambda coroutine, awaiting there",
         "void F() { Forget([](Foo& f) -> Task<> { co_await f.Go(); }(foo)); }", {}},
        {"a lambda inside a nested body in the statement",
         "Task<> F() { co_await Run([&] { Later([id] { Drop(id); }); }); }", {}},
        {"subscripts and attributes", "Task<> F() { co_await Use(values[i], [[maybe_unused]] int); }", {}},
        {"comments and strings", "Task<> F() {\n  // co_await Run([a] {});\n  co_await Say(\"[a] { }\");\n  /* [b] {} */ co_await X();\n}", {}},
        {"a lambda statement with no await", "void F() { Run([id] { Drop(id); }); }", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Found(c.source), c.found);
    }
}

// The suite's run of the check over everything the project compiles.
TEST(AwaitCapture, TheSourcesHaveNoCaptureInAnAwaitingStatement) {
    const char* root = std::getenv("FENNWICK_SOURCE_DIR");
    // Ends the test when the variable is unset, because a path cannot be built from a null
    // pointer.
    ASSERT_NE(root, nullptr);
    const std::filesystem::path base(root);
    // The tests folder holds the snippets above too; they stay out of the findings because the
    // check must skip string literals.
    const auto findings = awaitcheck::ScanFolders({base / "src", base / "tests", base / "tools", base / "bench"});
    for (const auto& f : findings) ADD_FAILURE() << f.file << ":" << f.line << ": " << f.capture;
}

} // namespace
