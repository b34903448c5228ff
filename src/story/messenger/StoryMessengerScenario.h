#pragma once
#include <string>
#include <vector>

namespace Orchardy::Scripts::Story::Messenger {

// The side of the chat a line stands on.
enum class EStoryMessangerType { LeftPhrase = 0, RightPhrase = 1 };

// A character taking part in a tower act before or after the chat.
struct StoryParticipant {
    std::string id;
    std::string animation;
    bool dontAwaitAnimation = false;
};

// One line: a phrase (spoken or thought), or a picture when contentId is set.
struct StoryMessangerData {
    EStoryMessangerType type = EStoryMessangerType::LeftPhrase;
    std::string characterName;
    std::string emotionId;
    std::string phrase;
    bool isAloud = false;
    std::string contentId;
};

struct StoryMessengerScenario {
    std::string id;
    std::string locationId;
    std::vector<StoryParticipant> participants;
    std::vector<StoryMessangerData> messages;
    std::string postLocationId;
    std::vector<StoryParticipant> postParticipants;
};

} // namespace Orchardy::Scripts::Story::Messenger
