/*
 * Builds the surroundings a reward view needs in a test and takes them down again. World sets up
 * the rig and makes its loop current, then Game loads sprites, registers component types, fills
 * and starts the container, installs the injector and loads the shipped templates. A test then
 * calls Spawn with its own JSON, and the injector passes the container to the view components.
 * Game borrows the loop, scenes, interface and templates by reference, so they must outlive it. It
 * also sets static hooks for content and time texts, which its destructor clears.
 */
#pragma once
// The game side the reward views need, over any frame loop and interface:
// the shipped field configuration with icons of its own, static data with
// the tooltip config and sticker assets, pot skins, a sound recorder, the
// component types and an injector that constructs every view from one
// container, and built-in content holding a single-reward tooltip.
#include "ui/reward_tooltips/RewardTooltipComponents.h"
#include "ui/reward_views/CommonRewardViewComponents.h"
#include "ui/reward_views/IPotSkinIcons.h"
#include "ui/tooltips/TooltipConfigRepository.h"
#include "ui/views/ViewBehaviour.h"

#include "collections/tables/StickerCollectionAssetsConfigRepository.h"
#include "collections/tables/StickerCollectionConfigRepository.h"
#include "collections/tables/StickerCollectionSetsConfigRepository.h"
#include "collections/tables/StickerCollectionStickerConfigRepository.h"
#include "collections/tables/StickerPackChancesConfigRepository.h"
#include "collections/tables/StickerPackConfigRepository.h"
#include "core/audio/ISoundService.h"
#include "core/time/TimeConverter.h"
#include "data/content/ContentReference.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldConfigReader.h"

#include "platform/content/ContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/text/FontLibrary.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "support/RecordingSounds.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"
#include "support/TempDir.h"
#include "support/UiRig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace rewardviewstest {

using namespace Orchardy::Scripts;
namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string instead of an error, so the trouble first
// appears where the text is parsed.
inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sprites by name: pictures a test adds, then the kit, then the currency icons.
struct NamedSprites final : platform::render::ISpriteSource {
    // The transparent comparator lets find take a string_view without building a string. Map
    // entries do not move, so a pointer handed out by FindSprite stays valid while further
    // pictures are added.
    std::map<std::string, platform::render::Sprite, std::less<>> pictures;
    platform::render::SpriteAtlas kit, currencies;

    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        // An added picture hides an atlas sprite of the same name, so a test can replace a shipped
        // image without touching the atlases.
        if (auto found = pictures.find(name); found != pictures.end()) return &found->second;
        if (const auto* sprite = kit.FindSprite(name)) return sprite;
        return currencies.FindSprite(name);
    }
    // A picture known only by its size: enough for every view but a screenshot.
    void AddBlank(const std::string& name, float width = 128, float height = 128) {
        platform::render::Sprite sprite;
        sprite.name = name;
        sprite.rect = {0, 0, width, height};
        // Adding a name a second time overwrites the sprite in place, so pointers already handed
        // out then see the new size.
        pictures[name] = sprite;
    }
};

class FakeStaticData final : public testsupport::StaticDataStub {
public:
    // Only the tooltips and the sticker assets carry data. The sticker, set, pack and chance
    // tables are loaded from empty arrays, so a test can count on a pack's icon but not on
    // stickers, sets or odds.
    FakeStaticData(const std::string& tooltips, const std::string& stickerAssets)
        : _tooltips(testsupport::LoadTable<Core::TooltipConfigRepository>(tooltips)) {
        const auto stickers = testsupport::LoadTable<Collections::StickerCollectionStickerConfigRepository>("[]");
        const auto sets = testsupport::LoadTable<Collections::StickerCollectionSetsConfigRepository>("[]");
        const auto assets = testsupport::LoadTable<Collections::StickerCollectionAssetsConfigRepository>(stickerAssets);
        const auto packs = testsupport::LoadTable<Collections::StickerPackConfigRepository>("[]");
        const auto chances = testsupport::LoadTable<Collections::StickerPackChancesConfigRepository>("[]");
        _stickers = std::make_unique<Collections::StickerCollectionConfigRepository>(*stickers, *sets, *assets, *packs, *chances);
    }
    // Both getters dereference pointers filled by the constructor, and the references they return
    // last as long as this object.
    const Core::TooltipConfigRepository& tooltipConfig() const override { return *_tooltips; }
    const Collections::StickerCollectionConfigRepository& stickerCollectionConfig() const override { return *_stickers; }

private:
    std::unique_ptr<Core::TooltipConfigRepository> _tooltips;
    std::unique_ptr<Collections::StickerCollectionConfigRepository> _stickers;
};

