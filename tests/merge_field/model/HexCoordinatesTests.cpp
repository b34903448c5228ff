/*
 * Checks hex grid arithmetic: conversion between offset, cube and world coordinates, distances and
 * directions, and the order in which rings and spirals visit hexes. Conversions are compared with
 * hand-worked tables and then run back to the starting value. Walks are collected into vectors so
 * that order, size and repeats can be compared. The ring tests come first because a spiral is the
 * centre followed by rings of growing radius.
 */
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/HexWalk.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace Orchardy::Scripts::MergeField;

namespace {

// Runs the walk to its end and stores each hex, so pass it only walks of modest size.
std::vector<HexCoordinates> Walk(const HexWalk& walk) { return {walk.begin(), walk.end()}; }

TEST(HexCoordinatesTest, OffsetAndCubeConvertBothWaysWithTruncatingHalves) {
    struct Case { int column, row, x, z; };
    // The rows follow z = column and x = row - column / 2, with the half cut toward zero. Column
    // -3, row 2 gives x = 2 - (-1) = 3; rounding down instead would give 4 and shift negative odd
    // columns by a row.
    const Case cases[] = {
        {0, 0, 0, 0}, {3, 0, -1, 3}, {-1, 0, 0, -1}, {-3, 2, 3, -3}, {4, 5, 3, 4}, {-2, -1, 0, -2}, {5, 1, -1, 5},
    };
    for (const Case& c : cases) {
        const HexCoordinates hex = HexCoordinates::FromOffsetCoordinates(c.column, c.row);
        EXPECT_EQ(hex, HexCoordinates(c.x, c.z)) << c.column << "," << c.row;
        EXPECT_EQ(HexCoordinates::ToOffsetCoordinates(hex), std::make_pair(c.column, c.row));
        EXPECT_EQ(hex.y(), -c.x - c.z);
    }
}

TEST(HexCoordinatesTest, WorldPositionsRaiseOddColumnsByHalfARow) {
    struct Case { HexCoordinates hex; float wx, wy; };
    // The values fit wx = 0.75 * z and wy = 0.8660254 * (x + z / 2). Hex (0, -1) is column -1, row
    // 0, and lies half a row below zero, since its halved column was cut toward zero.
    const Case cases[] = {
        {{0, 0}, 0, 0},
        {HexCoordinates::FromOffsetCoordinates(1, 0), 0.75f, 0.4330127f},
        {{0, -1}, -0.75f, -0.4330127f},
        {HexCoordinates::FromOffsetCoordinates(0, 2), 0, 1.7320508f},
        {HexCoordinates::FromOffsetCoordinates(2, 1), 1.5f, 0.8660254f},
    };
    for (const Case& c : cases) {
        const auto p = HexCoordinates::ToPosition(c.hex);
        EXPECT_NEAR(p.x, c.wx, 1e-6) << c.hex.ToString();
        EXPECT_NEAR(p.y, c.wy, 1e-6) << c.hex.ToString();
        EXPECT_EQ(p.z, 0);
    }
}

TEST(HexCoordinatesTest, FromPositionInvertsToPositionAndResolvesPointsNearCentres) {
    // The range spans both signs on both axes, where rounding to the nearest hex could differ.
    for (int x = -12; x <= 12; ++x)
        for (int z = -12; z <= 12; ++z) {
            const HexCoordinates hex(x, z);
            const auto p = HexCoordinates::ToPosition(hex);
            EXPECT_EQ(HexCoordinates::FromPosition(p), hex) << hex.ToString();
            // A point well inside the hex (a fifth of the inner radius off centre) stays there.
            EXPECT_EQ(HexCoordinates::FromPosition({p.x + 0.08f, p.y - 0.08f, 0}), hex) << hex.ToString();
        }
}

TEST(HexCoordinatesTest, DistanceAndDirectionHelpers) {
    const HexCoordinates c(2, -3);
    EXPECT_EQ(c.DistanceTo(c), 0);
    for (int d = 0; d < 6; ++d) EXPECT_EQ(c.DistanceTo(HexCoordinates::Neighbor(c, static_cast<HexDirection>(d))), 1);
    // The cube differences are 3 in x, 1 in y and 4 in z, and the distance is the largest of them.
    EXPECT_EQ(c.DistanceTo(HexCoordinates(-1, 1)), 4);
    EXPECT_EQ(HexCoordinates::Scale(c, 3), HexCoordinates(6, -9));
    EXPECT_EQ(HexDirectionExtension::Opposite(HexDirection::Ne), HexDirection::Sw);
    EXPECT_EQ(HexDirectionExtension::Opposite(HexDirection::Sw), HexDirection::Ne);
    EXPECT_EQ(HexDirectionExtension::Previous(HexDirection::N), HexDirection::Ne);
    EXPECT_EQ(HexDirectionExtension::Next(HexDirection::Ne), HexDirection::N);
    // The middle number is the derived y: -2 + 3 = 1.
    EXPECT_EQ(c.ToString(), "(2, 1, -3)");
    EXPECT_EQ(c.ToStringOnSeparateLines(), "2\n1\n-3");
    EXPECT_EQ(HexCoordinatesExtension::GetOuterTop({0, 0}).y, 0.5f);
}

TEST(HexWalkTest, RingOfRadiusOneRunsInDirectionOrder) {
    const std::vector<HexCoordinates> expected = {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}};
    EXPECT_EQ(Walk(HexCoordinates::TraverseRing({0, 0}, 1)), expected);
    // A ring of radius 0 is empty and does not yield its centre, so a spiral has to add the centre
    // itself.
    EXPECT_TRUE(Walk(HexCoordinates::TraverseRing({0, 0}, 0)).empty());
}

