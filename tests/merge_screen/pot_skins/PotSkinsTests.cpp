/*
 * Checks the pot skin settings at three levels: the shipped JSON with its atlas, small JSON texts
 * with faults in them, and the sprites drawn on a canvas. The tests on shipped data go through one
 * helper that reads the file and expects no reported problem, then match its frame names against
 * the atlas. Look-ups come in two kinds, one that throws for an unknown id and one that reports
 * absence, and both are held to that. The last test also writes a picture for each screen size
 * into the temporary directory.
 */
#include "merge_screen/tools/pots/PotSkinSpriteSource.h"
#include "merge_screen/tools/pots/PotTableRenderingConfig.h"

#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/records/RewardData.h"
#include "platform/ui/Image.h"
#include "support/ScreenshotPixels.h"
#include "support/ScreenshotWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

using namespace Orchardy::Scripts;
using MergeScreen::Tools::PotSkinIcons;
using MergeScreen::Tools::PotSkinSpriteSource;
using MergeScreen::Tools::PotTableRenderingConfig;

const std::filesystem::path kPots = testsupport::SourceDir() / "assets" / "merge_screen" / "pots";

// A file that cannot be opened throws nothing here and comes back as empty text, so a wrong path
// has to be caught by whoever parses the result.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<PotTableRenderingConfig> Shipped() {
    std::vector<std::string> problems;
    auto config = PotTableRenderingConfig::Read(ReadFile(kPots / "PotTableRenderingConfig.json"), &problems);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
    return config;
}

TEST(PotSkins, TheShippedSkinsIncludeTheDefaultAndEveryPictureIsInTheirAtlas) {
    auto config = Shipped();
    ASSERT_NE(config, nullptr);
    ASSERT_NE(config->TryGetConfig("frog"), nullptr);
    EXPECT_EQ(config->TryGetConfig("frog")->id, "frog");
    platform::render::TextureCache textures;
    platform::render::SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Load(kPots / "PotSkinsSpriteAtlas.json", textures));
    for (const auto& [id, skin] : config->potSkins) {
        // The map key and the id stored inside the skin are two copies of one name and have to
        // agree.
        EXPECT_EQ(skin.id, id);
        for (const std::string& frame : {skin.icon, skin.skin, skin.sdf})
            EXPECT_NE(atlas.FindSprite(frame), nullptr) << id << ": " << frame;
    }
}

TEST(PotSkins, DirectLookUpsFailForAnUnknownSkinAndTheTriedOneReportsAbsence) {
    auto config = Shipped();
    EXPECT_EQ(config->GetIcon("owl"), config->potSkins.at("owl").icon);
    EXPECT_EQ(config->GetSkin("owl"), config->potSkins.at("owl").skin);
    EXPECT_EQ(config->GetSdf("owl"), config->potSkins.at("owl").sdf);
    EXPECT_THROW((void)config->GetIcon("dragon"), std::out_of_range);
    EXPECT_THROW((void)config->GetSkin("dragon"), std::out_of_range);
    EXPECT_THROW((void)config->GetSdf("dragon"), std::out_of_range);
    EXPECT_EQ(config->TryGetConfig("dragon"), nullptr);
    // The common reward view asks without failing.
    PotSkinIcons icons(config);
    EXPECT_EQ(icons.GetIcon("owl"), config->potSkins.at("owl").icon);
    EXPECT_EQ(icons.GetIcon("dragon"), "");
    EXPECT_EQ(PotSkinIcons(nullptr).GetIcon("frog"), "");
}

