/*
 * Checks SpriteService directly, with the currency atlas loaded through the real content system.
 * SetSprite and SetSpriteSingle put a sprite on an Image once the content has loaded, so tests
 * call Settle before they read the image. Reference counts in the content system tell how often an
 * asset was loaded and whether it was given back. Lookups that find nothing are expected to log
 * and to return the placeholder, which IsMissingSprite recognises.
 */
#include "data/sprites/SpriteService.h"

#include "data/content/ContentService.h"
#include "data/sprites/AtlasUtils.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"
#include "platform/ui/Image.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Orchardy::Scripts::Data::Sprites;

// The shipped currency atlas behind the real content system, with a load
// latency so a test can catch requests that overlap the first load.
struct SpriteWorld : ::testing::Test {
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::scene::SceneManager scenes{loop};
    std::filesystem::path assets = testsupport::SourceDir() / "assets";
    std::shared_ptr<platform::content::ContentSystem> system;
    std::unique_ptr<Orchardy::Scripts::Core::ContentService> content;
    platform::render::TextureCache textures;
    std::unique_ptr<SpriteService> sprites;
    platform::scene::Scene* scene = nullptr;

    SpriteWorld() {
        platform::content::ContentSettings settings;
        // Keeps a first load open for 50 milliseconds, so two calls in a row both find the atlas
        // not yet there.
        settings.loadLatencyMs = 50;
        system = std::make_shared<platform::content::ContentSystem>(loop, settings, assets, dir / "data", nullptr);
        content = std::make_unique<Orchardy::Scripts::Core::ContentService>(system);
        sprites = std::make_unique<SpriteService>(*content, textures, assets);
        scene = &scenes.CreateScene("Icons");
    }
    platform::ui::Image* NewImage() { return scene->CreateNode("Icon")->AddComponent<platform::ui::Image>(); }
    // Long enough for a 50 millisecond load to finish and for the sprite to be set.
    void Settle() { loop.Step(10); }
};

TEST(AtlasUtils, CurrencySpriteNames) {
    EXPECT_EQ(AtlasUtils::GetSpriteName(ECurrencyIconType::Money), "icon_gold_currency");
    EXPECT_EQ(AtlasUtils::GetSpriteName(ECurrencyIconType::Prem), "icon_prem_currency");
    EXPECT_EQ(AtlasUtils::GetSpriteName(ECurrencyIconType::HP), "icon_heart_currency");
    EXPECT_THROW(AtlasUtils::GetSpriteName(static_cast<ECurrencyIconType>(3)), std::out_of_range);
}

TEST_F(SpriteWorld, CurrencyIconsComeFromTheAtlasLoadedOnce) {
    auto* gold = NewImage();
    auto* gem = NewImage();
    sprites->SetSprite(*gold, ECurrencyIconType::Money);
    // The atlas has arrived before the second request, which therefore reuses it; this wait is
    // what keeps the count at 1.
    Settle();
    sprites->SetSprite(*gem, ECurrencyIconType::Prem);
    Settle();
    ASSERT_NE(gold->sprite(), nullptr);
    ASSERT_NE(gem->sprite(), nullptr);
    EXPECT_EQ(gold->sprite()->name, "icon_gold_currency");
    EXPECT_EQ(gem->sprite()->name, "icon_prem_currency");
    EXPECT_FALSE(sprites->IsMissingSprite(gold->sprite()));
    EXPECT_EQ(system->ReferenceCount(SpriteService::kCurrencyAtlasPath), 1);
}

TEST_F(SpriteWorld, TwoRequestsBeforeTheAtlasArrivedEachLoadIt) {
    auto* image = NewImage();
    sprites->SetSprite(*image, ECurrencyIconType::HP);
    // No loop step lies between the two calls, so the second starts a load of its own and the
    // count ends at 2, even though both ask for the same image and icon.
    sprites->SetSprite(*image, ECurrencyIconType::HP);
    Settle();
    EXPECT_EQ(system->ReferenceCount(SpriteService::kCurrencyAtlasPath), 2);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name, "icon_heart_currency");
}

TEST_F(SpriteWorld, AMissingNameLogsOnceAndShowsThePlaceholder) {
    platform::render::SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Load(assets / "ui/icons/CurrencySpriteAtlas.json", textures));
    const auto* shown = sprites->GetSpriteFromAtlas(&atlas, "icon_star_currency");
    EXPECT_EQ(testsupport::LogLinesWith("No |icon_star_currency| sprite in CurrencySpriteAtlas"), 1);
    EXPECT_TRUE(sprites->IsMissingSprite(shown));
    EXPECT_EQ(shown, sprites->MissingSprite());

    const auto* fallback = sprites->GetSpriteFromAtlas(&atlas, "icon_moon_currency", "icon_gold_currency");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->name, "icon_gold_currency");

    // Neither the name nor its fallback exists, which adds a line about the fallback; a null atlas
    // is reported separately under the requested name.
    sprites->GetSpriteFromAtlas(&atlas, "icon_sun_currency", "icon_void");
    EXPECT_EQ(testsupport::LogLinesWith("No default sprite |icon_void| in CurrencySpriteAtlas"), 1);
    EXPECT_TRUE(sprites->IsMissingSprite(sprites->GetSpriteFromAtlas(nullptr, "icon_gold_currency")));
    EXPECT_EQ(testsupport::LogLinesWith("icon_gold_currency: SpriteAtlas is null"), 1);
}

TEST_F(SpriteWorld, IsMissingSpriteForNoSpriteAndThePlaceholderOnly) {
    EXPECT_TRUE(sprites->IsMissingSprite(nullptr));
    EXPECT_TRUE(sprites->IsMissingSprite(sprites->MissingSprite()));
    // A default-built sprite is not the placeholder object, yet it counts as missing, so the check
    // is more than a comparison of pointers.
    platform::render::Sprite empty;
    EXPECT_TRUE(sprites->IsMissingSprite(&empty));
}

TEST_F(SpriteWorld, ASingleSpriteIsShownAndGivenBackOnDispose) {
    auto* image = NewImage();
    auto release = sprites->SetSpriteSingle(*image, "ui/icons/MissingSprite");
    Settle();
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(system->ReferenceCount("ui/icons/MissingSprite"), 1);
    // The handle holds the one reference to the asset; the image adds no count of its own, so
    // disposing takes it from 1 to 0.
    release->Dispose();
    EXPECT_EQ(system->ReferenceCount("ui/icons/MissingSprite"), 0);
}

} // namespace
