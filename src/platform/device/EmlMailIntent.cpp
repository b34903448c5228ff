/*
 * Writes a mail as an .eml draft into the outbox folder and can then pass it to the desktop's mail
 * program as a mailto address. Open leads the way: it checks the recipients, reads the attachment,
 * composes the text, writes the file and only then tries the hand-over. The written file is what
 * counts as success; a failed hand-over is logged and reported on its own. Text from the message
 * is encoded or filtered for the place it goes to, which differs between header, MIME part and
 * mailto address.
 */
#include "platform/device/EmlMailIntent.h"

#include "platform/codec/Base64.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/ProcessLauncher.h"
#include "platform/json/AtomicFile.h"

#include <fmt/chrono.h>
#include <fmt/core.h>

#include <cctype>
#include <system_error>

namespace platform::device {

namespace {

// The desktop's opener hands a mailto address to the player's mail program.
constexpr const char* kMailProgram = "xdg-open";

// Percent-encoding of a mailto field: everything but the unreserved
// characters, so no subject or body can add a field or another recipient.
std::string MailtoEncoded(std::string_view text, bool keepAt = false) {
    std::string out;
    // Unsigned, because isalnum must not get a negative value and each byte must print as two hex
    // digits. "a&b c" becomes "a%26b%20c", and a two-byte UTF-8 letter becomes two escapes.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || (keepAt && c == '@')) out += static_cast<char>(c);
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}

// Line breaks in a mailto body are CRLF.
std::string CrLf(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Adds a carriage return only where one is missing, so text that already has CRLF does not
        // get it doubled.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// Base64 in lines of 76 characters, as MIME wants them.
std::string WrappedBase64(std::string_view bytes) {
    const std::string encoded = codec::Base64::Encode(bytes);
    std::string out;
    // 60 bytes encode to 80 characters and so give a line of 76 and one of 4. Empty input gives no
    // line at all.
    for (size_t i = 0; i < encoded.size(); i += 76) {
        out.append(encoded, i, 76);
        out += "\r\n";
    }
    return out;
}

bool IsPrintableAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// A header value can never carry a line break: that would let a subject add headers.
std::string HeaderText(std::string_view text) {
    std::string flat;
    for (char c : text) flat += (c == '\r' || c == '\n') ? ' ' : c;
    // Line breaks must be flattened before this choice, since encoding them would carry them into
    // the decoded subject. Text beyond printable ASCII goes out as a base64 encoded-word, as mail
    // headers are ASCII.
    if (IsPrintableAscii(flat)) return flat;
    return "=?UTF-8?B?" + codec::Base64::Encode(flat) + "?=";
}

// The name ends up inside a quoted header parameter, which a quote, backslash or line break would
// upset. The cast to unsigned keeps the bytes of UTF-8 letters, which may be negative as plain
// char. If nothing is left, a fixed name stands in.
std::string SafeFileName(const std::filesystem::path& path) {
    std::string name;
    for (char c : path.filename().string())
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) name += c;
    return name.empty() ? "attachment" : name;
}

std::string ContentTypeFor(const std::filesystem::path& path) {
    // The comparison is case-sensitive, and whatever is not listed goes out as plain bytes.
    const std::string ext = path.extension().string();
    if (ext == ".txt" || ext == ".log") return "text/plain; charset=UTF-8";
    if (ext == ".json") return "application/json";
    if (ext == ".png") return "image/png";
    return "application/octet-stream";
}

std::string Join(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) out += separator;
        out += item;
    }
    return out;
}

} // namespace

std::string_view ToString(MailFault fault) { return fault == MailFault::NoMailApp ? "NoMailApp" : "None"; }

EmlMailIntent::EmlMailIntent(std::filesystem::path outboxDir, const IUtcClock& clock, IProcessLauncher& launcher, bool handOver)
    : outboxDir_(std::move(outboxDir)), clock_(clock), launcher_(launcher), handOver_(handOver) {}

// Accepts exactly one @ with text on both sides. The characters refused are those that would
// change the meaning of the To line: a comma would make two recipients, a line break a new header.
// A leading dash is refused too.
bool EmlMailIntent::IsPlainAddress(std::string_view address) {
    if (address.empty() || address.front() == '-') return false;
    size_t at = 0;
    for (char c : address) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '<' || c == '>' || c == ',' || c == '"') return false;
        if (c == '@') ++at;
    }
    const size_t pos = address.find('@');
    return at == 1 && pos > 0 && pos + 1 < address.size();
}

