#include "app/StoredAnalyticsId.h"

#include "analytics/service/AnalyticService.h"
#include "core/save/PersistentRegistry.h"
#include "platform/prefs/SqlitePreferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

struct RecordCase {
    const char* name;
    std::optional<std::string> stored; // the "AnalyticService" record's text; none: no record
    std::optional<std::string> id;
};

// The boot download reads the id the analytics service will go on with: the
// one its record holds, and none when the service is going to make a new one.
TEST(StoredAnalyticsId, IsTheIdOfTheAnalyticsRecordInTheStore) {
    Orchardy::Scripts::Core::PersistentRegistry registry;
    Orchardy::Scripts::Analytics::AnalyticService::RegisterPersistence(registry);
    const RecordCase cases[] = {
        {"no record", std::nullopt, std::nullopt},
        {"a record", R"({"sessionCount":3,"appLoadedNum":2,"userId":"5e1f-aid","LastPlayerActivityDate":null})", "5e1f-aid"},
        {"a record without an id", R"({"sessionCount":3})", std::nullopt},
        {"an empty id", R"({"userId":""})", std::nullopt},
        {"broken text", R"({"userId":)", std::nullopt},
        {"not an object", R"("5e1f-aid")", std::nullopt},
    };
    for (const RecordCase& c : cases) {
        std::unique_ptr<platform::prefs::SqlitePreferences> store = platform::prefs::SqlitePreferences::OpenInMemory();
        if (c.stored) store->SetString("AnalyticService", *c.stored);
        EXPECT_EQ(app::StoredAnalyticsId(*store, registry), c.id) << c.name;
    }
}

TEST(StoredAnalyticsId, IsNoneWhileTheRecordIsNotRegistered) {
    Orchardy::Scripts::Core::PersistentRegistry registry;
    std::unique_ptr<platform::prefs::SqlitePreferences> store = platform::prefs::SqlitePreferences::OpenInMemory();
    store->SetString("AnalyticService", R"({"userId":"5e1f-aid"})");
    EXPECT_EQ(app::StoredAnalyticsId(*store, registry), std::nullopt);
}

} // namespace
