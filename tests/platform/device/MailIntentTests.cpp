/*
 * Composes support mails and checks both results: the .eml file in the outbox and the mailto
 * address given to the mail program. Files are read back through Parse and DecodePartBody, which
 * split and decode them apart from the code that wrote them. The manual clock fixes the file
 * names, and the FakeLauncher shows what would have been started.
 */
#include "FakeLauncher.h"

#include "platform/codec/Base64.h"
#include "platform/core/Clock.h"
#include "platform/device/EmlMailIntent.h"
#include "platform/json/AtomicFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <fmt/core.h>

#include <cctype>

#include <fstream>
#include <sstream>

using namespace platform::device;

namespace {

platform::UtcTime At(int64_t seconds) { return platform::UtcTime(std::chrono::seconds(seconds)); }

// The parts of a composed message, split the way a mail reader would.
struct Parsed {
    std::map<std::string, std::string> headers;
    std::vector<std::string> parts;
};

// Splits a message into headers and parts. It handles just what these tests need: headers on one
// line, and a quoted boundary that stands last in Content-Type.
Parsed Parse(const std::string& eml) {
    Parsed p;
    const size_t bodyStart = eml.find("\r\n\r\n");
    std::istringstream head(eml.substr(0, bodyStart));
    std::string line;
    while (std::getline(head, line)) {
        // getline stops at the line feed, so the carriage return of the CRLF pair is still at the
        // end and would become part of the header value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The first colon splits the line, so later ones stay in the value. A subject containing
        // "Bcc: " is thus read as a subject unless it really begins a new line.
        const size_t colon = line.find(": ");
        if (colon != std::string::npos) p.headers[line.substr(0, colon)] = line.substr(colon + 2);
    }
    const std::string type = p.headers["Content-Type"];
    const size_t b = type.find("boundary=\"");
    if (b == std::string::npos) {
        p.parts.push_back(eml);  // a single part: its headers are the message's
        return p;
    }
    // The opening text boundary=" is 10 characters long, and 11 are taken off the length to drop
    // the closing quote too. In the body, two dashes come before the name.
    const std::string boundary = "--" + type.substr(b + 10, type.size() - b - 11);
    size_t pos = eml.find(boundary, bodyStart);
    while (pos != std::string::npos) {
        const size_t start = pos + boundary.size();
        // A boundary followed by two more dashes closes the message, so no part begins there.
        if (eml.compare(start, 2, "--") == 0) break;
        const size_t next = eml.find(boundary, start);
        // The 2 skips the line break after the boundary. The part keeps its own headers, and
        // DecodePartBody cuts them off at the first blank line.
        p.parts.push_back(eml.substr(start + 2, next - start - 2));
        pos = next;
    }
    return p;
}

// Base64 is wrapped over several lines in a mail, so the line breaks are taken out before
// decoding. This also removes the break that stands before the next boundary.
std::string DecodePartBody(const std::string& part) {
    std::string b64;
    for (char c : part.substr(part.find("\r\n\r\n") + 4))
        if (c != '\r' && c != '\n') b64 += c;
    return platform::codec::Base64::Decode(b64).value();
}

struct MailFixture : ::testing::Test {
    testsupport::TempDir dir;
    // This moment is 2023-11-14 22:13:20 UTC, which is where the expected name
    // mail_20231114_221320.eml comes from.
    platform::ManualClock clock{At(1'700'000'000)};
    FakeLauncher launcher;
    EmlMailIntent mail{dir / "outbox", clock, launcher, true};

    std::string ReadBack(const MailResult& r) { return platform::json::AtomicFile::Read(r.emlPath).value(); }
};

} // namespace

TEST_F(MailFixture, WritesAnEmlWhoseAttachmentDecodesToTheFileBytes) {
    std::string bytes = "line one\nline two\n";
    // The 300 steps cover the byte values 0 to 255 and then 0 to 43 again, so zero bytes, carriage
    // returns and line feeds must come through unchanged.
    for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i & 0xff);  // long and binary: wraps and survives
    ASSERT_TRUE(platform::json::AtomicFile::Write(dir / "support_diagnostics_1.txt", bytes));
    const MailResult r = mail.Open({{"help@fennwick.example"}, "Support - Fennwick 1.0", "Hi,\nplease help", dir / "support_diagnostics_1.txt"});
    ASSERT_TRUE(r.written) << r.error;
    EXPECT_EQ(r.emlPath.parent_path(), dir / "outbox");
    EXPECT_EQ(r.emlPath.filename(), "mail_20231114_221320.eml");

