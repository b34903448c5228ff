/*
 * Checks that a run seed makes the process-wide seed source repeatable until it is forgotten.
 */
#include "core/utils/ProcessRandom.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

namespace Utils = Orchardy::Scripts::Core::Utils;

std::vector<uint64_t> Draws(int n) {
    std::vector<uint64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(Utils::FreshSeed());
    return out;
}

TEST(ProcessRandom, ARunSeedMakesEveryFreshSeedRepeatableAndSeedsDiffer) {
    Utils::UseRunSeed(7);
    const auto first = Draws(16);
    // Setting the same seed again restarts the sequence, without which the next draws would simply
    // continue it.
    Utils::UseRunSeed(7);
    EXPECT_EQ(Draws(16), first) << "the same seed draws the same sequence";
    EXPECT_EQ(std::set<uint64_t>(first.begin(), first.end()).size(), first.size()) << "the draws differ from each other";
    Utils::UseRunSeed(8);
    EXPECT_NE(Draws(16), first);
    EXPECT_EQ(Utils::runSeed(), 8u);

    // The seed is shared by the process, so it has to be cleared here or later tests would inherit
    // it.
    Utils::ForgetRunSeed();
    EXPECT_FALSE(Utils::runSeed());
    EXPECT_NE(Draws(4), Draws(4)) << "without a run seed the device's entropy is back";
}

} // namespace
