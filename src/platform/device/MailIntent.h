#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace platform::device {

struct MailMessage {
    std::vector<std::string> to;
    std::string subject;
    std::string body;
    // Empty for a mail without attachment.
    std::filesystem::path attachment;
};

struct MailResult {
    // The message was written to the outbox (the stand-in's mail screen).
    bool written = false;
    // A desktop mail app was asked to compose it as well.
    bool handedOver = false;
    std::filesystem::path emlPath;
    // Why no mail could be opened; empty on success.
    std::string error;
};

// The platform's "send an e-mail" screen: composes a message for the player
// to review and send; the game never sends mail itself.
class IMailIntent {
public:
    virtual ~IMailIntent() = default;
    virtual MailResult Open(const MailMessage& message) = 0;
};

} // namespace platform::device
