/*
 * Writes and reads the fields shared by the mini-merge saves, with a reader that tolerates missing
 * ones.
 */
#include "events/mini_merge/base/MiniMergeEventSaveBase.h"

#include "core/time/DateTimeJson.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

void WriteSaveBase(nlohmann::json& json, const MiniMergeEventSaveBase& save) {
    json["eventId"] = save.eventId;
    json["configId"] = save.configId;
    json["cheatEndDate"] = save.cheatEndDate;
    json["endDate"] = save.endDate;
}

void ReadSaveBase(const nlohmann::json& json, MiniMergeEventSaveBase& save) {
    // Resetting first means that a missing field, or an id that is not a string, ends up at its
    // default instead of keeping the value from an earlier read.
    save = {};
    if (!json.is_object()) return;
    if (const auto it = json.find("eventId"); it != json.end() && it->is_string()) it->get_to(save.eventId);
    if (const auto it = json.find("configId"); it != json.end() && it->is_string()) it->get_to(save.configId);
    // A null date counts as absent and leaves the zero date.
    if (const auto it = json.find("cheatEndDate"); it != json.end() && !it->is_null()) it->get_to(save.cheatEndDate);
    if (const auto it = json.find("endDate"); it != json.end() && !it->is_null()) it->get_to(save.endDate);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
