/*
 * Checks what the JSON reader accepts, what it fills in and how it words its problems. Documents
 * enter as a file, as text or as parsed JSON; the last lets a test change one field of the arm and
 * read it again. Failures come back as a list of strings in the result, and the tests search that
 * list for a piece of text giving the file name, the path to the field and the reason. Paths carry
 * indices into the arm's JSON, so its order matters here.
 */
#include "SkeletonFixture.h"
#include "support/TempDir.h"

#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

using namespace platform::skeleton;
using nlohmann::json;

namespace {

// Matches a part of any problem, so tests can leave out the end of a long message and do not
// depend on the order of the list.
bool HasProblem(const SkeletonLoadResult& r, const std::string& text) {
    for (const auto& p : r.problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

// Puts each problem on its own line, for the output of a failed check.
std::string Joined(const SkeletonLoadResult& r) {
    std::string all;
    for (const auto& p : r.problems) all += p + "\n";
    return all;
}

// One way to spoil the arm. breakIt edits a fresh copy of the document; expected is the text that
// must follow the file name in a problem.
struct BrokenCase {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* expected;
};

} // namespace

TEST(SkeletonLoad, ShippedChestLoadsWithItsAnimationsAndEvent) {
    auto result = SkeletonJson::LoadFile(testsupport::SourceDir() / "assets/skeletons/chest.json");
    ASSERT_TRUE(result.ok()) << Joined(result);
    const SkeletonData& data = *result.data;
    ASSERT_NE(data.FindAnimation("idle"), nullptr);
    const Animation* open = data.FindAnimation("open");
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(open->events.size(), 1u);
    // The key holds an index into the skeleton's event list, not a name, so the name is looked up
    // there.
    EXPECT_EQ(data.events[static_cast<size_t>(open->events[0].event)].name, "opened");
    // Keys may override an event's declared values; unset ones inherit them.
    EXPECT_EQ(open->events[0].stringValue, "lid");
}

TEST(SkeletonLoad, DurationDefaultsToLastKeyAndEventKeysInheritDeclaredValues) {
    auto doc = json::parse(skeletontest::kArmJson);
    // animations[4] is "ticks". Its last key is at 1, so the duration worked out from the keys
    // equals the one removed.
    doc["animations"][4].erase("duration");
    auto result = SkeletonJson::Read(doc, "arm.json");
    ASSERT_TRUE(result.ok()) << Joined(result);
    const Animation* ticks = result.data->FindAnimation("ticks");
    EXPECT_FLOAT_EQ(ticks->duration, 1.0f);
    // The key at time 0 sets neither value, so it takes the 7 and "default" declared with the
    // event. The third key, at 0.75, sets both and keeps its own 2 and "late".
    EXPECT_EQ(ticks->events[0].intValue, 7);
    EXPECT_EQ(ticks->events[0].stringValue, "default");
    EXPECT_EQ(ticks->events[2].intValue, 2);
    EXPECT_EQ(ticks->events[2].stringValue, "late");
}

TEST(SkeletonLoad, EachBrokenDocumentNamesItsProblemWithAPath) {
    // Each edit is small enough to lead to the problem named beside it. In "keys out of order",
    // the third translate key of "curves" moves from 2 to 0.5, which is before the second key at
    // 1. In "duration before last key", the same animation is cut to 3 while its last translate
    // key stays at 4.
    const BrokenCase cases[] = {
        {"unknown parent", [](json& d) { d["bones"][2]["parent"] = "elbow"; }, "bones[2].parent: \"elbow\" is not a bone listed before"},
        {"parent listed later", [](json& d) { d["bones"][1]["parent"] = "lower"; }, "bones[1].parent"},
        {"second root", [](json& d) { d["bones"][2].erase("parent"); }, "bones[2].parent: missing"},
        {"root with parent", [](json& d) { d["bones"][0]["parent"] = "upper"; }, "bones[0].parent: the first bone"},
        {"duplicate bone", [](json& d) { d["bones"][2]["name"] = "upper"; }, "bones[2].name: duplicate name \"upper\""},
        {"no bones", [](json& d) { d["bones"] = json::array(); }, "bones: a skeleton needs at least one bone"},
        {"slot on unknown bone", [](json& d) { d["slots"][0]["bone"] = "wing"; }, "slots[0].bone: unknown bone \"wing\""},
        {"setup attachment not in any skin", [](json& d) { d["slots"][0]["attachment"] = "wing"; },
         "slots[0].attachment: no skin has an attachment \"wing\" for slot \"upper\""},
        {"bad slot colour", [](json& d) { d["slots"][1]["color"] = "orange"; }, "slots[1].color: expected \"#RRGGBB\""},
        {"skin on unknown slot", [](json& d) { d["skins"][1]["attachments"][0]["slot"] = "tail"; },
         "skins[1].attachments[0].slot: unknown slot \"tail\""},
        {"attachment without size", [](json& d) { d["skins"][0]["attachments"][0].erase("width"); },
         "skins[0].attachments[0].width: missing"},
        {"attachment with zero size", [](json& d) { d["skins"][0]["attachments"][0]["height"] = 0; },
         "skins[0].attachments[0].height: must be positive"},
        {"timeline on unknown bone", [](json& d) { d["animations"][0]["bones"][0]["bone"] = "tail"; },
         "animations[0].bones[0].bone: unknown bone \"tail\""},
        {"keys out of order", [](json& d) { d["animations"][5]["bones"][0]["translate"][2]["time"] = 0.5; },
         "animations[5].bones[0].translate[2].time: keys must be in ascending time order"},
        {"negative key time", [](json& d) { d["animations"][3]["bones"][0]["rotate"][0]["time"] = -1; },
         "animations[3].bones[0].rotate[0].time: must not be negative"},
        {"unknown curve", [](json& d) { d["animations"][5]["bones"][0]["translate"][0]["curve"] = "bouncy"; },
         "animations[5].bones[0].translate[0].curve: expected \"linear\", \"stepped\""},
        {"bezier x outside 0..1", [](json& d) { d["animations"][5]["bones"][0]["translate"][2]["curve"] = {1.5, 0, 0.5, 1}; },
         "animations[5].bones[0].translate[2].curve: bezier control x values must be within 0..1"},
        {"unknown event", [](json& d) { d["animations"][4]["events"][1]["name"] = "tock"; },
         "animations[4].events[1].name: unknown event \"tock\""},
        {"duration before last key", [](json& d) { d["animations"][5]["duration"] = 3; },
         "animations[5].duration: ends before the last key at 4"},
        {"attachment key of another slot", [](json& d) { d["animations"][5]["slots"][0]["attachment"][1]["name"] = "upperArm"; },
         "animations[5].slots[0].attachment[1].name: no skin has an attachment \"upperArm\" for this slot"},
        {"attachment key without name", [](json& d) { d["animations"][5]["slots"][0]["attachment"][1].erase("name"); },
         "animations[5].slots[0].attachment[1].name: missing"},
        {"timeline on unknown slot", [](json& d) { d["animations"][5]["slots"][0]["slot"] = "tail"; },
         "animations[5].slots[0].slot: unknown slot \"tail\""},
        {"duplicate animation", [](json& d) { d["animations"][1]["name"] = "left"; }, "animations[1].name: duplicate name \"left\""},
        {"wrong type", [](json& d) { d["bones"][1]["x"] = "ten"; }, "bones[1].x: expected number, got string"},
    };
    for (const BrokenCase& c : cases) {
        // Parsed again for each case, so one edit cannot carry over into the next.
        auto doc = json::parse(skeletontest::kArmJson);
        c.breakIt(doc);
        auto result = SkeletonJson::Read(doc, "arm.json");
        EXPECT_FALSE(result.ok()) << c.what;
        // The file name and the expected text must appear as one unbroken piece, which ties the
        // path to the start of the message.
        EXPECT_TRUE(HasProblem(result, std::string("arm.json: ") + c.expected)) << c.what << ":\n" << Joined(result);
    }
}

// The two edits are in different sections, slots and animations. Finding both problems in one
// result shows that reading goes on after the first, so an author can mend a document in one pass.
TEST(SkeletonLoad, ListsEveryProblemAtOnce) {
    auto doc = json::parse(skeletontest::kArmJson);
    doc["slots"][0]["bone"] = "wing";
    doc["animations"][4]["events"][0]["name"] = "tock";
    auto result = SkeletonJson::Read(doc, "arm.json");
    EXPECT_TRUE(HasProblem(result, "slots[0].bone")) << Joined(result);
    EXPECT_TRUE(HasProblem(result, "animations[4].events[0].name")) << Joined(result);
}

// Covers three stages at which input can fail: text that is cut off and does not parse, valid JSON
// whose top level is an array, and a file that is not there. Each must come back as a problem
// carrying the name of its source.
TEST(SkeletonLoad, UnreadableInputsAreProblemsNotCrashes) {
    EXPECT_TRUE(HasProblem(SkeletonJson::Parse("{ \"bones\": [", "cut.json"), "cut.json: not valid JSON"));
    EXPECT_TRUE(HasProblem(SkeletonJson::Parse("[]", "list.json"), "list.json: expected object, got array"));
    testsupport::TempDir dir;
    // The folder is new and nothing is written to it. Matching from the file name on leaves room
    // for a folder path in front of it.
    EXPECT_TRUE(HasProblem(SkeletonJson::LoadFile(dir.path() / "missing.json"), "missing.json: cannot open"));
}