    const std::string eml = ReadBack(r);
    Parsed p = Parse(eml);
    EXPECT_EQ(p.headers["To"], "help@fennwick.example");
    EXPECT_EQ(p.headers["Subject"], "Support - Fennwick 1.0");
    EXPECT_EQ(p.headers["MIME-Version"], "1.0");
    ASSERT_EQ(p.parts.size(), 2u);
    EXPECT_EQ(DecodePartBody(p.parts[0]), "Hi,\nplease help");
    EXPECT_NE(p.parts[1].find("filename=\"support_diagnostics_1.txt\""), std::string::npos);
    EXPECT_EQ(DecodePartBody(p.parts[1]), bytes);
    // Measures the distance between line breaks without counting the CRLF itself, since the mail
    // standard's limit of 998 characters excludes it.
    for (size_t start = 0, end; (end = eml.find("\r\n", start)) != std::string::npos; start = end + 2)
        EXPECT_LE(end - start, 998u) << "MIME line too long";
}

TEST_F(MailFixture, OpensTheMailProgramOnOneEncodedMailtoArgument) {
    ASSERT_TRUE(platform::json::AtomicFile::Write(dir / "a.txt", "x"));
    // The ampersand in the body would begin a new mailto field if left bare, and so could add a cc
    // recipient. Encoded as %26 it stays text.
    const MailResult r = mail.Open({{"help@fennwick.example"}, "S; rm -rf ~ & $(x)", "--body\nline 2&cc=evil@x.example", dir / "a.txt"});
    ASSERT_TRUE(r.handedOver);
    EXPECT_TRUE(r.written) << "the outbox file is kept either way";
    ASSERT_EQ(launcher.launched.size(), 1u);
    const std::string attached = std::filesystem::absolute(dir / "a.txt").string();
    std::string encodedPath;
    // Builds the expected path by the same rule as the rest of the address: letters, digits and
    // four marks stay, anything else becomes a percent sign and two hex digits, so a slash turns
    // into %2F. The unsigned type keeps isalnum defined for bytes above 127.
    for (unsigned char c : attached)
        encodedPath += std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' ? std::string(1, static_cast<char>(c))
                                                                                          : fmt::format("%{:02X}", c);
    const std::vector<std::string> expected{
        "xdg-open", "mailto:help@fennwick.example?subject=S%3B%20rm%20-rf%20~%20%26%20%24%28x%29"
                    "&body=--body%0D%0Aline%202%26cc%3Devil%40x.example%0D%0A%0D%0A%28Please%20attach%20this%20file%3A%20" +
                        encodedPath + "%29"};
    // Comparing the whole list also proves that there is one argument after the program name. The
    // line feed in the body arrives as %0D%0A.
    EXPECT_EQ(launcher.launched[0], expected);
}

TEST_F(MailFixture, HeadlessOrWithoutMailAppOnlyWritesTheFile) {
    // The launcher still offers its mail programs at this point, so it is the false flag that must
    // prevent a launch. The second half keeps the flag on and removes the programs instead.
    EmlMailIntent headless(dir / "outbox", clock, launcher, false);
    EXPECT_TRUE(headless.Open({{"a@b.example"}, "s", "b", {}}).written);
    launcher.available.clear();
    const MailResult r = mail.Open({{"a@b.example"}, "s", "b", {}});
    EXPECT_TRUE(r.written);
    EXPECT_FALSE(r.handedOver);
    EXPECT_TRUE(launcher.launched.empty());
    EXPECT_NE(r.emlPath, MailResult{}.emlPath);
}

TEST_F(MailFixture, SubjectCannotAddHeadersAndNonAsciiIsEncoded) {
    Parsed injected = Parse(ReadBack(mail.Open({{"a@b.example"}, "Hi\r\nBcc: evil@x.example", "b", {}})));
    EXPECT_EQ(injected.headers.count("Bcc"), 0u);
    // The carriage return and the line feed each become a space, hence the two spaces, and the
    // rest stays in the subject line.
    EXPECT_EQ(injected.headers["Subject"], "Hi  Bcc: evil@x.example");
    Parsed utf8 = Parse(ReadBack(mail.Open({{"a@b.example"}, "Grüße ⚡", "b", {}})));
    EXPECT_EQ(utf8.headers["Subject"], "=?UTF-8?B?" + platform::codec::Base64::Encode("Grüße ⚡") + "?=");
    EXPECT_EQ(utf8.parts.size(), 1u);
}

TEST_F(MailFixture, RefusesRecipientsThatAreNotPlainAddresses) {
    // A leading dash could pass for an option, and a line break could add a header. The other
    // cases lack a name or a domain, contain a space, or have more than one at sign.
    for (const char* bad : {"", "-x@y.example", "a b@c.example", "a@b@c", "@b.example", "a@", "a@b.example\nBcc: c@d"}) {
        const MailResult r = mail.Open({{bad}, "s", "b", {}});
        EXPECT_FALSE(r.written) << bad;
        EXPECT_FALSE(r.error.empty()) << bad;
    }
    EXPECT_TRUE(launcher.launched.empty());
}

TEST_F(MailFixture, MissingAttachmentStillOpensTheMailWithoutIt) {
    const MailResult r = mail.Open({{"a@b.example"}, "s", "body", dir / "gone.txt"});
    ASSERT_TRUE(r.written);
    Parsed p = Parse(ReadBack(r));
    ASSERT_EQ(p.parts.size(), 1u);
    EXPECT_EQ(DecodePartBody(p.parts[0]), "body");
    // Reading the first launch relies on the mail program having been started even though the file
    // was missing.
    EXPECT_EQ(std::count(launcher.launched[0].begin(), launcher.launched[0].end(), "--attach"), 0);
}

TEST_F(MailFixture, NoMailAppFaultOpensNothing) {
    mail.SetFault(MailFault::NoMailApp);
    const MailResult r = mail.Open({{"a@b.example"}, "s", "b", {}});
    EXPECT_FALSE(r.written);
    EXPECT_FALSE(r.error.empty());
    // The fault has to take effect before anything is written, so not even the outbox folder may
    // exist.
    EXPECT_FALSE(std::filesystem::exists(dir / "outbox"));
}

TEST_F(MailFixture, MailsInTheSameSecondGetTheirOwnFiles) {
    const MailResult a = mail.Open({{"a@b.example"}, "one", "b", {}});
    // The manual clock does not move between the two calls, so both mails get the same time stamp
    // and the second needs a different name. Reading the first one again shows that it was not
    // overwritten.
    const MailResult b = mail.Open({{"a@b.example"}, "two", "b", {}});
    ASSERT_TRUE(a.written && b.written);
    EXPECT_NE(a.emlPath, b.emlPath);
    EXPECT_EQ(Parse(ReadBack(a)).headers["Subject"], "one");
}