std::string EmlMailIntent::Compose(const MailMessage& message, std::string_view attachmentBytes, std::string_view date,
                                   std::string_view boundary) {
    std::string out;
    // Recipients are written unencoded, so they must have passed IsPlainAddress, as they have when
    // Open calls this.
    out += "To: " + Join(message.to, ", ") + "\r\n";
    out += "Subject: " + HeaderText(message.subject) + "\r\n";
    out += fmt::format("Date: {}\r\n", date);
    out += "MIME-Version: 1.0\r\n";
    // Mail programs open a file with this header as a draft to send.
    out += "X-Unsent: 1\r\n";
    // Carries its own headers and the blank line after them, so it can serve either as the end of
    // a simple message or as the first part of a multipart one.
    const std::string textPart = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                                 WrappedBase64(message.body);
    if (message.attachment.empty()) return out + textPart;

    out += fmt::format("Content-Type: multipart/mixed; boundary=\"{}\"\r\n\r\n", boundary);
    // Both parts are base64, which has no dash, so their content can never look like a boundary
    // line. The last boundary ends in two more dashes to close the message.
    out += fmt::format("--{}\r\n", boundary) + textPart;
    const std::string name = SafeFileName(message.attachment);
    out += fmt::format("--{}\r\n", boundary);
    out += fmt::format("Content-Type: {}; name=\"{}\"\r\n", ContentTypeFor(message.attachment), name);
    out += fmt::format("Content-Disposition: attachment; filename=\"{}\"\r\n", name);
    out += "Content-Transfer-Encoding: base64\r\n\r\n";
    out += WrappedBase64(attachmentBytes);
    out += fmt::format("--{}--\r\n", boundary);
    return out;
}

MailResult EmlMailIntent::Open(const MailMessage& message) {
    MailResult result;
    if (fault_ == MailFault::NoMailApp) {
        result.error = "no mail app can handle the message";
        return result;
    }
    // One bad address refuses the whole mail before anything is written. An empty list passes,
    // which leaves the recipient for the player to fill in.
    for (const auto& address : message.to) {
        if (IsPlainAddress(address)) continue;
        result.error = "refused a recipient that is not a plain e-mail address";
        return result;
    }
    std::string attachmentBytes;
    // A copy, so that an unreadable attachment can be dropped from both the file and the mailto
    // text without touching the caller's message.
    MailMessage written = message;
    if (!message.attachment.empty()) {
        std::string readError;
        auto bytes = json::AtomicFile::Read(message.attachment, &readError);
        if (bytes) {
            attachmentBytes = std::move(*bytes);
        } else {
            // The player still gets the mail; support can ask for the file.
            Log::Warning("[Mail] attachment {} unreadable, composing without it: {}", message.attachment.string(), readError);
            written.attachment.clear();
        }
    }
    std::error_code ec;
    // The error is not looked at here: if the folder cannot be made, the write below fails and
    // reports it.
    std::filesystem::create_directories(outboxDir_, ec);
    // Cut to whole seconds for the formats below. The clock gives UTC, which is why the date can
    // end in a fixed +0000.
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(clock_.UtcNow());
    const std::string date = fmt::format("{:%a, %d %b %Y %H:%M:%S} +0000", now);
    const std::string boundary = fmt::format("fennwick-{:%Y%m%d%H%M%S}", now);
    result.emlPath = FreeFileName();
    std::string writeError;
    if (!json::AtomicFile::Write(result.emlPath, Compose(written, attachmentBytes, date, boundary), &writeError)) {
        result.error = "cannot write the message: " + writeError;
        // Cleared so that a failed result does not point at a file that was not written.
        result.emlPath.clear();
        return result;
    }
    result.written = true;
    Log::Info("[Mail] message written to {}", result.emlPath.string());
    // Without a launcher for the program this step is skipped without a warning, and the result
    // still says written.
    if (handOver_ && launcher_.CanLaunch(kMailProgram)) {
        std::string launchError;
        result.handedOver = HandOver(written, &launchError);
        if (!result.handedOver) Log::Warning("[Mail] mail app not started: {}", launchError);
    }
    return result;
}

std::filesystem::path EmlMailIntent::FreeFileName() const {
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(clock_.UtcNow());
    const std::string stem = fmt::format("mail_{:%Y%m%d_%H%M%S}", now);
    std::filesystem::path path = outboxDir_ / (stem + ".eml");
    // The time stamp has a resolution of one second, so further mails in the same second get _2,
    // _3 and so on until a name is free.
    for (int n = 2; std::filesystem::exists(path); ++n) path = outboxDir_ / fmt::format("{}_{}.eml", stem, n);
    return path;
}

std::string EmlMailIntent::MailtoAddress(const MailMessage& message) {
    std::string uri = "mailto:";
    // The comma between recipients stays bare, while one inside an address would be escaped.
    for (size_t i = 0; i < message.to.size(); ++i) uri += (i ? "," : "") + MailtoEncoded(message.to[i], true);
    std::string body = message.body;
    // A mailto address carries no attachment: the player is told where the file is.
    if (!message.attachment.empty())
        body += "\n\n(Please attach this file: " + std::filesystem::absolute(message.attachment).string() + ")";
    // Line breaks are turned into CRLF before the encoding, so "Hi\nall" arrives as "Hi%0D%0Aall".
    uri += "?subject=" + MailtoEncoded(message.subject) + "&body=" + MailtoEncoded(CrLf(body));
    return uri;
}

// One argument, started without a shell: nothing in the message is ever parsed as a command.
bool EmlMailIntent::HandOver(const MailMessage& message, std::string* error) {
    return launcher_.Launch({kMailProgram, MailtoAddress(message)}, error);
}

} // namespace platform::device
