/*
 * Reads messenger scenarios and a table of pictures out of one JSON asset. OnLoaded parses the
 * text and fills two local maps; ReadScenario builds each scenario and reads its participants and
 * messages through ReadList. Each level that catches an error puts its own place in front of the
 * message. The members are assigned only after both sections have been read, so a throw leaves
 * their previous contents in place.
 */
#include "story/messenger/StoryMessengerConfigRepository.h"

#include "story/engine/StepFields.h"
#include "platform/json/LimitedParse.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::Story::Messenger {
namespace {

// The order must follow EStoryMessangerType, because ReadMessage casts the result of the name
// lookup straight to that enum: "RightPhrase" stands at position 1, the enumerator's value. A new
// name also needs the count of 2 passed there raised.
constexpr const char* MESSAGE_TYPE_NAMES[] = {"LeftPhrase", "RightPhrase"};

// Appends one T to the list for each entry of the array under the key. A missing or null key adds
// nothing, while any other value that is not an array throws.
template <class T>
void ReadList(const StepFields& fields, std::string_view key, std::vector<T>& list, T (*readOne)(const nlohmann::json&)) {
    const nlohmann::json* found = fields.Find(key);
    if (found == nullptr || found->is_null()) return;
    if (!found->is_array()) throw std::runtime_error(fmt::format("field '{}': expected array", key));
    for (size_t i = 0; i < found->size(); ++i) {
        try {
            list.push_back(readOne((*found)[i]));
        } catch (const std::exception& e) {
            // The index is added on the way out, so a bad third message reads "messages[2]: ..."
            // and OnLoaded then puts the file and the scenario's index before it.
            throw std::runtime_error(fmt::format("{}[{}]: {}", key, i, e.what()));
        }
    }
}

StoryParticipant ReadParticipant(const nlohmann::json& json) {
    if (!json.is_object()) throw std::runtime_error("expected object");
    const StepFields fields(json);
    StoryParticipant participant;
    fields.Read("id", participant.id);
    fields.Read("animation", participant.animation);
    fields.Read("dontAwaitAnimation", participant.dontAwaitAnimation);
    return participant;
}

StoryMessangerData ReadMessage(const nlohmann::json& json) {
    if (!json.is_object()) throw std::runtime_error("expected object");
    const StepFields fields(json);
    StoryMessangerData message;
    // A missing or null type is no error and leaves the default, LeftPhrase.
    if (const nlohmann::json* type = fields.Find("type"); type != nullptr && !type->is_null())
        message.type = static_cast<EStoryMessangerType>(StepFields::EnumValue(*type, MESSAGE_TYPE_NAMES, 2, "type"));
    fields.Read("characterName", message.characterName);
    fields.Read("emotionId", message.emotionId);
    fields.Read("phrase", message.phrase);
    fields.Read("isAloud", message.isAloud);
    fields.Read("contentId", message.contentId);
    return message;
}

StoryMessengerScenario ReadScenario(const nlohmann::json& json) {
    if (!json.is_object()) throw std::runtime_error("expected object");
    const StepFields fields(json);
    StoryMessengerScenario scenario;
    fields.Read("id", scenario.id);
    fields.Read("locationId", scenario.locationId);
    ReadList(fields, "participants", scenario.participants, &ReadParticipant);
    ReadList(fields, "messages", scenario.messages, &ReadMessage);
    fields.Read("postLocationId", scenario.postLocationId);
    ReadList(fields, "postParticipants", scenario.postParticipants, &ReadParticipant);
    return scenario;
}

} // namespace

StoryMessengerConfigRepository::StoryMessengerConfigRepository(std::unique_ptr<Data::IFileProvider> provider)
    : FileRepository(std::move(provider)) {}

void StoryMessengerConfigRepository::OnLoaded(const std::string& fileData) {
    nlohmann::json config;
    try {
        config = platform::json::ParseJsonOrThrow(fileData);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(fmt::format("StoryMessengerConfig '{}': {}", file(), e.what()));
    }
    const StepFields fields(config);
    std::map<std::string, StoryMessengerScenario> scenarios;
    const nlohmann::json* texts = fields.Find("storyMessengerScenarios");
    // Scenarios are optional: a missing or null section gives an empty map, and only a value of
    // another kind is refused.
    if (texts != nullptr && !texts->is_null()) {
        if (!texts->is_array())
            throw std::runtime_error(fmt::format("StoryMessengerConfig '{}': 'storyMessengerScenarios' is not an array", file()));
        for (size_t i = 0; i < texts->size(); ++i) {
            try {
                StoryMessengerScenario scenario = ReadScenario((*texts)[i]);
                // The id is copied first because the scenario that owns it is moved in the next
                // call. When two scenarios share an id, the later one replaces the earlier.
                const std::string id = scenario.id;
                scenarios.insert_or_assign(id, std::move(scenario));
            } catch (const std::exception& e) {
                throw std::runtime_error(
                    fmt::format("StoryMessengerConfig '{}': scenario {}: {}", file(), i, e.what()));
            }
        }
    }
    std::map<std::string, std::string> sprites;
    const nlohmann::json* content = fields.Find("messengerContent");
    if (content != nullptr && !content->is_null()) {
        // Picture ids are the keys of this object, so an array could not supply them and is
        // refused. As with the scenarios, a missing or null section just means no pictures.
        if (!content->is_object())
            throw std::runtime_error(fmt::format("StoryMessengerConfig '{}': 'messengerContent' is not an object", file()));
        for (auto it = content->begin(); it != content->end(); ++it) {
            std::string assetRef;
            try {
                if (!it.value().is_object()) throw std::runtime_error("expected object");
                StepFields(it.value()).Read("assetRef", assetRef);
            } catch (const std::exception& e) {
                // The picture's id goes into the message, since an object's entries have no index
                // to point at.
                throw std::runtime_error(
                    fmt::format("StoryMessengerConfig '{}': picture '{}': {}", file(), it.key(), e.what()));
            }
            sprites.insert_or_assign(it.key(), std::move(assetRef));
        }
    }
    _scenarioConfigs = std::move(scenarios);
    _imageSprites = std::move(sprites);
}

} // namespace Orchardy::Scripts::Story::Messenger