TEST(PotSkins, ABrokenAssetKeepsItsReadableSkinsAndNamesEveryFault) {
    struct Case {
        const char* json;
        bool readable;
        size_t skins;
        std::vector<std::string> problems;
    };
    // An array as the root gives no config at all, while an empty object gives a config with no
    // skins and two problems. In the last case owl has no skin key: it is left out, so one of two
    // skins remains, and the whole entry gets a single message. A missing potViewTemplate is not
    // reported, as the second and third cases show.
    const std::vector<Case> cases{
        {"[1, 2]", false, 0, {"the document is not a JSON object"}},
        {"{}", true, 0, {"potSkins is missing", "the default skin 'frog' is missing"}},
        {R"({"potSkins": {"owl": {"icon": "a", "skin": "b", "sdf": "c"}}})", true, 1, {"the default skin 'frog' is missing"}},
        {R"({"potViewTemplate": "t", "potSkins": {"frog": {"icon": "a", "skin": "b", "sdf": "c"}, "owl": {"icon": "a", "sdf": ""}}})",
         true, 1, {"potSkins.owl lacks its icon, skin or sdf"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        auto config = PotTableRenderingConfig::Read(c.json, &problems);
        EXPECT_EQ(config != nullptr, c.readable) << c.json;
        // An unreadable document has no config to count, so the 0 in its case is never compared.
        if (config) {
            EXPECT_EQ(config->potSkins.size(), c.skins) << c.json;
        }
        // Whole lists are compared, so the order and the wording of the messages are fixed too.
        EXPECT_EQ(problems, c.problems) << c.json;
    }
}

TEST(PotSkins, APotRewardShowsItsSkinsIconAndAnUnknownSkinShowsNone) {
    auto config = Shipped();
    platform::render::TextureCache textures;
    platform::render::SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Load(kPots / "PotSkinsSpriteAtlas.json", textures));
    // Declared after the atlas whose address it is given, so it is destroyed first.
    PotSkinSpriteSource source(config, &atlas);
    EXPECT_EQ(source.type(), "potConfig");

    const Rewards::ResolvedRewardSprite owl = source.Resolve(Rewards::RewardData("owl", 1, "Pot"));
    ASSERT_NE(owl.sprite, nullptr);
    EXPECT_EQ(owl.sprite->name, config->GetIcon("owl"));
    EXPECT_FALSE(owl.scaleToExtend.has_value());
    EXPECT_FALSE(owl.isMaxLvl);

    EXPECT_EQ(source.Resolve(Rewards::RewardData("dragon", 1, "Pot")).sprite, nullptr);
    EXPECT_EQ(PotSkinSpriteSource(nullptr, &atlas).Resolve(Rewards::RewardData("frog", 1, "Pot")).sprite, nullptr);
}

// Every skin's icon, body and glow side by side, as a reward cell and the turntable would draw them.
TEST(PotSkins, ScreenshotsOfTheSkinsAtBothPhoneSizes) {
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
        testsupport::ScreenshotWorld s(width, height);
        auto config = Shipped();
        platform::render::SpriteAtlas atlas;
        ASSERT_TRUE(atlas.Load(kPots / "PotSkinsSpriteAtlas.json", s.textures, s.scale()));
        platform::scene::Node* canvas = s.Spawn("Canvas", R"({"name":"Canvas","components":[
            {"type":"RectTransform"},{"type":"Canvas"},{"type":"Image","color":"#5B7FA6","raycastTarget":false}]})");
        int row = 0;
        for (const auto& [id, skin] : config->potSkins) {
            int column = 0;
            for (const std::string& frame : {skin.icon, skin.skin, skin.sdf}) {
                // Laid out for a 1080-wide screen, as the game's templates are.
                const auto px = [&s](int units) { return std::to_string(static_cast<int>(units * s.scale())); };
                // Columns sit at -320, 0 and 320 units and rows at 360, 0 and so on downwards, so
                // the 256-unit cells leave gaps of 64 across and 104 down.
                const std::string json = R"({"name":")" + id + std::to_string(column) + R"(","components":[
                    {"type":"RectTransform","anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"sizeDelta":[)" + px(256) + "," + px(256) +
                                         R"(],"anchoredPosition":[)" + px((column - 1) * 320) + "," + px((1 - row) * 360) + R"(]},
                    {"type":"Image","preserveAspect":true,"raycastTarget":false}]})";
                platform::scene::Node* cell = s.Spawn(id + std::to_string(column), json);
                ASSERT_NE(cell, nullptr);
                cell->SetParent(canvas, false);
                auto* image = cell->GetComponent<platform::ui::Image>();
                ASSERT_NE(image, nullptr);
                const platform::render::Sprite* sprite = atlas.FindSprite(frame);
                ASSERT_NE(sprite, nullptr) << frame;
                image->setSprite(sprite);
                ++column;
            }
            ++row;
        }
        s.loop.Step(2);
        const auto dir = std::filesystem::temp_directory_path() / "fennwick-screens";
        std::filesystem::create_directories(dir);
        // The width in the name keeps the two sizes from overwriting each other.
        EXPECT_TRUE(s.device.SavePng(dir / ("merge_screen_pot_skins_" + std::to_string(width) + ".png")));
        // The frog's body (the middle column's top row) is green below its rim.
        const float unit = s.scale();
        // Sampled 40 units below the centre of the top middle cell; at scale 1 on the 1080 by 1920
        // screen that is the point (540, 1280), as 960 + 360 - 40. The frog must therefore come
        // first in the map.
        EXPECT_TRUE(testsupport::NearColor(s.At(width / 2.0f, height / 2.0f + 360 * unit - 40 * unit), 0x5DAE4B, 40));
    }
}

} // namespace