TEST(HexWalkTest, RingsHoldEveryHexAtTheirDistanceOnce) {
    const HexCoordinates center(3, -1);
    for (int r = 1; r <= 5; ++r) {
        const auto ring = Walk(HexCoordinates::TraverseRing(center, r));
        ASSERT_EQ(ring.size(), static_cast<size_t>(6 * r));
        EXPECT_EQ(ring.front(), HexCoordinates(center.x() + r, center.z()));
        std::set<std::pair<int, int>> seen;
        for (const auto& h : ring) {
            EXPECT_EQ(h.DistanceTo(center), r);
            seen.insert({h.x(), h.z()});
        }
        // Size and distance alone would miss a hex visited twice in place of another; the set
        // catches that.
        EXPECT_EQ(seen.size(), ring.size());
    }
}

TEST(HexWalkTest, SpiralIsCentreThenRingsAndRestartsOnEveryWalk) {
    const HexCoordinates center(-2, 4);
    EXPECT_EQ(Walk(HexCoordinates::TraverseSpiral(center, 0)), std::vector<HexCoordinates>{center});
    const HexWalk spiral = HexCoordinates::TraverseSpiral(center, 10);
    const auto first = Walk(spiral);
    // One centre plus 6 * (1 + 2 + ... + 10) = 330 ring hexes.
    ASSERT_EQ(first.size(), 331u);
    EXPECT_EQ(first[0], center);
    int lastDistance = 0;
    for (const auto& h : first) {
        EXPECT_GE(h.DistanceTo(center), lastDistance);
        lastDistance = h.DistanceTo(center);
    }
    // A second walk over the same object must start afresh, so iterating may not use up the walk.
    EXPECT_EQ(Walk(spiral), first);
    // Lazy: taking the first hexes of a huge spiral is cheap.
    auto it = HexCoordinates::TraverseSpiral(center, 1'000'000).begin();
    // The walk was a temporary and is already destroyed, so the iterator has to carry its own
    // state. One step leaves the centre for the first hex of ring 1.
    ++it;
    EXPECT_EQ(*it, HexCoordinates(center.x() + 1, center.z()));
}

} // namespace
