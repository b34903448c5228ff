#pragma once
#include "../widgets/WidgetWorld.h"

#include "ui/hud/CurrencyCoinView.h"
#include "ui/hud/CurrencyEnergyView.h"
#include "ui/hud/CurrencyGemView.h"
#include "ui/hud/HudComponents.h"
#include "ui/hud/PlayerAvatarView.h"
#include "ui/hud/TopPanelView.h"
#include "ui/hud/XpView.h"

#include "data/sprites/ISpriteService.h"
#include "data/static_data/IStaticDataService.h"
#include "progress/IPlayerProgressService.h"
#include "progress/profile/IPlayerProfileService.h"
#include "progress/tables/LevelConfigRepository.h"
#include "promotions/IOutOfEnergyWindowOpener.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"

#include "platform/render/Sprite.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/TableFixture.h"
#include "support/TempDir.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace hudtest {

using namespace Orchardy::Scripts;

// Levels 0..3; level L needs levels[L + 1].xpPerLvl to reach L + 1.
inline std::string LevelsTable() {
    std::string rows;
    const int need[] = {0, 40, 100, 250};
    for (int lvl = 0; lvl < 4; ++lvl) {
        if (!rows.empty()) rows += ",";
        rows += R"({"lvl":")" + std::to_string(lvl) + R"(","xpPerLvl":")" + std::to_string(need[lvl]) +
                R"(","totalXp":"0","easyDifficultyOrders":"0","mediumDifficultyOrders":"0","hardDifficultyOrders":"0"})";
    }
    return "[" + rows + "]";
}

class FakeStaticData final : public Data::IStaticDataService {
public:
    FakeStaticData() : _levels(testsupport::LoadTable<Progress::LevelConfigRepository>(LevelsTable())) {}
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
    const Progress::LevelConfigRepository& levelConfig() const override { return *_levels; }
    const MergeField::MergeFieldConfigRepository& mergeFieldConfig() const override { Missing("mergeFieldConfig"); }
    const MergeField::GeneratorConfigsRepository& generatorConfigs() const override { Missing("generatorConfigs"); }
    const MergeField::BoosterConfigsRepository& boosterConfigs() const override { Missing("boosterConfigs"); }
    const MergeField::ItemDescriptorsRepository& itemDescriptors() const override { Missing("itemDescriptors"); }
    const Data::ItemConfigsDataRepository& itemConfigsData() const override { Missing("itemConfigsData"); }
    const Data::FakeNicknamesRepository& fakeNicknamesConfig() const override { Missing("fakeNicknamesConfig"); }
    const Data::StaticOrdersV2Repository& staticOrdersV2() const override { Missing("staticOrdersV2"); }
    const Data::CategoryConfigsDataRepository& categoryConfigsData() const override { Missing("categoryConfigsData"); }

    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};

private:
    std::unique_ptr<Progress::LevelConfigRepository> _levels;
};

class FakeProgress final : public Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<int>& playerLevelXpProgressRx() const override { return levelXp; }
    rx::ReactiveProperty<int> level{1};
    rx::ReactiveProperty<int> levelXp{0};
};

class FakeOutOfEnergyWindow final : public Promotions::IOutOfEnergyWindowOpener {
public:
    void OpenOutOfEnergyWindow(const Promotions::OutOfEnergyWindowData& data) override { sources.push_back(data.source); }
    std::vector<std::string> sources;
};

// Two avatars to choose from; the profile window itself is not needed here.
class FakeProfile final : public Progress::IPlayerProfileService {
public:
    FakeProfile() {
        avatars.push_back({"Willow", "Sprites/avatars/willow", true, false, ""});
        avatars.push_back({"Acorn", "Sprites/avatars/acorn", false, false, ""});
    }
    const rx::IReadOnlyReactiveProperty<std::string>& currentAvatarIdRx() const override { return avatarId; }
    const Progress::ProfileAvatarConfig& GetAvatarById(const std::string& id) const override {
        for (const auto& avatar : avatars)
            if (avatar.id == id) return avatar;
        throw std::out_of_range("no avatar with id " + id);
    }
    rx::ReactiveProperty<std::string> avatarId{"Willow"};
    std::vector<Progress::ProfileAvatarConfig> avatars;
};

// Sprites by address, set at once; remembers what was asked and given back.
class FakeSprites final : public Data::Sprites::ISpriteService {
public:
    std::shared_ptr<rx::IDisposable> SetSpriteSingle(platform::ui::Image& image, const std::string& key) override {
        requested.push_back(key);
        const auto found = sprites.find(key);
        if (found != sprites.end()) image.setSprite(&found->second);
        return std::make_shared<rx::Disposable>(rx::Disposable::Create([this, key] { released.push_back(key); }));
    }
    void SetSprite(platform::ui::Image&, Data::Sprites::ECurrencyIconType) override {}
    bool IsMissingSprite(const platform::render::Sprite* sprite) override { return !sprite || !sprite->IsValid(); }

    std::map<std::string, platform::render::Sprite> sprites;
    std::vector<std::string> requested, released;
};

// The shipped top panel over a real wallet, with progress, levels and the profile faked.
struct PanelFixture {
    widgettest::WidgetWorld world;
    std::shared_ptr<Rewards::CurrencyService> wallet = std::make_shared<Rewards::CurrencyService>(&world.loop);
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<FakeStaticData> staticData = std::make_shared<FakeStaticData>();
    std::shared_ptr<FakeOutOfEnergyWindow> outOfEnergy = std::make_shared<FakeOutOfEnergyWindow>();
    std::shared_ptr<FakeProfile> profile = std::make_shared<FakeProfile>();
    std::shared_ptr<FakeSprites> avatarSprites = std::make_shared<FakeSprites>();
    platform::scene::Node* node = nullptr;
    UI::TopPanelView* panel = nullptr;
    UI::XpView* xp = nullptr;

    PanelFixture() {
        UI::RegisterHudComponents(world.components);
        wallet->Initialize();
    }

    // Loads the panel under `parent` (top level when null), wires and sets it up.
    void SpawnPanel(platform::scene::Node* parent = nullptr) {
        const auto file = testsupport::SourceDir() / "assets" / "ui" / "hud" / "TopPanel.json";
        const auto loaded = world.templates.LoadFile("TopPanel", file);
        ASSERT_TRUE(loaded.ok()) << loaded.Describe();
        node = world.templates.Instantiate(*loaded.value, world.scene);
        if (parent) node->SetParent(parent, false);
        panel = node->GetComponent<UI::TopPanelView>();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->coinCurrency() && panel->energyCurrency() && panel->gemCurrency() && panel->avatarView());
        ASSERT_EQ(panel->xpView(), nullptr) << "the shipped panel's experience sits with the avatar";
        xp = panel->avatarView()->experienceView();
        ASSERT_NE(xp, nullptr);
        panel->coinCurrency()->Construct(wallet);
        panel->gemCurrency()->Construct(wallet);
        panel->energyCurrency()->Construct(wallet, outOfEnergy);
        xp->Construct(progress, staticData);
        panel->avatarView()->Construct(profile, avatarSprites);
        panel->Setup();
    }

    std::string Text(const char* path) const {
        return node->Find(path)->GetComponent<platform::ui::Text>()->text();
    }
};

} // namespace hudtest