struct FakePotSkins final : Core::IPotSkinIcons {
    // Depends on the id alone, so a test can work out the expected name: skin "7" gives
    // "icons/pot_7".
    std::string GetIcon(const std::string& skinId) const override { return "icons/pot_" + skinId; }
};

using RecordingSounds = testsupport::RecordingSounds;

// The item "BreadItem3" has a single-reward tooltip in this config; so do
// the coin craze and the first sticker pack. Coins and gems have none.
inline const char* kTooltipConfig = R"({"tooltips": [
    {"rewardId": "BreadItem3", "tooltip": "tooltips/ItemTooltip"},
    {"rewardId": "CoinCraze", "tooltip": "tooltips/ItemTooltip"},
    {"rewardId": "pack_1", "tooltip": "tooltips/ItemTooltip"}]})";

inline const char* kStickerAssets = R"({"sets": {}, "packs": {
    "pack_1": {"rewardIcon": "Stickers/packs/pack_1_icon", "animationController": "", "audioPath": ""}}})";

struct Game {
    platform::FrameLoop& loop;
    platform::scene::SceneManager& scenes;
    platform::ui::UiSystem& ui;
    platform::scene::TemplateRegistry& templates;
    testsupport::TempDir dataDir;
    NamedSprites sprites;
    std::shared_ptr<MergeField::MergeFieldConfig> fieldConfig;
    // Member initializers run before the constructor's body, so the static data and the sounds
    // already exist when the container binds them.
    std::shared_ptr<FakeStaticData> staticData = std::make_shared<FakeStaticData>(kTooltipConfig, kStickerAssets);
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    std::shared_ptr<platform::content::ContentSystem> content;
    di::Container container;

