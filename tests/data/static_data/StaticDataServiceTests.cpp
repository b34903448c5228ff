/*
 * Runs StaticDataService against fakes and checks what it reads, in which order, and what is left
 * after a failure. Tables holds the table texts and the log of reads, RecordingProvider serves
 * them, FakeContentService holds back each asset until the test answers it, and FakeRemoteConfig
 * gives values once its state is Loaded. Initialize reads the tables at once and asks for the
 * first asset; each answer then leads to the next request, and the sticker tables are read just
 * before the last one. A test therefore has to call Initialize first and answer the assets
 * afterwards, which Load does in one step. A broken table or asset leaves the service in Loading,
 * and the error is looked up in BootDiagnostics.
 */
#include "core/boot/BootDiagnostics.h"
#include "data/content/IContentService.h"
#include "data/localization/LocalizationStringRepository.h"
#include "data/static_data/ContentTableRepository.h"
#include "data/static_data/IFileProvider.h"
#include "data/static_data/ResourcesFileProvider.h"
#include "collections/tables/StickerCollectionConfigRepository.h"
#include "support/TempDir.h"
#include "data/static_data/FakeNicknamesRepository.h"
#include "data/static_data/ItemConfigsDataRepository.h"
#include "data/static_data/StaticDataService.h"
#include "data/static_data/StaticDataServiceExtensions.h"
#include "data/static_data/StaticOrdersV2Repository.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/MergeFieldConfigRepository.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "platform/remote_config/IRemoteConfig.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/CompletionSource.h"
#include "support/LogLines.h"
#include "events/mini_merge/tables/MiniMergeSharedRepository.h"
#include "events/ruvara/RuvaraChoiceOrdersRepository.h"
#include "events/starlight_cup/StarlightCupConfigRepository.h"
#include "merge_screen/tools/tables/FlaskConfigRepository.h"
#include "merge_screen/tools/tables/FlaskLootWhitelistRepository.h"
#include "story/engine/StoryConfigRepository.h"
#include "story/messenger/StoryMessengerConfigRepository.h"
#include "data/static_data/CategoryConfigsDataRepository.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <map>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Orchardy::Scripts;
using Core::ELoadingState;
using Data::StaticDataService;
using platform::remote_config::ConfigValue;
using platform::remote_config::ValueSource;
using testing::HasSubstr;

// Tables in memory; every read is written down so the load order can be
// checked. Tables the test does not write are the shipped ones.
struct Tables {
    // The two generator tables hold one generator each under different ids, so the id alone tells
    // which table is in use. voyage_localization and shared_runtimeGenerators have no entry here
    // and are not shipped tables either, so reading them throws and the load has to get past that.
    std::map<std::string, std::string> files = {
        {"localization", R"([{"id":"common.ok","en":"OK"}])"},
        {"mergeFieldConfig", R"([{"column":"0","row":"0","cellState":"Open","itemId":""}])"},
        {"generatorConfigsNoLucky", R"([{"generatorId":"gen_plain","cooldownSec":"60","charges":"5","energyCostPerCharge":"1","skipCost":"3","itemId1":"a_1","itemChance1":"100"}])"},
        {"generatorConfigs", R"([{"generatorId":"gen_lucky","cooldownSec":"60","charges":"5","energyCostPerCharge":"1","skipCost":"3","luckyChance1":"2.5%","itemId1":"a_1","itemChance1":"100"}])"},
        {"boosterConfigs", R"([{"boosterId":"b_1","worksOnType1":"Item","timeSkipSec":"1.5"}])"},
        {"itemDescriptors", R"([{"id":"a_1","category":"a","type":"Item","lvl":"1"},{"id":"gen_plain","category":"g","type":"Generator","lvl":"1"}])"},
        {"itemConfigs", R"([{"id":"a_1","valuability":"1","sellable":"TRUE"}])"},
        {"flaskConfig", R"([{"tier":"1","fillingCost":"40","profit":"120","bonus1":"a"}])"},
        {"flaskLootWhitelist", R"([{"whitelistedCategory":"a","whitelistedBonusCategory":"a","bonusMaxLvl":"3"}])"},
        {"giftWhitelist", R"([{"whitelistedCategory":"a"}])"},
        {"fakeNicknames", R"([{"nickname":"Bramble"}])"},
        {"miniMergeEvent", R"({"events":[{"id":"bakery","tabs":{"eventConfig":"1"}},{"id":"voyage","tabs":{"eventConfig":"2"}}]})"},
        {"bakery_localization", R"([{"id":"bakery.title","en":"Bakery Rush"}])"},
        {"shared_localization", R"([{"id":"mm.coin","en":"Coin"}])"},
        {"shared_runtimeCategories", R"([{"categoryId":"coin","type":"Currency","currency":"CoinCurrency"}])"},
        {"shared_runtimeItems", R"([{"id":"coin_1","categoryId":"coin","lvl":"1","amount":"1"}])"},
        {"staticOrdersV2", R"([{"static_id":"1","level":"1","item1":"a_1","Difficulty":"Easy"}])"},
        {"ruvaraOrders", R"([{"CraftTime":"60","Item1":"a_1","ClientName":"RuvaraQueen","OverrideName":"ruvara_order"}])"},
        {"ruvaraChoiceOrders", R"([{"ConfigId":"c1","ExpireTime":"60","Item1":"a_1","Reward1_id":"x","Reward2_id":"y","Reward3_id":"z"}])"},
        {"categoryConfigs", R"([{"id":"a","isAllowInRandomOrders":"TRUE"}])"},
    };
    // Blocks the fall back to the shipped file. Erasing a name from files is not enough for a
    // shipped table, because the provider would then read it from disk.
    std::set<std::string> removed;
    // Names in the order they were asked for, including reads that failed.
    std::vector<std::string> reads;

