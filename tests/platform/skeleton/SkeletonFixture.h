/*
 * Holds the arm skeleton as JSON text together with a loader that parses it, for the skeleton
 * tests to share. Tests take the parsed data from LoadArm, write the text to a file, or parse it
 * themselves and change a field to break it. They refer to its parts by index and by value:
 * bones[1] is "upper", animations[4] is "ticks" and animations[5] is "curves". Adding entries at
 * the end of a list is therefore less disruptive than inserting or reordering them.
 */
#pragma once
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace skeletontest {

// An arm: root -> upper (at 0,10) -> lower (at 5,0 of upper), one sprite on
// each. Animations use constant or linear keys so the expected pose is easy
// to state from the keys.
inline const char* kArmJson = R"({
  "name": "arm",
  "bones": [
    { "name": "root" },
    { "name": "upper", "parent": "root", "y": 10, "length": 5 },
    { "name": "lower", "parent": "upper", "x": 5, "length": 4 }
  ],
  "slots": [
    { "name": "upper", "bone": "upper", "attachment": "upperArm" },
    { "name": "lower", "bone": "lower", "attachment": "lowerArm", "color": "#FF8000" }
  ],
  "skins": [
    { "name": "default", "attachments": [
      { "slot": "upper", "name": "upperArm", "sprite": "bar", "x": 2.5, "width": 5, "height": 1 },
      { "slot": "lower", "name": "lowerArm", "sprite": "bar", "x": 2, "width": 4, "height": 1 },
      { "slot": "lower", "name": "fist", "sprite": "dot", "width": 2, "height": 2 }
    ]},
    { "name": "gloved", "attachments": [
      { "slot": "lower", "name": "fist", "sprite": "glove", "width": 3, "height": 3 }
    ]}
  ],
  "events": [ { "name": "tick", "int": 7, "string": "default" } ],
  "animations": [
    { "name": "left", "duration": 1, "bones": [ { "bone": "upper", "translate": [ { "time": 0, "x": -10 } ] } ] },
    { "name": "right", "duration": 1, "bones": [ { "bone": "upper", "translate": [ { "time": 0, "x": 10 } ] } ] },
    { "name": "sweep", "duration": 1, "bones": [ { "bone": "upper", "translate": [ { "time": 0, "x": 0 }, { "time": 1, "x": 10 } ] } ] },
    { "name": "bend", "duration": 2, "bones": [ { "bone": "lower", "rotate": [ { "time": 0, "angle": 90 } ] } ] },
    { "name": "ticks", "duration": 1, "events": [
      { "time": 0, "name": "tick" }, { "time": 0.25, "name": "tick", "int": 1 },
      { "time": 0.75, "name": "tick", "int": 2, "string": "late" }, { "time": 1, "name": "tick", "int": 3 } ] },
    { "name": "curves", "duration": 4,
      "bones": [ { "bone": "upper",
        "translate": [
          { "time": 0, "x": 0, "y": 0 },
          { "time": 1, "x": 10, "y": 20, "curve": "stepped" },
          { "time": 2, "x": 20, "y": 20, "curve": [0.5, 0, 0.5, 1] },
          { "time": 4, "x": 40, "y": 20 } ],
        "rotate": [ { "time": 1, "angle": 30 }, { "time": 3, "angle": 90 } ],
        "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 2, "x": 3, "y": 0.5 } ] } ],
      "slots": [ { "slot": "lower",
        "attachment": [ { "time": 0, "name": "lowerArm" }, { "time": 2, "name": "fist" }, { "time": 3, "name": null } ],
        "color": [ { "time": 0, "color": "#000000" }, { "time": 2, "color": "#FFFFFF80" } ] } ] }
  ]
})";

// Parses the text again on each call, so two players set up from two calls do not share a data
// object. The second argument is the name that problem messages start with. A failed parse is
// recorded as a failure of the running test, with the first problem as its message, and the call
// still returns whatever data the result holds.
inline std::shared_ptr<const platform::skeleton::SkeletonData> LoadArm() {
    auto result = platform::skeleton::SkeletonJson::Parse(kArmJson, "arm.json");
    EXPECT_TRUE(result.ok()) << (result.problems.empty() ? "" : result.problems.front());
    return result.data;
}

} // namespace skeletontest
