/*
 * Converts the promised rewards to and from a JSON array, with one registry serving both
 * directions so that the written type name is the one reading accepts. Writing wraps each reward
 * in a polymorphic entry and lets the registry produce its object. Reading hands each element to
 * the registry through a reader that collects problems, and keeps only the entries that come back.
 */
#include "rewards/grant/PromisedRewardList.h"

#include "platform/core/Log.h"
#include "platform/json/Reader.h"
#include "platform/json/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Orchardy::Scripts::Rewards {

namespace {

// The registry needs a polymorphic base; the record itself is a plain value.
struct PromisedEntry {
    virtual ~PromisedEntry() = default;
    PendingRewardData reward;
};

void ReadEntry(platform::json::Reader& reader, PromisedEntry& entry) {
    std::string id;
    // Count and type are read as 64-bit numbers so that a value too large for the record reaches
    // the checks below instead of being cut down first.
    int64_t count = 1;
    int64_t type = 0;
    reader.Required<std::string>("id", id);
    reader.Optional<int64_t>("count", count, 1);
    if (!reader.Required<int64_t>("type", type)) return;
    const auto kind = RewardTypeFromNumber(type);
    if (!kind) {
        reader.AddProblem("type", "no reward kind has the number " + std::to_string(type));
        return;
    }
    if (count < 0 || count > INT32_MAX) {
        reader.AddProblem("count", std::to_string(count) + " is out of range");
        return;
    }
    // A stored count of 0 becomes 1, the same as a missing count, so 0 and 1 both read as one item
    // while 5 stays 5. The range check above makes the narrowing lossless.
    entry.reward = PendingRewardData(*kind, std::move(id), count == 0 ? 1 : static_cast<int32_t>(count));
}

void WriteEntry(const PromisedEntry& entry, nlohmann::ordered_json& json) {
    json["id"] = entry.reward.id;
    json["count"] = entry.reward.count;
    json["type"] = static_cast<int32_t>(entry.reward.type);
}

const platform::json::TypeRegistry<PromisedEntry>& Registry() {
    // Built on first use and shared by all later reads and writes.
    static const platform::json::TypeRegistry<PromisedEntry> registry = [] {
        platform::json::TypeRegistry<PromisedEntry> r;
        r.Register<PromisedEntry>(PromisedRewardList::kEntryTypeName, ReadEntry, WriteEntry);
        return r;
    }();
    return registry;
}

} // namespace

void to_json(nlohmann::json& json, const PromisedRewardList& list) {
    json = nlohmann::json::array();
    // One entry is reused for the whole loop; its reward is overwritten in full on each pass, so
    // nothing carries over.
    PromisedEntry entry;
    for (const PendingRewardData& reward : list.rewards) {
        entry.reward = reward;
        // ordered_json keeps "$type" first; the parse keeps member order in the text.
        json.push_back(nlohmann::json::parse(Registry().Write(entry)->dump()));
    }
}

void from_json(const nlohmann::json& json, PromisedRewardList& list) {
    // Thrown before the list is cleared, so a value of the wrong shape leaves the caller's rewards
    // as they were.
    if (!json.is_array()) throw std::invalid_argument("promised rewards: expected array, got " + std::string(json.type_name()));
    list.rewards.clear();
    for (size_t i = 0; i < json.size(); ++i) {
        // The index goes into the reader's context, so the third entry is known as "promised
        // rewards[2]".
        const std::string context = "promised rewards[" + std::to_string(i) + "]";
        platform::json::Reader reader(json[i], context);
        std::unique_ptr<PromisedEntry> entry = Registry().Read(reader);
        if (!entry) {
            platform::Log::Error("[GrantRewardService] Dropped a promised reward that does not read: {}",
                                 reader.FirstProblem());
            continue;
        }
        list.rewards.push_back(std::move(entry->reward));
    }
}

} // namespace Orchardy::Scripts::Rewards