    // Both mini-merge events play the shipped bakery board, so the registry's
    // events load without an error of their own.
    Tables() {
        // Fills four entries from two shipped files: "voyage" with "fieldConfig" becomes
        // voyage_fieldConfig and holds the text of mm_bakery_fieldConfig.json.
        for (const char* owner : {"bakery", "voyage"})
            for (const char* tab : {"eventConfig", "fieldConfig"}) files[std::string(owner) + "_" + tab] = ShippedTable(std::string("mm_bakery_") + tab);
    }
    // Gives an empty string, not an error, when the file cannot be opened, so a wrong path shows
    // up later as a table that fails to parse.
    static std::string ShippedTable(const std::string& name) {
        std::ifstream file(testsupport::SourceDir() / "Orchardy" / "Resources" / "Data" / (name + ".json"));
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

// Keeps a reference to the test's Tables, so the tables must outlive the provider, and a text
// changed by the test is seen by the next read. Several providers may share one Tables and then
// write to the same log.
class RecordingProvider final : public Data::IFileProvider {
public:
    explicit RecordingProvider(Tables& tables) : _tables(tables) {}
    std::string GetFile(const std::string& fileName) const override {
        // Logged before the lookup, so a read that ends in the exception below still counts. The
        // expected order relies on this for voyage_localization.
        _tables.reads.push_back(fileName);
        const auto found = _tables.files.find(fileName);
        if (found != _tables.files.end()) return found->second;
        // Reached only when the test gives no text, so a test's own text wins over the shipped
        // file, and also over an entry in removed.
        if (_tables.removed.count(fileName) == 0 && kShippedTables.count(fileName) > 0) return _shipped.GetFile(fileName);
        // The tests for missing tables look for the file name in quotes and the word "missing" in
        // the reported error, so both must stay in this message.
        throw std::runtime_error("data file '" + fileName + "' is missing");
    }

private:
    // Read from the shipped files; every other table is given by the test.
    inline static const std::set<std::string> kShippedTables = {
        "levelConfig", "progressCollectionsConfig", "weeklyGoals", "loginRewards", "stickerCollectionStickers",
        "stickerCollectionSets", "stickerCollectionPacks", "stickerCollectionPackChances"};
    Tables& _tables;
    Data::ResourcesFileProvider _shipped{testsupport::SourceDir() / "Orchardy" / "Resources"};
};

// Configuration assets answered by the test, one request at a time, so the
// order and the one-at-a-time awaiting can be seen.
class FakeContentService final : public Core::IContentService {
public:
    std::map<std::string, std::string> assets = {
        {"StoryConfig", R"({"storyChaptersJsons":[{"name":"intro","text":[{"type":"BaseStep"}]}]})"},
        {"StoryMessengerConfig", "{}"},
        {"StarlightCupConfig", R"({"balloons":{"red":"BalloonRed","blue":"BalloonBlue"}})"},
    };
    // Answered from the shipped assets when not written above.
    std::set<std::string> shipped = {"PlayerProgressConfig", "CharactersListConfig", "TowerConfig", "TooltipListConfig",
                                     "PlayerProfileConfig", "StickerCollectionAssetsConfig"};
    // Each address ever asked for, in order. Answering takes a request out of _pending but leaves
    // it here.
    std::vector<std::string> requests;

    // Never completes the task itself: the source is parked until AnswerNext, which lets a test
    // look at the service while it is waiting.
    task::Task<platform::content::AssetPtr> LoadAsync(std::string address) override {
        requests.push_back(address);
        _pending.emplace_back(address, task::CompletionSource<platform::content::AssetPtr>());
        return _pending.back().second.task();
    }
    // Throws so that a service that starts to load through handles is noticed instead of quietly
    // getting an empty asset.
    task::Task<Core::ContentUtils::HandleDisposable<>> LoadAsyncDisposable(std::string) override {
        throw std::logic_error("the static data loads assets without handles");
    }
    void Release(Core::ContentUtils::HandleDisposable<>&) override {}

    size_t pending() const { return _pending.size(); }

    // Answers the oldest request: the asset's text, or null for an unknown address.
    void AnswerNext() {
        // ASSERT leaves only this method. The failure is recorded, but the calling test carries on
        // with its next line.
        ASSERT_FALSE(_pending.empty());
        // The request is moved out and erased before it is completed. Completing it resumes the
        // service, which may call LoadAsync and grow _pending at that moment; a reference into the
        // vector could then dangle, and a later erase would work on a changed list.
        auto [address, source] = std::move(_pending.front());
        _pending.erase(_pending.begin());
        std::string text;
        if (const auto found = assets.find(address); found != assets.end()) {
            text = found->second;
        } else if (shipped.count(address) > 0) {
            std::ifstream file(testsupport::SourceDir() / "assets" / "config" / (address + ".json"));
            text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        } else {
            // An unknown address completes normally with a null asset rather than with an
            // exception. The service has to turn that into its own "could not be loaded" error.
            source.TrySetResult(platform::content::AssetPtr());
            return;
        }
        source.TrySetResult(std::make_shared<const platform::content::ContentAsset>(platform::content::ContentAsset{address, text}));
    }

    // Checks the list again after each answer, because an answer usually brings the next request.
    // After Initialize just one request is waiting, yet this loop serves all nine of a full load.
    void AnswerAll() {
        while (!_pending.empty()) AnswerNext();
    }

private:
    // Oldest request at the front. The service should never have more than one waiting.
    std::vector<std::pair<std::string, task::CompletionSource<platform::content::AssetPtr>>> _pending;
};

// Answers the server's values once Loaded, parsed as the real service parses them.
class FakeRemoteConfig final : public Core::IRemoteConfigService {
public:
    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return state; }
    // Gives the default in three cases: the state is not Loaded, the key has no value, or the text
    // does not parse as a boolean.
    bool GetBoolValue(const std::string& key, bool defaultValue) const override {
        const auto text = GetRemoteText(key);
        if (!text) return defaultValue;
        return platform::remote_config::ConfigValue(*text, platform::remote_config::ValueSource::Remote).AsBool().value_or(defaultValue);
    }
    // The number and string getters ignore values and hand back the default; a test that needs
    // them must extend the fake first.
    int64_t GetLongValue(const std::string&, int64_t defaultValue) const override { return defaultValue; }
    double GetDoubleValue(const std::string&, double defaultValue) const override { return defaultValue; }
    std::string GetStringValue(const std::string&, const std::string& defaultValue) const override { return defaultValue; }
    std::optional<std::string> GetRemoteText(const std::string& key) const override {
        const auto found = values.find(key);
        // The state is checked as well as the key, so a value written early stays hidden until
        // Loaded, as if the server had not answered yet.
        if (state.Value() != ELoadingState::Loaded || found == values.end()) return std::nullopt;
        return found->second;
    }

    // Starts as Loading, so tests that do not touch it run without lucky items. Write values
    // before setting Loaded: subscribers react inside SetValue and read the switch right then.
    rx::ReactiveProperty<ELoadingState> state{ELoadingState::Loading};
    std::map<std::string, std::string> values;
};

// GoogleTest builds a new fixture for each test, so the tables, requests and remote values start
// fresh. Services made here point at the fixture's members and must not outlive it.
class StaticDataServiceTest : public testing::Test {
protected:
    // Leaves localization unset, so the service uses texts of its own. Without withRemote the
    // service gets no remote configuration at all, which differs from one that is still Loading.
    std::unique_ptr<StaticDataService> MakeService(bool withRemote = true) {
        StaticDataService::Dependencies dependencies;
        dependencies.makeFileProvider = [this] { return std::make_unique<RecordingProvider>(tables); };
        dependencies.contentService = &content;
        if (withRemote) dependencies.remoteConfig = &remote;
        return std::make_unique<StaticDataService>(std::move(dependencies));
    }

