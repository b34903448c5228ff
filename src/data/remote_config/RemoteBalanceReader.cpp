/*
 * Turns a key's remote text into a parsed document, lets the caller's function fill its record
 * from it, and sends every failure to one report and a false result. Missing text, unparsable text
 * and problems found while reading each leave their reason in `problem`, which the report carries
 * or drops as `report` says.
 */
#include "data/remote_config/RemoteBalanceReader.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "data/remote_config/RemoteConfigJson.h"
#include "platform/json/Reader.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Core {

bool RemoteBalanceReader::Read(const IRemoteConfigService& config, const std::string& key, std::string_view feature,
                               const ReadFn& read, EReport report) {
    std::string problem;
    std::optional<std::string> text = config.GetRemoteText(key);
    std::optional<nlohmann::json> document;
    if (!text) {
        problem = "value is missing";
    } else {
        document = RemoteConfigJson::ParseDocument(*text, problem);
    }
    if (document) {
        platform::json::Reader reader(*document, key);
        if (read) read(reader);
        // Asked only after `read` has run, because the reader gathers problems while the caller
        // reads. On failure the caller's record may be partly filled.
        if (reader.ok()) return true;
        problem = reader.FirstProblem();
    }
    DebugExtension::ReportErrorAsException(
        RejectionText(key, feature, report == EReport::WithProblem ? std::string_view(problem) : std::string_view()));
    return false;
}

std::string RemoteBalanceReader::RejectionText(std::string_view key, std::string_view feature,
                                               std::string_view problem) {
    if (problem.empty()) return fmt::format("RemoteConfig key '{}' is missing or broken: no {}", key, feature);
    return fmt::format("RemoteConfig key '{}' is missing or broken: no {}. {}", key, feature, problem);
}

} // namespace Orchardy::Scripts::Core
