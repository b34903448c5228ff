#include "platform/core/LateLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::LateLibrary;

// The C library's mathematics: on every machine the game runs on, and not
// something a test could mistake for the game's own code.
constexpr const char* kMathLibrary = "libm.so.6";

TEST(LateLibrary, OpensOnFirstNeedAndBindsAFunctionThatWorks) {
    LateLibrary library(kMathLibrary);
    EXPECT_FALSE(library.isOpen());
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(library.Bind(cosine, "cos")) << library.error();
    EXPECT_TRUE(library.isOpen());
    ASSERT_NE(cosine, nullptr);
    // The library's own function, not a stand-in: cos(pi) is -1.
    EXPECT_DOUBLE_EQ(cosine(std::acos(-1.0)), -1.0);
    EXPECT_TRUE(library.Open());
    EXPECT_TRUE(library.error().empty());
}

TEST(LateLibrary, AMissingFunctionIsNamedAndLeavesNothingBound) {
    LateLibrary library(kMathLibrary);
    double (*missing)(double) = +[](double x) { return x; };
    EXPECT_FALSE(library.Bind(missing, "fennwick_no_such_function"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(library.isOpen());
    EXPECT_NE(library.error().find("fennwick_no_such_function"), std::string::npos) << library.error();
}

TEST(LateLibrary, AMissingLibraryFailsEveryCallAndSaysWhich) {
    LateLibrary library("libfennwick-not-installed.so.7");
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(library.Open());
        EXPECT_FALSE(library.isOpen());
        EXPECT_EQ(library.Find("cos"), nullptr);
        EXPECT_NE(library.error().find("libfennwick-not-installed.so.7"), std::string::npos) << library.error();
    }
}
