/*
 * Runs the save service's first load against an in-memory preferences store and watches the
 * loading state it publishes. One test has a persistent object read that state from inside its own
 * load hook, so what the object sees can be compared with what a subscriber sees. The other makes
 * the object list throw and checks that the service still ends up loaded and still saves on pause.
 */
#include "core/loading/ILoading.h"
#include "core/save/IAutoPersistent.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/SaveService.h"
#include "platform/core/FrameLoop.h"
#include "platform/prefs/SqlitePreferences.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Core;

namespace {

// Notes the loading state its owner reports while the load hook runs.
class StateProbe : public IAutoPersistent {
public:
    void OnLoaded(int) override {
        // Without an owner the probe reports None, which can't be mistaken for the Loading the
        // test expects.
        seenWhileLoading = loading ? loading->loadingState().Value() : ELoadingState::None;
    }
    const ILoading* loading = nullptr;
    ELoadingState seenWhileLoading = ELoadingState::None;
    int _value = 0;
};

class SaveServiceLoadingTest : public ::testing::Test {
protected:
    SaveServiceLoadingTest() {
        registry.Auto<StateProbe>("StateProbe").Field("_value", &StateProbe::_value);
        store = std::shared_ptr<platform::prefs::SqlitePreferences>(platform::prefs::SqlitePreferences::OpenInMemory());
    }
    PersistentRegistry registry;
    platform::FrameLoop loop;
    std::shared_ptr<platform::prefs::SqlitePreferences> store;
};

TEST_F(SaveServiceLoadingTest, GoesNoneLoadingLoadedOnceAndReportsLoadingWhileObjectsLoad) {
    auto probe = std::make_shared<StateProbe>();
    SaveService service(Resolver("BootstrapInstaller", [&] { return std::vector<std::shared_ptr<IPersistent>>{probe}; }),
                        store, loop, registry);
    // Has to come before Initialize, since the load hook that reads this pointer runs inside it.
    probe->loading = &service;
    const ILoading& loading = service;
    std::vector<ELoadingState> states;
    // Subscribing delivers the current value at once, which is why the expected list starts with
    // None.
    auto sub = loading.loadingState().Subscribe([&](const ELoadingState& s) { states.push_back(s); });

    service.Initialize();
    loop.SetPaused(true);
    loop.SetPaused(false); // a resume reloads but never reports Loading again

    EXPECT_EQ(states, (std::vector<ELoadingState>{ELoadingState::None, ELoadingState::Loading, ELoadingState::Loaded}));
    EXPECT_EQ(probe->seenWhileLoading, ELoadingState::Loading);
}

// The boot waits for Loaded: a failure while listing the global group must not hold it.
TEST_F(SaveServiceLoadingTest, ReachesLoadedAndKeepsSavingWhenListingTheGroupFails) {
    SaveService service(Resolver("BootstrapInstaller",
                                 []() -> std::vector<std::shared_ptr<IPersistent>> { throw std::runtime_error("wiring"); }),
                        store, loop, registry);
    std::vector<ESaveLoadReason> saved;
    auto sub = service.onSaved().Subscribe([&](ESaveLoadReason r) { saved.push_back(r); });
    service.Initialize();
    EXPECT_EQ(service.loadingState().Value(), ELoadingState::Loaded);
    // Pausing is what triggers the save. The single AppPause entry also shows that Initialize
    // itself reported no save.
    loop.SetPaused(true);
    EXPECT_EQ(saved, std::vector<ESaveLoadReason>{ESaveLoadReason::AppPause});
}

} // namespace
