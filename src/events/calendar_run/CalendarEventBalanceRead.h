#pragma once
// The body of CalendarEventBalance and the readers its balances share; only
// the balances' own source files include it.
#include "events/calendar_run/CalendarEventBalance.h"

#include "core/loading/ILoading.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/remote_config/RemoteBalanceReader.h"
#include "data/remote_config/RemoteConfigJson.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::Events {

template <class TSelf, class TData>
const TData* CalendarEventBalance<TSelf, TData>::data() {
    Read();
    return _data ? &*_data : nullptr;
}

template <class TSelf, class TData>
void CalendarEventBalance<TSelf, TData>::Read() {
    if (_isRead || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return;
    _isRead = true;
    std::optional<TData> data = TSelf::Fetch(*_remoteConfig);
    const auto problems = TSelf::Problems(data ? &*data : nullptr);
    if (!problems.empty()) {
        Core::DebugExtension::ReportErrorAsException(
            Core::RemoteBalanceReader::RejectionText(TSelf::REMOTE_KEY, TSelf::FEATURE, problems.front()));
        return;
    }
    _data = std::move(data);
    static_cast<TSelf&>(*this).OnAccepted();
}

template <class TSelf, class TData>
std::optional<TData> CalendarEventBalance<TSelf, TData>::Fetch(const Core::IRemoteConfigService& remoteConfig) {
    return remoteConfig.template GetJsonValue<TData>(TSelf::REMOTE_KEY);
}

// The readers of the balances' JSON rows. A balance record starts from its
// defaults and takes only what the row gives.
namespace BalanceJson {

inline bool IsBlank(const std::optional<std::string>& text) {
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); });
}

// A present, non-null value; anything else keeps the default.
template <class T>
void Read(const nlohmann::json& json, const char* key, T& field) {
    if (const auto it = json.find(key); it != json.end() && !it->is_null()) it->get_to(field);
}

// Explicit nulls stay none, so the validation can name them.
inline void ReadText(const nlohmann::json& json, const char* key, std::optional<std::string>& field) {
    const auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_null()) field.reset();
    else field = it->get<std::string>();
}

// A list whose null rows stay as empty rows; an explicit null list is none.
template <class T>
void ReadRows(const nlohmann::json& json, const char* key, std::optional<std::vector<std::optional<T>>>& field) {
    const auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_null()) {
        field.reset();
        return;
    }
    field.emplace();
    for (const auto& row : *it) {
        if (row.is_null()) field->push_back(std::nullopt);
        else field->push_back(row.get<T>());
    }
}

} // namespace BalanceJson

// Balances of variants, each named by the calendar run's config id: `configs`,
// an optional list of optional rows with an optional `configId`.
template <class TData>
using VariantRows = std::remove_cvref_t<decltype(*std::declval<const TData&>().configs)>;
template <class TData>
using VariantOf = typename VariantRows<TData>::value_type::value_type;

// The variant `configId` names; null for an empty id, which never matches.
template <class TData>
const VariantOf<TData>* FindVariant(const TData* data, const std::string& configId) {
    if (!data || !data->configs || configId.empty()) return nullptr;
    for (const auto& config : *data->configs)
        if (config && config->configId && *config->configId == configId) return &*config;
    return nullptr;
}

// What is wrong with the variants as a whole ("No config", "No variants",
// empty rows, missing or repeated ids), then `check(label, variant, problems)`
// for each variant that has a row, labelled "variant <n>".
template <class TData, class TCheck>
std::vector<std::string> VariantProblems(const TData* data, TCheck&& check) {
    if (!data) return {"No config"};
    std::vector<std::string> problems;
    static const VariantRows<TData> kNone;
    const VariantRows<TData>& configs = data->configs ? *data->configs : kNone;
    if (configs.empty()) problems.push_back("No variants");
    std::set<std::string> ids;
    for (size_t i = 0; i < configs.size(); ++i) {
        const std::string label = fmt::format("variant {}", i + 1);
        const auto& config = configs[i];
        if (!config) {
            problems.push_back(label + ": empty");
            continue;
        }
        if (BalanceJson::IsBlank(config->configId)) problems.push_back(label + ": no configId");
        else if (!ids.insert(*config->configId).second)
            problems.push_back(fmt::format("{}: configId '{}' is used twice", label, *config->configId));
        check(label, *config, problems);
    }
    return problems;
}

} // namespace Orchardy::Scripts::Events