    // Expects exactly one generator. Any other number gives a text such as "<0 generators>", so a
    // failed comparison prints the count instead of an arbitrary id.
    static std::string GeneratorId(const StaticDataService& service) {
        const auto& configs = service.generatorConfigs().generatorConfigs();
        return configs.size() == 1 ? configs.begin()->first : "<" + std::to_string(configs.size()) + " generators>";
    }

    // Initialise and answer every configuration asset.
    static void Load(StaticDataService& service, FakeContentService& content) {
        service.Initialize();
        content.AnswerAll();
    }

    Tables tables;
    FakeContentService content;
    FakeRemoteConfig remote;
};

TEST_F(StaticDataServiceTest, ReadsTheTablesInsideInitializeThenAwaitsTheAssetsOneAtATime) {
    auto service = MakeService();
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::None);
    EXPECT_TRUE(tables.reads.empty()) << "construction must not read tables";

    std::vector<ELoadingState> states;
    // Subscribing delivers the current value at once, which is why the expected states further
    // down begin with None.
    auto subscription = service->loadingState().Subscribe([&](ELoadingState s) { states.push_back(s); });
    service->Initialize();

    // The 29 reads made by Initialize. generatorConfigs is not among them because remote
    // configuration is still Loading, and the four sticker tables come later, after the eighth
    // asset.
    EXPECT_THAT(tables.reads,
                testing::ElementsAre("localization", "mergeFieldConfig", "generatorConfigsNoLucky", "boosterConfigs", "itemDescriptors",
                                     "itemConfigs", "flaskConfig", "flaskLootWhitelist", "giftWhitelist", "fakeNicknames",
                                     "miniMergeEvent", "bakery_eventConfig", "bakery_fieldConfig", "voyage_eventConfig",
                                     "voyage_fieldConfig", "bakery_localization", "voyage_localization", "shared_localization",
                                     "shared_runtimeCategories", "shared_runtimeItems", "shared_runtimeGenerators", "staticOrdersV2",
                                     "ruvaraOrders", "ruvaraChoiceOrders", "levelConfig", "progressCollectionsConfig",
                                     "categoryConfigs", "weeklyGoals", "loginRewards"));
    EXPECT_THAT(content.requests, testing::ElementsAre("StoryConfig")) << "assets wait for each other";
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loading);

    const std::vector<std::string> assetOrder = {"StoryConfig", "StoryMessengerConfig", "PlayerProgressConfig",
                                                 "CharactersListConfig", "TowerConfig", "TooltipListConfig",
                                                 "PlayerProfileConfig", "StarlightCupConfig"};
    // Starts at 1 because Initialize has already asked for StoryConfig. After answer i the first i
    // + 1 addresses must have been requested: with i = 1 these are StoryConfig and
    // StoryMessengerConfig.
    for (size_t i = 1; i < assetOrder.size(); ++i) {
        content.AnswerNext();
        EXPECT_EQ(content.requests, std::vector<std::string>(assetOrder.begin(), assetOrder.begin() + i + 1));
    }
    // Seven assets are answered by now and StarlightCupConfig is waiting. The mark is taken before
    // its answer, so that only the reads caused by that answer are compared.
    const size_t tablesBeforeStickers = tables.reads.size();
    content.AnswerNext();
    EXPECT_THAT(std::vector<std::string>(tables.reads.begin() + tablesBeforeStickers, tables.reads.end()),
                testing::ElementsAre("stickerCollectionStickers", "stickerCollectionSets", "stickerCollectionPacks",
                                     "stickerCollectionPackChances"));
    EXPECT_EQ(content.requests.back(), "StickerCollectionAssetsConfig");
    // The sticker tables have been read at this point, but the configuration also needs the asset,
    // so asking for it early is a logic error and not an empty result.
    EXPECT_THROW(service->stickerCollectionConfig(), std::logic_error) << "joined only once its asset is in";
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loading);
    content.AnswerNext();

    // Exact match: Loading is announced once, however many assets are awaited, and Loaded only
    // after the ninth answer.
    EXPECT_THAT(states, testing::ElementsAre(ELoadingState::None, ELoadingState::Loading, ELoadingState::Loaded));
    // 29 tables inside Initialize and 4 sticker tables make 33.
    EXPECT_EQ(tables.reads.size(), 33u) << "no table is read twice";
    // These look up single values from the texts given above, to show that each text has reached
    // its repository.
    EXPECT_TRUE(service->itemConfigsData()["a_1"].isSellable);
    EXPECT_EQ(service->flaskConfig().flaskTierConfigs().size(), 1u);
    EXPECT_EQ(service->giftWhitelist().categories().count("a"), 1u);
    EXPECT_EQ(service->ruvaraChoiceOrders().orders().at(0).configId, "c1");
    EXPECT_EQ(service->miniMergeShared().data().items().size(), 1u);
    EXPECT_EQ(service->storyConfig().storyChapters().count("intro"), 1u);
    // An asset of "{}" is valid: it loads with no scenarios and does not stop the load.
    EXPECT_TRUE(service->storyMessengerConfigs().scenarioConfigs().empty());
    EXPECT_EQ(service->starlightCupConfig().config().balloons.at("red"), "BalloonRed");
    EXPECT_FALSE(service->stickerCollectionConfig().stickersConfig().empty());
    EXPECT_TRUE(service->stickerCollectionConfig().assetsConfig().has_value());
}

