#pragma once
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Cloud {

// Where the support mail went: to the player's mail program, only into the
// outbox folder (no mail program to open it with), or nowhere.
enum class ESupportMailOutcome { MailProgramOpened, SavedToOutbox, Failed };

// What the game tells the player after a support mail, in their language.
std::string SupportMailNotice(ESupportMailOutcome outcome);

// Opens a support mail with the player's details and a diagnostics file.
// Never raises to the caller: a mail app that cannot be opened is logged.
class ISupportContact {
public:
    virtual ~ISupportContact() = default;
    // `subjectSuffix` is appended to the subject when not blank; `bodyBlock`
    // closes the body (a bare "PlayerId: <id>" line when blank).
    virtual ESupportMailOutcome ContactSupport(std::string_view playerId, std::string_view customContext,
                                               std::string_view subjectSuffix, std::string_view bodyBlock) = 0;
};

} // namespace Orchardy::Scripts::Cloud
