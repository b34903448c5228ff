#include "support/TempDir.h"

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>

namespace {

using platform::skeleton::Animation;
using platform::skeleton::BoneTimeline;
using platform::skeleton::SkeletonData;

nlohmann::json ReadJson(const std::string& name) {
    std::ifstream in(testsupport::SourceDir() / "assets" / "skeletons" / name);
    return nlohmann::json::parse(in, nullptr, false);
}

struct Value {
    float x, y;
};

// A bone's offset from the setup pose at a clip's first or last key; a clip
// that does not key it leaves it in the setup pose.
Value At(const Animation& clip, int bone, BoneTimeline::Kind kind, bool end) {
    for (const BoneTimeline& timeline : clip.bones) {
        if (timeline.bone != bone || timeline.kind != kind || timeline.keys.empty()) continue;
        const auto& key = end ? timeline.keys.back() : timeline.keys.front();
        return {key.x, key.y};
    }
    return kind == BoneTimeline::Kind::Scale ? Value{1, 1} : Value{0, 0};
}

// Bones whose pose jumps between the end of `from` and the start of `to`.
std::string Jumps(const SkeletonData& data, const Animation& from, const Animation& to) {
    std::string jumps;
    for (int bone = 0; bone < static_cast<int>(data.bones.size()); ++bone)
        for (BoneTimeline::Kind kind : {BoneTimeline::Kind::Translate, BoneTimeline::Kind::Rotate, BoneTimeline::Kind::Scale}) {
            const Value a = At(from, bone, kind, true), b = At(to, bone, kind, false);
            if (std::abs(a.x - b.x) > 1e-3f || std::abs(a.y - b.y) > 1e-3f)
                jumps += data.bones[static_cast<size_t>(bone)].name + " kind " + std::to_string(static_cast<int>(kind)) + "; ";
        }
    return jumps;
}

class DailyPiffSkeleton : public ::testing::Test {
protected:
    void SetUp() override {
        auto loaded = platform::skeleton::SkeletonJson::LoadFile(testsupport::SourceDir() / "assets/skeletons/daily_piff.json");
        for (const std::string& problem : loaded.problems) ADD_FAILURE() << problem;
        ASSERT_TRUE(loaded.data);
        data = loaded.data;
    }
    const Animation& Clip(const char* name) const {
        const Animation* clip = data->FindAnimation(name);
        if (!clip) throw std::runtime_error(std::string("no clip ") + name);
        return *clip;
    }
    std::shared_ptr<const SkeletonData> data;
};

// Every part the rig draws is a frame of its sheet: a missing one is skipped
// at run time with a warning only, so the character would show with a hole.
TEST_F(DailyPiffSkeleton, EveryAttachmentIsAFrameOfItsSheet) {
    const nlohmann::json rig = ReadJson("daily_piff.json");
    const nlohmann::json atlas = ReadJson("daily_piff.atlas.json");
    ASSERT_TRUE(atlas.contains("frames"));
    int attachments = 0;
    for (const auto& skin : rig.at("skins"))
        for (const auto& attachment : skin.at("attachments")) {
            const std::string sprite = attachment.value("sprite", attachment.at("name").get<std::string>());
            EXPECT_TRUE(atlas["frames"].contains(sprite)) << sprite;
            ++attachments;
        }
    EXPECT_GT(attachments, 0);
}

// The window plays "act_in" then loops "act" when a day is done, and "act_out"
// then loops "idle_1" once it is claimed: each hand-over and each loop's seam
// must meet in the same pose, or the character visibly snaps.
TEST_F(DailyPiffSkeleton, ClipsMeetWithoutASnap) {
    struct Seam {
        const char* from;
        const char* to;
    };
    for (const Seam seam : {Seam{"idle_1", "idle_1"}, Seam{"act", "act"}, Seam{"act_in", "act"}, Seam{"act_out", "idle_1"}}) {
        SCOPED_TRACE(std::string(seam.from) + " -> " + seam.to);
        EXPECT_EQ(Jumps(*data, Clip(seam.from), Clip(seam.to)), "");
    }
    for (const char* looping : {"idle_1", "act"})
        for (const BoneTimeline& timeline : Clip(looping).bones) {
            EXPECT_EQ(timeline.keys.front().time, 0.f) << looping;
            EXPECT_NEAR(timeline.keys.back().time, Clip(looping).duration, 1e-4f) << looping << " ends before its loop";
        }
}

} // namespace