TEST_F(StaticDataServiceTest, EventOverlaysAreOptionalAndAMissingSharedOverlayIsAWarning) {
    // Erasing is enough here, as this table is not among the shipped ones.
    tables.files.erase("shared_localization");
    // The counts below are exact, so lines logged by earlier tests must be gone first.
    platform::Log::ClearRecent();
    auto service = MakeService();
    Load(*service, content);

    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    std::string title;
    EXPECT_TRUE(service->localization().TryGetString("bakery.title", title));
    EXPECT_EQ(title, "Bakery Rush");
    // The tables never contain voyage_localization, so its read fails in this test. An event's own
    // texts are optional, whereas the shared ones are expected and give one warning.
    EXPECT_EQ(testsupport::LogLinesWith("voyage_localization"), 0) << "an event without texts is skipped silently";
    EXPECT_EQ(testsupport::LogLinesWith("[StaticDataService] 'shared_localization.json' is missing or empty — shared mini-merge "
                                        "item names fall back to their keys (fetch the shared sheet)."),
              1);
}

TEST_F(StaticDataServiceTest, ARegistryWithoutRowsAppliesOnlyTheSharedOverlay) {
    tables.files["miniMergeEvent"] = R"({"events":[]})";
    auto service = MakeService();
    Load(*service, content);
    // Counts reads that end in "_localization". The base table "localization" has no underscore
    // and is not counted, so the single hit is shared_localization.
    const auto overlays = std::count_if(tables.reads.begin(), tables.reads.end(),
                                        [](const std::string& file) { return file.ends_with("_localization"); });
    EXPECT_EQ(overlays, 1);
    std::string coin;
    EXPECT_TRUE(service->localization().TryGetString("mm.coin", coin));
}

