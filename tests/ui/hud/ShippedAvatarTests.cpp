/*
 * Runs the game's real asset folder through the content system, catalogue and sprite service, and
 * checks that the profile's portraits are found, load as real pictures and show up in the top
 * panel. ShippedContent builds those services on a given frame loop; Initialize must succeed
 * before Profile, which loads its config through the same system. One test compares each avatar
 * with the catalogue file and tallies its pixels. The screenshot tests hand the same profile and
 * sprite service to the panel and count colours on two screen sizes.
 */
#include "HudWorld.h"

#include "data/content/ContentService.h"
#include "data/sprites/SpriteService.h"
#include "platform/content/Catalogue.h"
#include "platform/content/ContentSettings.h"
#include "platform/content/ContentSystem.h"
#include "platform/render/Texture.h"
#include "progress/tables/PlayerProfileConfigRepository.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace hudtest;
namespace fs = std::filesystem;
namespace content = platform::content;

fs::path Assets() { return testsupport::SourceDir() / "assets"; }

// A file that cannot be opened gives an empty string, not an error, so a wrong settings path shows
// up later, when json::parse throws.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The avatars of the shipped profile config with the first default one chosen,
// as the player sees them before picking another.
class ShippedProfile final : public Progress::IPlayerProfileService {
public:
    // Reads _config, since the parameter has been moved from by now. The first avatar marked
    // default wins, because later ones find avatarId already filled; with no default it stays
    // empty.
    explicit ShippedProfile(Progress::PlayerProfileConfig config) : _config(std::move(config)) {
        for (const auto& avatar : _config.avatars) {
            _list.push_back({avatar.id, false, avatar});
            if (avatar.isDefault && avatarId.Value().empty()) avatarId.SetValue(avatar.id);
        }
    }
    const rx::IReadOnlyReactiveProperty<std::string>& currentAvatarIdRx() const override { return avatarId; }
    const std::string& playerName() const override { return _name; }
    const std::vector<Progress::AvatarData>& avatars() const override { return _list; }
    // Throws for an unknown id. The returned reference stays good as long as this object lives,
    // because _list is filled in the constructor and not changed afterwards.
    const Progress::AvatarData& GetAvatarById(const std::string& id) const override {
        for (const auto& avatar : _list)
            if (avatar.id == id) return avatar;
        throw std::out_of_range("no avatar with id " + id);
    }
    void SetCurrentAvatar(const std::string& id) override { avatarId.SetValue(id); }
    void SetPlayerName(const std::string& newName) override { _name = newName; }
    const Progress::PlayerProfileConfig& config() const { return _config; }

    rx::ReactiveProperty<std::string> avatarId{""};

private:
    Progress::PlayerProfileConfig _config;
    std::vector<Progress::AvatarData> _list;
    std::string _name = "Player";
};

// The shipped content set-up: the settings file, the folder catalogue it names
// and the real sprite service over them, on the given frame loop.
struct ShippedContent {
    platform::FrameLoop& loop;
    // Declared before the system, so the folder is still there when this struct lets go of the
    // system that was given its path.
    testsupport::TempDir dataDir;
    std::shared_ptr<content::ContentSystem> system;
    std::unique_ptr<Core::ContentService> service;
    platform::render::TextureCache textures;
    std::shared_ptr<Data::Sprites::SpriteService> sprites;

    explicit ShippedContent(platform::FrameLoop& frameLoop) : loop(frameLoop) {
        std::vector<std::string> problems;
        const auto file = nlohmann::json::parse(ReadFile(Assets() / "platform" / "content.json"));
        auto settings = content::ContentSettings::FromJson(file, &problems);
        settings.appVersion = FENNWICK_VERSION;  // as the app names its catalogue
        EXPECT_TRUE(problems.empty()) << problems.front();
        auto transport = content::ContentSystem::MakeTransport(settings, loop, Assets(), nullptr);
        system = std::make_shared<content::ContentSystem>(loop, settings, Assets(), dataDir.path(), std::move(transport));
        service = std::make_unique<Core::ContentService>(system);
        sprites = std::make_shared<Data::Sprites::SpriteService>(*service, textures, Assets());
    }

    // Reads the catalogue as the boot does; false with a test failure when it is refused.
    bool Initialize() {
        auto init = system->Initialize();
        // The loop is stepped by hand until the boot is done. The cap of 600 steps turns a boot
        // that hangs into a failed expectation instead of an endless test.
        for (int frame = 0; frame < 600 && !init.IsDone(); ++frame) loop.Step(1);
        EXPECT_TRUE(init.Succeeded()) << init.Error();
        // "downloaded" means the catalogue passed the check against its hash file.
        EXPECT_EQ(system->catalogueInfo().state, "downloaded");
        // A state other than "downloaded" fails the test but does not change this result, which
        // depends on the boot alone.
        return init.Succeeded();
    }

    std::shared_ptr<ShippedProfile> Profile() {
        auto load = system->LoadAsset("PlayerProfileConfig");
        EXPECT_TRUE(load.WaitForCompletion()) << load.Error();
        if (!load.Succeeded()) return nullptr;
        // Copied into a string before Release, so that parsing the table does not depend on the
        // asset after its handle is given up.
        const std::string text((*load.Result())->Text());
        load.Release();
        auto repository = testsupport::LoadTable<Progress::PlayerProfileConfigRepository>(text);
        return std::make_shared<ShippedProfile>(repository->playerProfileConfig());
    }
};

// How a picture's pixels fall: drawn at all, and how much of it is the placeholder's magenta.
struct PixelTally {
    int total = 0, opaque = 0, magenta = 0;
};