    Game(platform::FrameLoop& loop_, platform::scene::SceneManager& scenes_, platform::ui::UiSystem& ui_,
         platform::scene::ComponentRegistry& components, platform::scene::TemplateRegistry& templates_,
         platform::render::TextureCache& textures, float spriteScale)
        : loop(loop_), scenes(scenes_), ui(ui_), templates(templates_) {
        const fs::path root = testsupport::SourceDir();
        std::vector<std::string> problems;
        fieldConfig = MergeField::MergeFieldConfigReader::Parse(ReadText(root / "assets/config/MergeFieldConfig.json"), &problems);
        EXPECT_NE(fieldConfig, nullptr) << (problems.empty() ? "" : problems.front());
        // Set after parsing, so these names win over whatever the configuration file holds and the
        // tests do not change with it.
        fieldConfig->mortarToolIcon = "icons/mortar";
        fieldConfig->flaskToolIcon = "icons/flask";
        fieldConfig->storyMessengerIcon = "icons/story";
        fieldConfig->renovationIcon = "icons/renovation";
        fieldConfig->xpIcon = "icons/xp";
        fieldConfig->roomUnlockIcon = "icons/room";
        fieldConfig->coinCrazeSprite = "icons/coin_craze";

        EXPECT_TRUE(sprites.kit.Load(root / "assets/ui/kit/KitSpriteAtlas.json", textures, spriteScale));
        // The currency atlas is loaded at twice the kit's scale; World passes 1, which gives 1 for
        // the kit and 2 for the currencies.
        EXPECT_TRUE(sprites.currencies.Load(root / "assets/ui/icons/CurrencySpriteAtlas.json", textures, spriteScale * 2));
        // The interface gets a pointer to the source and not a copy, so pictures a test adds after
        // construction can still be found by name.
        ui.SetSprites(&sprites);

        // The caller's registry may already hold the interface types, so they are registered only
        // when RectTransform is not found. All component types go in before the shipped templates
        // load below, since templates name their components by type.
        if (!components.Find("RectTransform")) platform::ui::RegisterUiComponents(components);
        platform::particles::RegisterParticleComponents(components, &sprites);
        Core::RegisterRewardTooltipComponents(components);
        EXPECT_TRUE(Core::RegisterCommonRewardViewComponents(components));

        // Aliasing an empty owner gives a shared_ptr that points at the registry without owning
        // it, so dropping the last copy does not delete an object that belongs to the caller. The
        // scene manager is wrapped the same way further down.
        std::shared_ptr<platform::scene::TemplateRegistry> sharedTemplates(std::shared_ptr<void>{}, &templates);
        container.Bind<MergeField::MergeFieldConfig>().FromInstance(fieldConfig);
        container.Bind<Data::IStaticDataService>().FromInstance(staticData);
        container.Bind<Core::IPotSkinIcons>().FromInstance(std::make_shared<FakePotSkins>());
        container.Bind<Core::Audio::ISoundService>().FromInstance(sounds);
        container.Bind<platform::scene::TemplateRegistry>().FromInstance(sharedTemplates);
        container.Start(loop);
        // Components that are not a ViewBehaviour pass through untouched. The lambda captures
        // this, so the Game must keep its address and stay alive for as long as the registry may
        // inject.
        templates.SetInjector([this](platform::scene::Component& component) {
            if (auto* view = dynamic_cast<Core::ViewBehaviour*>(&component)) view->Construct(container);
        });
        const fs::path shipped = root / "assets/ui/reward_views";
        for (const char* name : {"RewardLine", "MultiRewardsTooltip"}) {
            // The key has no extension while the file has one: "RewardLine" is registered as
            // "ui/reward_views/RewardLine" and read from RewardLine.json.
            const auto loaded = templates.LoadFile(std::string("ui/reward_views/") + name, shipped / (std::string(name) + ".json"));
            EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        }

        platform::content::ContentSettings contentSettings;
        contentSettings.loadLatencyMs = 100;  // as a real load takes a few frames
        content = std::make_shared<platform::content::ContentSystem>(
            loop, contentSettings, root / "tests/ui/reward_views/content", dataDir / "data", nullptr);
        Core::ContentReference::Configure(
            {content, sharedTemplates, std::shared_ptr<platform::scene::SceneManager>(std::shared_ptr<void>{}, &scenes)});
        // Answers with the part of the key after its first dot, so "time.hours" gives "hours". A
        // key without a dot comes back whole, because npos + 1 wraps round to 0.
        Core::TimeConverter::SetLookup([](std::string_view key) { return std::string(key.substr(key.find('.') + 1)); });
    }
    ~Game() {
        // These hooks are static and would outlive the Game. Clearing them keeps a later test from
        // reaching content and scenes that no longer exist.
        Core::ContentReference::Configure({});
        Core::TimeConverter::SetLookup({});
    }

    // Calls the handler directly, without hit testing or a pointer position. The node must carry a
    // Button, since the lookup's result is used unchecked.
    static void Click(platform::scene::Node& node) {
        platform::ui::PointerEventData click;
        node.GetComponent<platform::ui::Button>()->OnPointerClick(click);
    }
};

// A stepped frame loop and interface without drawing, for the views' behaviour.
struct World : testsupport::UiRig {
    // Declared before game, which loads its atlases through it, so the cache is built first and
    // destroyed last.
    platform::render::TextureCache textures;
    Game game;

    World() : UiRig("Screen", {1080, 1920}), game(Prepare(), scenes, ui, components, templates, textures, 1) {}

    // Called while game's arguments are evaluated: the UiRig base already exists by then and
    // Game's constructor has not begun, so the loop is current before the container starts on it.
    platform::FrameLoop& Prepare() {
        platform::FrameLoop::SetCurrent(&loop);
        return loop;
    }
    // Malformed JSON text makes parse throw, while a template that fails to load records a failed
    // expectation and gives null, so callers should check the pointer before using it.
    platform::scene::Node* Spawn(const std::string& key, const std::string& json) {
        const auto loaded = templates.Load(key, nlohmann::json::parse(json));
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        return loaded.ok() ? templates.Instantiate(*loaded.value, scene) : nullptr;
    }
};

} // namespace rewardviewstest
