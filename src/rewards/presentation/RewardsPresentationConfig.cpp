/*
 * Stores the presentation entries and checks them for a wait that would not end by itself. The
 * check reduces each entry key to a reward type and reports the "none" entries whose type is
 * missing from the self-completing list. It only reports: the entries stay in use as they are.
 */
#include "rewards/presentation/RewardsPresentationConfig.h"

#include "rewards/records/RewardType.h"
#include "core/reporting/DebugExtension.h"

#include <array>
#include <fmt/format.h>

namespace Orchardy::Scripts::Rewards {

namespace {

// TypeOfKey knows only these types. Keys of a type left out here are taken for item ids, so
// FindNoneEntriesThatWait passes over them.
constexpr std::array<std::string_view, 18> kRewardTypes{
    RewardType::CONTAINER,         RewardType::GENERAL,      RewardType::XP,          RewardType::CURRENCY,
    RewardType::COIN_CURRENCY,     RewardType::ENERGY_CURRENCY, RewardType::GEM_CURRENCY, RewardType::STICKER_PACK,
    RewardType::MINI_MERGE_GENERAL, RewardType::MERGE_FIELD_GENERAL, RewardType::ROOM_UNLOCK, RewardType::RENOVATION,
    RewardType::CLEANUP,           RewardType::STORY_MESSENGER, RewardType::COIN_CRAZE,  RewardType::MORTAR_TOOL,
    RewardType::FLASK_TOOL,        RewardType::POT,
};

// The reward type an entry key stands for: the key itself, or the part
// before a feature context; none for item-id keys.
std::string_view TypeOfKey(std::string_view key) {
    for (std::string_view type : kRewardTypes) {
        if (key == type) return type;
        // For a type "t", the key "t_event" matches and "t2" does not, because the character after
        // the type must be '_'. The size test comes first so that this character exists.
        if (key.size() > type.size() && key.substr(0, type.size()) == type && key[type.size()] == '_') return type;
    }
    return {};
}

bool IsNone(const std::shared_ptr<RewardPresenterConfig>& entry) {
    // A null entry, such as a fallback that was not set, does not count as "none".
    return entry && entry->collectAnimationSettings.type == CollectAnimationType::NONE;
}

} // namespace

void RewardsPresentationConfig::SetEntry(std::string key, std::shared_ptr<RewardPresenterConfig> entry) {
    // A second entry under the same key replaces the first.
    _entries[std::move(key)] = std::move(entry);
}

bool RewardsPresentationConfig::CompletesAfterGrantApply(std::string_view rewardType) {
    static constexpr std::array<std::string_view, 6> kSelfCompleting{
        RewardType::CONTAINER,  RewardType::MERGE_FIELD_GENERAL, RewardType::COIN_CRAZE,
        RewardType::POT,        RewardType::MORTAR_TOOL,         RewardType::FLASK_TOOL,
    };
    for (std::string_view type : kSelfCompleting)
        if (type == rewardType) return true;
    return false;
}

std::vector<std::string> RewardsPresentationConfig::FindNoneEntriesThatWait() const {
    std::vector<std::string> problems;
    for (const auto& [key, entry] : _entries) {
        if (!IsNone(entry)) continue;
        const std::string_view type = TypeOfKey(key);
        if (!type.empty() && !CompletesAfterGrantApply(type)) problems.push_back(key);
    }
    // The fallback answers for every type, the waiting ones included.
    if (IsNone(_fallbackConfig)) problems.emplace_back("(fallback)");
    return problems;
}

void RewardsPresentationConfig::ReportNoneEntriesThatWait() const {
    for (const std::string& key : FindNoneEntriesThatWait()) {
        Core::DebugExtension::ReportErrorAsException(fmt::format(
            "[RewardsPresentationConfig] Entry '{}' shows its reward without a flight (\"none\"), but that reward's "
            "controller does not complete after the grant is applied: its presentation waits until it is skipped",
            key));
    }
}

} // namespace Orchardy::Scripts::Rewards