PixelTally Tally(const platform::render::Texture& texture) {
    PixelTally tally;
    SDL_Surface* surface = texture.Pixels();
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // The pitch is the row length in bytes, padding included, so dividing by 4 gives 32-bit
        // pixels: with a pitch of 384, row 2 starts 192 pixels in. This holds for surfaces of four
        // bytes per pixel.
        const auto* row = static_cast<const uint32_t*>(surface->pixels) + y * surface->pitch / 4;
        for (int x = 0; x < surface->w; ++x) {
            uint8_t r, g, b, a;
            SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
            ++tally.total;
            // Soft edges and clear corners count towards the total only: a pixel with alpha 128
            // stops here, before the colour is looked at.
            if (a < 200) continue;
            ++tally.opaque;
            // Pure 255, 0, 255 counts, while a pink of 255, 120, 220 does not, since its green is
            // not below 80.
            if (r > 200 && g < 80 && b > 200) ++tally.magenta;
        }
    }
    SDL_UnlockSurface(surface);
    return tally;
}

TEST(ShippedAvatars, EveryProfileAvatarIsCataloguedAndDrawn) {
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::scene::SceneManager scenes{loop};
    auto& scene = scenes.CreateScene("Avatars");
    ShippedContent shipped{loop};
    ASSERT_TRUE(shipped.Initialize());
    const auto profile = shipped.Profile();
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(profile->config().avatars.size(), 4u);
    ASSERT_FALSE(profile->avatarId.Value().empty()) << "one avatar is the default";

    std::vector<std::string> problems;
    // The name is joined from string literals with the same version macro that ShippedContent puts
    // into its settings, so both speak of the same version.
    const auto catalogue = content::Catalogue::Parse(ReadFile(Assets() / "content" / ("catalog_" FENNWICK_VERSION ".json")), &problems);
    ASSERT_TRUE(catalogue) << problems.front();

    for (const auto& avatar : profile->config().avatars) {
        SCOPED_TRACE(avatar.id);
        const content::CatalogueEntry* entry = catalogue->Find(avatar.sprite);
        ASSERT_NE(entry, nullptr) << avatar.sprite << " is not in the catalogue";
        // The sprite service reads the image beside the address, so the entry must name that very file.
        EXPECT_EQ(entry->path, avatar.sprite + ".svg");
        EXPECT_TRUE(entry->IsBuiltin()) << "portraits ship with the game";

        auto* image = scene.CreateNode(avatar.id)->AddComponent<platform::ui::Image>();
        auto release = shipped.sprites->SetSpriteSingle(*image, avatar.sprite);
        loop.Step(5);
        const platform::render::Sprite* sprite = image->sprite();
        ASSERT_NE(sprite, nullptr) << "no picture for " << avatar.sprite;
        // A picture alone proves little, since the service can also hand out its missing-sprite
        // picture.
        ASSERT_FALSE(shipped.sprites->IsMissingSprite(sprite));
        EXPECT_GE(sprite->texture->Width(), 96) << "sharp in the 96-unit frame of a 1080-wide screen";
        EXPECT_EQ(sprite->texture->Width(), sprite->texture->Height()) << "the frame is square";
        const PixelTally tally = Tally(*sprite->texture);
        // In whole numbers, a 96 by 96 portrait has 9216 pixels and needs more than 6912 opaque
        // ones.
        EXPECT_GT(tally.opaque, tally.total * 3 / 4) << "the portrait fills its tile";
        EXPECT_EQ(tally.magenta, 0) << "no placeholder colour in the portrait";
        // Checked before Dispose, while this image's handle is the one hold on the picture.
        EXPECT_EQ(shipped.system->ReferenceCount(avatar.sprite), 1);
        release->Dispose();
    }
}

// Willow's sky tile, the default avatar's backdrop.
constexpr uint32_t kWillowSky = 0xA9D8E8;

// The top panel as a new player first sees it: the shipped portraits through the
// real sprite service and catalogue, with the default avatar chosen.
class ShippedAvatarScreens : public PanelScreens {
protected:
    void SetUp() override {
        LoadKit();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(shipped.Initialize());
        shippedProfile = shipped.Profile();
        ASSERT_NE(shippedProfile, nullptr);
        SpawnOnCanvas();
        if (HasFatalFailure()) return;
        // Construct swaps in the shipped profile and sprites, and Setup must follow it for the
        // view to start using them.
        panel->avatarView()->Construct(shippedProfile, shipped.sprites);
        panel->Setup();
        HangFromTop();
    }

    ShippedContent shipped{world.loop};
    std::shared_ptr<ShippedProfile> shippedProfile;
};

TEST_P(ShippedAvatarScreens, DefaultAvatar) {
    ASSERT_EQ(shippedProfile->avatarId.Value(), "Willow");
    Shoot("shipped_avatar", 5);
    const int area = Area("Avatar/Frame/Picture");
    const int sky = Count("Avatar/Frame/Picture", kWillowSky, 10);
    ASSERT_GT(area, 0);
    // Limits follow the picture's area so that they suit both screens: 96 by 96 pixels need more
    // than 1843 of sky and fewer than 184 of white, 64 by 64 more than 819 and fewer than 81.
    EXPECT_GT(sky, area / 5) << "Willow's sky tile fills the frame";
    const int white = Count("Avatar/Frame/Picture", 0xFFFFFF, 8);
    EXPECT_LT(white, area / 50) << "no bare white square where the portrait belongs";
}

INSTANTIATE_TEST_SUITE_P(Phones, ShippedAvatarScreens, ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{720, 1280}),
                         SizeName);

} // namespace
