/*
 * Converts an item state to and from JSON under one set of keys. Writing puts out every member,
 * defaults included, while reading takes each one separately, so a partial object changes just
 * what it names.
 */
#include "merge_field/model/FieldItemState.h"

#include "core/time/DateTimeJson.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::MergeField {

namespace {
// A missing or null member leaves `into` untouched: a fresh state keeps its defaults, a reused one
// its earlier values.
template <class T>
void ReadIfPresent(const nlohmann::json& j, const char* name, T& into) {
    auto it = j.find(name);
    if (it != j.end() && !it->is_null()) it->get_to(into);
}
} // namespace

void to_json(nlohmann::json& j, const FieldItemState& s) {
    j = nlohmann::json{{"itemId", s.itemId},
                       {"charges", s.charges},
                       {"cooldownEnd", s.cooldownEnd},
                       {"cooldownStart", s.cooldownStart},
                       {"isBubbled", s.isBubbled},
                       {"bubbleDurationLeft", s.bubbleDurationLeft},
                       {"totalUsedCharges", s.totalUsedCharges},
                       {"idleCooldownEnd", s.idleCooldownEnd},
                       {"idleCooldownStart", s.idleCooldownStart}};
}

void from_json(const nlohmann::json& j, FieldItemState& s) {
    // Checked first because find() on an array or a number returns end(), so such input would
    // otherwise pass as a state with nothing set.
    if (!j.is_object()) throw std::invalid_argument("an item state must be an object");
    ReadIfPresent(j, "itemId", s.itemId);
    ReadIfPresent(j, "charges", s.charges);
    ReadIfPresent(j, "cooldownEnd", s.cooldownEnd);
    ReadIfPresent(j, "cooldownStart", s.cooldownStart);
    ReadIfPresent(j, "isBubbled", s.isBubbled);
    ReadIfPresent(j, "bubbleDurationLeft", s.bubbleDurationLeft);
    ReadIfPresent(j, "totalUsedCharges", s.totalUsedCharges);
    ReadIfPresent(j, "idleCooldownEnd", s.idleCooldownEnd);
    ReadIfPresent(j, "idleCooldownStart", s.idleCooldownStart);
}

} // namespace Orchardy::Scripts::MergeField
