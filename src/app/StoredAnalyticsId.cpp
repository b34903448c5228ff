/*
 * Finds the analytics service's entry in the registry, parses the JSON stored under that entry's
 * name and returns the user id in it. A missing, malformed or id-less record ends in nullopt.
 */
#include "app/StoredAnalyticsId.h"

#include "analytics/service/AnalyticService.h"
#include "analytics/service/AnalyticServiceSaveData.h"
#include "core/save/PersistentRegistry.h"
#include "platform/core/Log.h"
#include "platform/prefs/IPreferences.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <typeindex>

namespace app {

std::optional<std::string> StoredAnalyticsId(const platform::prefs::IPreferences& store,
                                             const Orchardy::Scripts::Core::PersistentRegistry& registry) {
    namespace Analytics = Orchardy::Scripts::Analytics;
    // The registered name doubles as the store key below, so without an entry there is nowhere to
    // look.
    const auto* type = registry.Find(std::type_index(typeid(Analytics::AnalyticService)));
    if (!type) {
        platform::Log::Warning("[App] the analytics record is not registered; the cloud download runs without its id");
        return std::nullopt;
    }
    if (!store.HasKey(type->name())) return std::nullopt;
    const auto json = platform::json::ParseJsonOrDiscarded(store.GetString(type->name()));
    // A broken record is the save service's to report; it then starts a new one.
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    // Being a JSON object is not enough: the conversion can still throw when a field has the wrong
    // type, and that counts as no id.
    try {
        const auto record = json.get<Analytics::AnalyticServiceSaveData>();
        if (record.userId.empty()) return std::nullopt;
        return record.userId;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace app
