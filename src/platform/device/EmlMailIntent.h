#pragma once
#include "platform/device/MailIntent.h"

#include <string_view>

namespace platform {
class IUtcClock;
}

namespace platform::device {

class IProcessLauncher;

enum class MailFault { None = 0, NoMailApp = 1 };
inline constexpr int kMailFaultCount = 2;
std::string_view ToString(MailFault fault);

// Writes each message as a MIME file ("mail_<yyyyMMdd_HHmmss>.eml", the
// attachment Base64-encoded) into the outbox folder, where it can be opened
// with any mail program, and, when a desktop is there and xdg-open exists,
// opens the player's mail program on a mailto address with the recipients,
// subject and body (the attachment's path named in the body). Nothing goes
// over the network.
class EmlMailIntent final : public IMailIntent {
public:
    EmlMailIntent(std::filesystem::path outboxDir, const IUtcClock& clock, IProcessLauncher& launcher, bool handOver);

    MailResult Open(const MailMessage& message) override;

    MailFault fault() const { return fault_; }
    void SetFault(MailFault fault) { fault_ = fault; }
    const std::filesystem::path& outboxDir() const { return outboxDir_; }

    // The MIME text of a message; `boundary` separates its parts.
    static std::string Compose(const MailMessage& message, std::string_view attachmentBytes, std::string_view date,
                               std::string_view boundary);
    // A plain address: one '@', no blanks, no control characters, and no
    // leading '-' that a helper program could take for an option.
    static bool IsPlainAddress(std::string_view address);
    // "mailto:<to>?subject=<s>&body=<b>", every field percent-encoded.
    static std::string MailtoAddress(const MailMessage& message);

private:
    std::filesystem::path FreeFileName() const;
    bool HandOver(const MailMessage& message, std::string* error);

    std::filesystem::path outboxDir_;
    const IUtcClock& clock_;
    IProcessLauncher& launcher_;
    bool handOver_;
    MailFault fault_ = MailFault::None;
};

} // namespace platform::device
