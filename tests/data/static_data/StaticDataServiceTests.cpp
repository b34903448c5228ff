#include "core/boot/BootDiagnostics.h"
#include "data/static_data/IFileProvider.h"
#include "data/static_data/FakeNicknamesRepository.h"
#include "data/static_data/ItemConfigsDataRepository.h"
#include "data/static_data/StaticDataService.h"
#include "data/static_data/StaticOrdersV2Repository.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/MergeFieldConfigRepository.h"
#include "platform/remote_config/IRemoteConfig.h"
#include "platform/rx/ReactiveProperty.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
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

// Tables in memory; every read is written down so the load order can be checked.
struct Tables {
    std::map<std::string, std::string> files = {
        {"mergeFieldConfig", R"([{"column":"0","row":"0","cellState":"Open","itemId":""}])"},
        {"generatorConfigsNoLucky", R"([{"generatorId":"gen_plain","cooldownSec":"60","charges":"5","energyCostPerCharge":"1","skipCost":"3","itemId1":"a_1","itemChance1":"100"}])"},
        {"generatorConfigs", R"([{"generatorId":"gen_lucky","cooldownSec":"60","charges":"5","energyCostPerCharge":"1","skipCost":"3","luckyChance1":"2.5%","itemId1":"a_1","itemChance1":"100"}])"},
        {"boosterConfigs", R"([{"boosterId":"b_1","worksOnType1":"Item","timeSkipSec":"1.5"}])"},
        {"itemDescriptors", R"([{"id":"a_1","category":"a","type":"Item","lvl":"1"},{"id":"gen_plain","category":"g","type":"Generator","lvl":"1"}])"},
        {"itemConfigs", R"([{"id":"a_1","valuability":"1","sellable":"TRUE"}])"},
        {"fakeNicknames", R"([{"nickname":"Bramble"}])"},
        {"staticOrdersV2", R"([{"static_id":"1","level":"1","item1":"a_1","Difficulty":"Easy"}])"},
        {"categoryConfigs", R"([{"id":"a","isAllowInRandomOrders":"TRUE"}])"},
    };
    std::vector<std::string> reads;
};

class RecordingProvider final : public Data::IFileProvider {
public:
    explicit RecordingProvider(Tables& tables) : _tables(tables) {}
    std::string GetFile(const std::string& fileName) const override {
        _tables.reads.push_back(fileName);
        const auto found = _tables.files.find(fileName);
        if (found == _tables.files.end()) throw std::runtime_error("data file '" + fileName + "' is missing");
        return found->second;
    }

private:
    Tables& _tables;
};

class FakeLoading final : public Core::ILoading {
public:
    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return state; }
    rx::ReactiveProperty<ELoadingState> state{ELoadingState::Loading};
};

class FakeRemoteConfig : public platform::remote_config::IRemoteConfig {
public:
    MOCK_METHOD(task::Task<platform::remote_config::DependencyStatus>, CheckDependencies, (bool), (override));
    MOCK_METHOD(void, SetDefaults, ((std::map<std::string, std::string>)), (override));
    MOCK_METHOD(task::Task<void>, Fetch, (std::chrono::seconds), (override));
    MOCK_METHOD(task::Task<bool>, Activate, (), (override));
    MOCK_METHOD(std::vector<std::string>, Keys, (), (const, override));
    MOCK_METHOD(const platform::remote_config::FetchInfo&, fetchInfo, (), (const, override));
    MOCK_METHOD(platform::remote_config::FaultSwitch&, faults, (), (override));

    ConfigValue GetValue(const std::string& key) const override {
        const auto found = values.find(key);
        return found == values.end() ? ConfigValue() : ConfigValue(found->second, ValueSource::Remote);
    }
    std::map<std::string, std::string> values;
};

class StaticDataServiceTest : public testing::Test {
protected:
    std::unique_ptr<StaticDataService> MakeService(bool withRemote = true) {
        StaticDataService::Dependencies dependencies;
        dependencies.makeFileProvider = [this] { return std::make_unique<RecordingProvider>(tables); };
        if (withRemote) {
            dependencies.remoteConfigLoading = &remoteLoading;
            dependencies.remoteConfig = &remote;
        }
        return std::make_unique<StaticDataService>(std::move(dependencies));
    }

    static std::string GeneratorId(const StaticDataService& service) {
        const auto& configs = service.generatorConfigs().generatorConfigs();
        return configs.size() == 1 ? configs.begin()->first : "<" + std::to_string(configs.size()) + " generators>";
    }

    Tables tables;
    FakeLoading remoteLoading;
    testing::NiceMock<FakeRemoteConfig> remote;
};