TEST_F(StaticDataServiceTest, UsesTheTextsBoundElsewhereWhenGiven) {
    // These texts read through a provider made for each call, which logs into the same tables as
    // the service's own provider.
    Core::LocalizationStringRepository texts([this](const std::string& name) { return RecordingProvider(tables).GetFile(name); });
    StaticDataService::Dependencies dependencies;
    dependencies.makeFileProvider = [this] { return std::make_unique<RecordingProvider>(tables); };
    dependencies.contentService = &content;
    dependencies.localization = &texts;
    StaticDataService service(std::move(dependencies));
    Load(service, content);
    // Addresses are compared: the service must hand out the given object, not a copy of it.
    EXPECT_EQ(&service.localization(), &texts);
    EXPECT_TRUE(texts.isLoaded());
    // This title comes from an event's overlay, so the overlays too are applied to the repository
    // passed in.
    EXPECT_EQ(texts.GetString("bakery.title"), "Bakery Rush");
}

TEST_F(StaticDataServiceTest, LuckyGeneratorsFollowTheRemoteSwitchOnceRemoteConfigurationHasLoaded) {
    struct Case {
        const char* name;
        std::optional<std::string> luckyItemsEnabled;
        const char* expected;
    };
    // Without a value the switch counts as on. The capitals case passes through the same parsing,
    // so "TRUE" must mean the same as "true".
    const Case cases[] = {
        {"switch absent", std::nullopt, "gen_lucky"},
        {"switch on", "true", "gen_lucky"},
        {"switch on in capitals", "TRUE", "gen_lucky"},
        {"switch off", "false", "gen_plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one remote fake. Both the old value and the Loaded state have to be
        // undone before the next service is made, or it would switch inside Initialize and the
        // gen_plain check would fail.
        remote.values.clear();
        if (c.luckyItemsEnabled) remote.values["lucky_items_enabled"] = *c.luckyItemsEnabled;
        remote.state.SetValue(ELoadingState::Loading);
        auto service = MakeService();
        service->Initialize();
        EXPECT_EQ(GeneratorId(*service), "gen_plain") << "lucky items must wait for remote configuration";

        // The switch may come while the assets are still awaited.
        remote.state.SetValue(ELoadingState::Loaded);
        // No asset has been answered yet, so the switch has to happen inside SetValue and cannot
        // wait for the load to end.
        EXPECT_EQ(GeneratorId(*service), c.expected);
        content.AnswerAll();
        EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    }
}

TEST_F(StaticDataServiceTest, RemoteConfigurationAlreadyLoadedSwitchesInsideInitializeAfterTheTables) {
    remote.state.SetValue(ELoadingState::Loaded);
    auto service = MakeService();
    service->Initialize();

    EXPECT_EQ(GeneratorId(*service), "gen_lucky");
    // Guards the index used below; ASSERT ends the test if fewer than three tables were read.
    ASSERT_GE(tables.reads.size(), 3u);
    // The lucky table is read last, after all the ordinary tables of Initialize, and the table
    // without lucky items is still read third. It stays in place if the lucky one turns out to be
    // broken.
    EXPECT_EQ(tables.reads.back(), "generatorConfigs");
    EXPECT_EQ(tables.reads[2], "generatorConfigsNoLucky");
}

TEST_F(StaticDataServiceTest, SwitchHappensOnceAndNeverWithoutRemoteConfiguration) {
    auto service = MakeService();
    Load(*service, content);
    remote.state.SetValue(ELoadingState::Loaded);
    // Going back to Loading makes the second Loaded a real change of value. The count of one shows
    // that the service does not react to it again.
    remote.state.SetValue(ELoadingState::Loading);
    remote.state.SetValue(ELoadingState::Loaded);
    EXPECT_EQ(std::count(tables.reads.begin(), tables.reads.end(), "generatorConfigs"), 1);

    // The remote fake is Loaded by now, but this service is not given it and so must keep the
    // plain generators.
    auto alone = MakeService(false);
    Load(*alone, content);
    EXPECT_EQ(GeneratorId(*alone), "gen_plain");
}

TEST_F(StaticDataServiceTest, BrokenLuckyTableKeepsTheGeneratorsWithoutLuckyItems) {
    // "soon" is not a number, so this table fails to parse. Unlike a broken ordinary table it must
    // not stop the load: the generators read earlier stay and the state still reaches Loaded.
    tables.files["generatorConfigs"] = R"([{"generatorId":"gen_lucky","cooldownSec":"soon"}])";
    remote.state.SetValue(ELoadingState::Loaded);
    auto service = MakeService();
    Load(*service, content);
    EXPECT_EQ(GeneratorId(*service), "gen_plain");
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
}

TEST_F(StaticDataServiceTest, BrokenOrMissingTableStopsTheLoadAndReachesTheBootDiagnosticsByName) {
    struct Case {
        const char* name;
        const char* file;
        std::optional<std::string> text; // none: the file is missing
        // Each part must occur in the first error, in any order.
        std::vector<const char*> expectedInError;
    };
    // Rows are counted from 1: the record b_1 with "1,5" is the second one and is reported as row
    // 2. The last case has no ExpireTime, and its message names the order by its OverrideName,
    // "late".
    const Case cases[] = {
        {"bad number", "itemConfigs", R"([{"id":"a_1"},{"id":"b_1","valuability":"1,5"}])", {"Table 'itemConfigs' failed to load", "row 2", "valuability", "1,5"}},
        {"not JSON", "itemConfigs", "[{", {"'itemConfigs'", "not valid JSON"}},
        {"missing", "itemConfigs", std::nullopt, {"'itemConfigs'", "missing"}},
        {"repeated id", "itemConfigs", R"([{"id":"a_1"},{"id":"a_1"}])", {"'itemConfigs'", "a_1", "repeated"}},
        {"flask bonus twice", "flaskLootWhitelist",
         R"([{"whitelistedBonusCategory":"a","bonusMaxLvl":"3"},{"whitelistedBonusCategory":"a","bonusMaxLvl":"4"}])",
         {"Table 'flaskLootWhitelist' failed to load: flaskLootWhitelist: row 2: bonus category 'a' is listed twice"}},
        {"sticker table missing", "stickerCollectionPacks", std::nullopt, {"Table 'stickerCollectionPacks' failed to load", "missing"}},
        {"ruvara choice without lifetime", "ruvaraChoiceOrders", R"([{"ConfigId":"c1","Item1":"a_1","OverrideName":"late"}])",
         {"Table 'ruvaraChoiceOrders' failed to load: ruvaraChoiceOrders: ExpireTime must be positive (late)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a fresh Tables resets texts, removed names and the log in one go, so a table
        // broken by one case does not reach the next.
        Tables fresh;
        tables = fresh;
        // A missing table needs both steps: erase drops the test's text, and removed blocks the
        // shipped file. For stickerCollectionPacks, which has no text here, the second step is the
        // one that counts. The comma keeps both under the else.
        if (c.text) tables.files[c.file] = *c.text;
        else tables.files.erase(c.file), tables.removed.insert(c.file);
        // Sticker tables are read after eight assets have been answered, so a broken one stops the
        // load at a later point and is checked differently.
        const bool lateTable = std::string_view(c.file).starts_with("sticker");

        // Listens from before the load until after it, and is new for each case, so an error from
        // an earlier case cannot be taken for this one.
        Core::BootDiagnostics diagnostics;
        diagnostics.Start();
        FakeContentService assets;
        StaticDataService::Dependencies dependencies;
        dependencies.makeFileProvider = [this] { return std::make_unique<RecordingProvider>(tables); };
        dependencies.contentService = &assets;
        StaticDataService service(std::move(dependencies));
        Load(service, assets);
        diagnostics.Stop();

        // There is no failed state to wait for: a stopped load simply stays in Loading.
        EXPECT_EQ(service.loadingState().Value(), ELoadingState::Loading);
        // Holds for each case because itemDescriptors is read before all the tables broken here. A
        // case that breaks an earlier table would need another check.
        EXPECT_TRUE(service.itemDescriptors().isLoaded()) << "tables before the broken one stay loaded";
        if (lateTable) {
            EXPECT_EQ(assets.requests.size(), 8u) << "the sticker asset is never asked for";
            EXPECT_THROW(service.stickerCollectionConfig(), std::logic_error);
        } else {
            // categoryConfigs is read after all the early tables broken here, so it shows that
            // nothing further was loaded.
            EXPECT_FALSE(service.categoryConfigsData().isLoaded()) << "the load stops at the broken table";
            EXPECT_TRUE(assets.requests.empty()) << "no asset is asked for after a broken table";
        }
        // Must be an ASSERT, since firstError is dereferenced in the next line.
        ASSERT_TRUE(diagnostics.hasError());
        for (const char* part : c.expectedInError) EXPECT_THAT(*diagnostics.firstError(), HasSubstr(part));
    }
}

TEST_F(StaticDataServiceTest, BrokenOrMissingAssetStopsTheLoadByName) {
    struct Case {
        const char* name;
        const char* address;
        std::optional<std::string> text; // none: the content service has no such asset
        const char* expected;
        // Requests made in all, counting the broken asset itself: StoryMessengerConfig is second
        // in the order, so 2 are expected.
        size_t requests;
    };
    // The balloons case is valid JSON of the wrong shape, an array where an object is needed, so
    // it gets past parsing and fails when the configuration is read.
    const Case cases[] = {
        {"unknown address", "StoryMessengerConfig", std::nullopt,
         "[StaticDataService] Asset 'StoryMessengerConfig' failed to load: content asset 'StoryMessengerConfig' could not be loaded", 2},
        {"not JSON", "StoryConfig", "{", "[StaticDataService] Asset 'StoryConfig' failed to load: StoryConfig 'StoryConfig'", 1},
        {"no balloons", "StarlightCupConfig", R"({"balloons":[]})",
         "[StaticDataService] Asset 'StarlightCupConfig' failed to load: StarlightCupConfig 'StarlightCupConfig': 'balloons' is not",
         8},
        {"sticker asset missing", "StickerCollectionAssetsConfig", std::nullopt,
         "[StaticDataService] Asset 'StickerCollectionAssetsConfig' failed to load: content asset 'StickerCollectionAssetsConfig' could not",
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeContentService assets;
        // An address may be answered from either place, so both are cleared: StoryMessengerConfig
        // has its text in assets, StickerCollectionAssetsConfig is listed in shipped.
        if (c.text) assets.assets[c.address] = *c.text;
        else assets.assets.erase(c.address), assets.shipped.erase(c.address);
        Core::BootDiagnostics diagnostics;
        diagnostics.Start();
        StaticDataService::Dependencies dependencies;
        dependencies.makeFileProvider = [this] { return std::make_unique<RecordingProvider>(tables); };
        dependencies.contentService = &assets;
        StaticDataService service(std::move(dependencies));
        Load(service, assets);
        diagnostics.Stop();

        EXPECT_EQ(service.loadingState().Value(), ELoadingState::Loading);
        // The load stops at the first failure; for example a broken StoryConfig leaves the count
        // at 1, although eight more assets would follow.
        EXPECT_EQ(assets.requests.size(), c.requests) << "the assets after the broken one are never asked for";
        ASSERT_TRUE(diagnostics.hasError());
        EXPECT_THAT(*diagnostics.firstError(), HasSubstr(c.expected));
    }
}

TEST_F(StaticDataServiceTest, ProducersAreGeneratorItemsWithAConfigurationAndRealOnesRecharge) {
    // gen_box has a configuration but a cooldown of 0, so it is expected to produce items without
    // being a real generator.
    tables.files["generatorConfigsNoLucky"] =
        R"([{"generatorId":"gen_plain","cooldownSec":"60","charges":"5","energyCostPerCharge":"1","skipCost":"3","itemId1":"a_1","itemChance1":"100"},
            {"generatorId":"gen_box","cooldownSec":"0","charges":"3","energyCostPerCharge":"0","skipCost":"0","itemId1":"a_1","itemChance1":"100"}])";
    auto service = MakeService(false);
    Load(*service, content);
    struct Case {
        const char* id;
        MergeField::EItemType type;
        bool producer;
        bool real;
    };
    // Both conditions are needed: gen_unknown has the right type but no configuration, and the
    // last case has a configured id but the type Item.
    for (const Case& c : {Case{"gen_plain", MergeField::EItemType::Generator, true, true},
                          Case{"gen_box", MergeField::EItemType::Generator, true, false},
                          Case{"gen_unknown", MergeField::EItemType::Generator, false, false},
                          Case{"gen_plain", MergeField::EItemType::Item, false, false}}) {
        MergeField::ItemDescriptor descriptor;
        descriptor.id = c.id;
        descriptor.type = c.type;
        // Starts as a valid pointer on purpose. If it began as null, the check below could not
        // tell whether a refusal clears it.
        const MergeField::GeneratorConfig* config = &service->generatorConfigs().generatorConfigs().begin()->second;
        EXPECT_EQ(Data::StaticDataServiceExtensions::IsItemProducer(*service, descriptor, config), c.producer) << c.id;
        // Stands before the next call because that one receives config as well and may change it.
        EXPECT_EQ(config != nullptr, c.producer) << c.id << ": the configuration is given exactly for a producer";
        EXPECT_EQ(Data::StaticDataServiceExtensions::IsRealGenerator(*service, descriptor, config), c.real) << c.id;
    }
}

TEST_F(StaticDataServiceTest, AnAssetArrivingAfterTheServiceIsGoneIsDropped) {
    auto service = MakeService();
    service->Initialize();
    // Makes sure a request really is outstanding; otherwise dropping the late answer would prove
    // nothing.
    ASSERT_EQ(content.pending(), 1u);
    // The service goes away while its request is still open. The answer below then completes a
    // task whose waiting code must no longer touch the service.
    service.reset();
    // Cleared after the service is gone, so only lines caused by the late answer are counted.
    platform::Log::ClearRecent();
    content.AnswerAll();
    EXPECT_THAT(content.requests, testing::ElementsAre("StoryConfig")) << "nothing more is asked for";
    EXPECT_EQ(testsupport::LogLinesWith("[StaticDataService]"), 0) << "a shut-down load is not a failure";
}

TEST_F(StaticDataServiceTest, WithoutAContentServiceTheAssetsStayEmptyAndTheTablesLoad) {
    platform::Log::ClearRecent();
    StaticDataService::Dependencies dependencies;
    dependencies.makeFileProvider = [this] { return std::make_unique<RecordingProvider>(tables); };
    StaticDataService service(std::move(dependencies));
    // No answers are needed afterwards: without a content service nothing is awaited, and the
    // state is Loaded when Initialize returns.
    service.Initialize();
    EXPECT_EQ(service.loadingState().Value(), ELoadingState::Loaded);
    EXPECT_TRUE(service.categoryConfigsData().isLoaded());
    EXPECT_TRUE(service.storyConfig().storyChapters().empty());
    EXPECT_TRUE(service.starlightCupConfig().config().balloons.empty());
    EXPECT_FALSE(service.stickerCollectionConfig().stickersConfig().empty()) << "the sticker tables are still read";
    // The sticker configuration can be used without its asset here. With a content service, asking
    // for it before the asset arrives throws instead.
    EXPECT_FALSE(service.stickerCollectionConfig().assetsConfig().has_value());
    // One line for the whole load, not one for each asset left empty.
    EXPECT_EQ(testsupport::LogLinesWith("[StaticDataService] no content service; the configuration assets stay empty"), 1);
}

} // namespace
