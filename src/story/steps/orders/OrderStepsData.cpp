/*
 * Reads the data of the order, switch, delay, action and reward steps from their fields, with
 * StepData reading its own part first. The rewards list takes more work: ReadReward turns each
 * element into a PendingRewardData, with RewardTypeNumber translating the kind. A malformed list
 * is refused with a runtime_error that names the field and, for a bad element, its index counted
 * from 0.
 */
#include "story/steps/orders/OrderStepsData.h"

#include "story/engine/StepFields.h"

#include "rewards/records/ERewardType.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::Story::StepControllers::Data {

namespace {

// The highest number any reward kind has had; names are looked up below it.
constexpr int LAST_REWARD_TYPE_NUMBER = 64;

// Turns a kind's name into its number by trying 0 to 64, both included, and passing over numbers
// that stand for no kind. Anything but a string is returned as it is, for FromJson to judge.
nlohmann::json RewardTypeNumber(const nlohmann::json& value, size_t position) {
    if (!value.is_string()) return value;
    const std::string& name = value.get_ref<const std::string&>();
    for (int number = 0; number <= LAST_REWARD_TYPE_NUMBER; ++number) {
        const auto type = Rewards::RewardTypeFromNumber(number);
        if (type && Rewards::RewardTypeName(*type) == name) return number;
    }
    throw std::runtime_error(fmt::format("field 'rewards' [{}]: '{}' is not a reward kind", position, name));
}

Rewards::PendingRewardData ReadReward(const nlohmann::json& element, size_t position) {
    if (!element.is_object())
        throw std::runtime_error(fmt::format("field 'rewards' [{}]: expected object, got {}", position, element.type_name()));
    const StepFields fields(element);
    // Rebuilt under exact lower-case keys, since StepFields finds a key in any case: "Count": 3
    // becomes "count": 3. Absent keys stay absent and are left to FromJson.
    nlohmann::json exact = nlohmann::json::object();
    if (const nlohmann::json* id = fields.Find("id")) exact["id"] = *id;
    if (const nlohmann::json* count = fields.Find("count")) exact["count"] = *count;
    if (const nlohmann::json* type = fields.Find("type")) exact["type"] = RewardTypeNumber(*type, position);
    std::string problem;
    auto reward = Rewards::PendingRewardData::FromJson(exact, &problem);
    if (!reward) throw std::runtime_error(fmt::format("field 'rewards' [{}]: {}", position, problem));
    return std::move(*reward);
}

} // namespace

void CreateOrderStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("orderName", orderName);
    fields.Read("ingredients", ingredients);
    fields.Read("clientId", clientId);
    fields.Read("isWaitForView", isWaitForView);
}

void SetAutomaticOrderCreationStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("isActive", isActive);
}

void SetHintServiceActiveStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("isActive", isActive);
}

void DelayStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("seconds", seconds);
}

void HardcodedActionStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("customActionId", customActionId);
}

void GrantRewardStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    const nlohmann::json* found = fields.Find("rewards");
    // Missing and null both leave rewards without a value, whereas [] goes on and stores an empty
    // list.
    if (found == nullptr || found->is_null()) return;
    if (!found->is_array()) throw std::runtime_error(fmt::format("field 'rewards': expected array, got {}", found->type_name()));
    // Gathered aside first, so an element that throws leaves rewards untouched.
    std::vector<Rewards::PendingRewardData> read;
    for (size_t i = 0; i < found->size(); ++i) read.push_back(ReadReward((*found)[i], i));
    rewards = std::move(read);
}

} // namespace Orchardy::Scripts::Story::StepControllers::Data