TEST_F(StaticDataServiceTest, ReadsEveryTableInsideInitializeInTheFixedOrderAndReportsLoaded) {
    auto service = MakeService();
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::None);
    EXPECT_TRUE(tables.reads.empty()) << "construction must not read tables";

    std::vector<ELoadingState> states;
    auto subscription = service->loadingState().Subscribe([&](ELoadingState s) { states.push_back(s); });
    service->Initialize();

    EXPECT_THAT(tables.reads, testing::ElementsAre("mergeFieldConfig", "generatorConfigsNoLucky", "boosterConfigs",
                                                   "itemDescriptors", "itemConfigs", "fakeNicknames", "staticOrdersV2",
                                                   "categoryConfigs"));
    EXPECT_THAT(states, testing::ElementsAre(ELoadingState::None, ELoadingState::Loading, ELoadingState::Loaded));
    EXPECT_TRUE(service->itemConfigsData()["a_1"].isSellable);
    EXPECT_EQ(service->staticOrdersV2().ordersByLevel().at(1).size(), 1u);
}

TEST_F(StaticDataServiceTest, LuckyGeneratorsFollowTheRemoteSwitchOnceRemoteConfigurationHasLoaded) {
    struct Case {
        const char* name;
        std::optional<std::string> luckyItemsEnabled;
        const char* expected;
    };
    const Case cases[] = {
        {"switch absent", std::nullopt, "gen_lucky"},
        {"switch on", "true", "gen_lucky"},
        {"switch on in capitals", "TRUE", "gen_lucky"},
        {"switch off", "false", "gen_plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        remote.values.clear();
        if (c.luckyItemsEnabled) remote.values["lucky_items_enabled"] = *c.luckyItemsEnabled;
        remoteLoading.state.SetValue(ELoadingState::Loading);
        auto service = MakeService();
        service->Initialize();
        EXPECT_EQ(GeneratorId(*service), "gen_plain") << "lucky items must wait for remote configuration";

        remoteLoading.state.SetValue(ELoadingState::Loaded);
        EXPECT_EQ(GeneratorId(*service), c.expected);
        EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    }
}

TEST_F(StaticDataServiceTest, RemoteConfigurationAlreadyLoadedSwitchesInsideInitializeAfterTheTables) {
    remoteLoading.state.SetValue(ELoadingState::Loaded);
    auto service = MakeService();
    service->Initialize();

    EXPECT_EQ(GeneratorId(*service), "gen_lucky");
    ASSERT_GE(tables.reads.size(), 2u);
    EXPECT_EQ(tables.reads.back(), "generatorConfigs");
    EXPECT_EQ(tables.reads[1], "generatorConfigsNoLucky");
}

TEST_F(StaticDataServiceTest, SwitchHappensOnceAndNeverWithoutRemoteConfiguration) {
    auto service = MakeService();
    service->Initialize();
    remoteLoading.state.SetValue(ELoadingState::Loaded);
    remoteLoading.state.SetValue(ELoadingState::Loading);
    remoteLoading.state.SetValue(ELoadingState::Loaded);
    EXPECT_EQ(std::count(tables.reads.begin(), tables.reads.end(), "generatorConfigs"), 1);

    auto alone = MakeService(false);
    alone->Initialize();
    EXPECT_EQ(GeneratorId(*alone), "gen_plain");
}

TEST_F(StaticDataServiceTest, BrokenLuckyTableKeepsTheGeneratorsWithoutLuckyItems) {
    tables.files["generatorConfigs"] = R"([{"generatorId":"gen_lucky","cooldownSec":"soon"}])";
    remoteLoading.state.SetValue(ELoadingState::Loaded);
    auto service = MakeService();
    service->Initialize();
    EXPECT_EQ(GeneratorId(*service), "gen_plain");
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
}

TEST_F(StaticDataServiceTest, BrokenOrMissingTableStopsTheLoadAndReachesTheBootDiagnosticsByName) {
    struct Case {
        const char* name;
        const char* file;
        std::optional<std::string> text; // none: the file is missing
        std::vector<const char*> expectedInError;
    };
    const Case cases[] = {
        {"bad number", "itemConfigs", R"([{"id":"a_1"},{"id":"b_1","valuability":"1,5"}])", {"'itemConfigs'", "row 2", "valuability", "1,5"}},
        {"not JSON", "itemConfigs", "[{", {"'itemConfigs'", "not valid JSON"}},
        {"missing", "itemConfigs", std::nullopt, {"'itemConfigs'", "missing"}},
        {"repeated id", "itemConfigs", R"([{"id":"a_1"},{"id":"a_1"}])", {"'itemConfigs'", "a_1", "repeated"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tables fresh;
        tables = fresh;
        if (c.text) tables.files[c.file] = *c.text;
        else tables.files.erase(c.file);

        Core::BootDiagnostics diagnostics;
        diagnostics.Start();
        auto service = MakeService();
        service->Initialize();
        diagnostics.Stop();

        EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loading);
        EXPECT_FALSE(service->itemConfigsData().isLoaded());
        EXPECT_TRUE(service->itemDescriptors().isLoaded()) << "tables before the broken one stay loaded";
        EXPECT_FALSE(service->fakeNicknamesConfig().isLoaded()) << "the load stops at the broken table";
        ASSERT_TRUE(diagnostics.hasError());
        for (const char* part : c.expectedInError) EXPECT_THAT(*diagnostics.firstError(), HasSubstr(part));
    }
}

} // namespace
