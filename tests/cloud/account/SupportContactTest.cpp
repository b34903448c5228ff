/*
 * Checks the mails a player sends to support: the support request with its diagnostics file, and
 * the shorter feedback mail without one. A recording mail intent catches the messages, a manual
 * clock fixes the time in text and file name, and a temporary folder receives the files. Tests
 * change the options first and then call Make, which builds the contact from them. The console
 * report and the log entries are optional callbacks, so the tests also cover them unset, empty and
 * throwing.
 */
#include "cloud/account/SupportContact.h"
#include "platform/core/Clock.h"
#include "platform/device/MailIntent.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using Orchardy::Scripts::Cloud::SupportContact;
namespace fs = std::filesystem;

namespace {

// Records the message even when an error is set. An error text in the field makes the mail count
// as not written, so a test can choose failure without another class.
class RecordingMail final : public platform::device::IMailIntent {
public:
    platform::device::MailResult Open(const platform::device::MailMessage& message) override {
        sent.push_back(message);
        platform::device::MailResult result;
        result.written = error.empty();
        result.error = error;
        return result;
    }
    std::vector<platform::device::MailMessage> sent;
    std::string error;
};

// Binary mode leaves the bytes as they are, so the comparison also covers the byte order mark and
// the line ends.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class SupportContactTest : public ::testing::Test {
protected:
    // The zone is set to UTC so that the expected times can be written out in full, whatever the
    // machine's own setting. It holds for the whole process, not just for this fixture.
    SupportContactTest() {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        options.supportAddress = "support@fennwick.example";
        options.app.productName = "Fennwick";
        options.app.applicationId = "com.fennwick.game";
        options.app.version = "1.130";
        options.app.engineVersion = "fw-1";
        // This subfolder is not created here, so ContactSupport has to make it before it can write
        // the file.
        options.app.temporaryCachePath = cache.path() / "cache";
        options.device.model = "Desk";
        options.device.operatingSystem = "Linux 6";
        options.device.processorType = "x86";
        options.device.processorCount = 8;
        options.device.systemMemoryMb = 16000;
    }
    SupportContact Make() { return SupportContact(options, mail, clock); }

    testsupport::TempDir cache;
    RecordingMail mail;
    // 2026-01-02 03:04:05 UTC
    platform::ManualClock clock{platform::UtcTime{std::chrono::seconds(1767323045)}};
    SupportContact::Options options;
};

} // namespace

TEST_F(SupportContactTest, ProblemReportCarriesTheSupportBlockAndADiagnosticsFile) {
    // The cloud entry has no value and is printed as null. It also comes before records in the
    // file, although it is listed second here.
    options.systemReport = [] {
        return SupportContact::SystemReport{{"Save", {{"records", "12"}, {"cloud", std::nullopt}}}};
    };
    // The second entry has a stack text, which goes on a line of its own. The first has an empty
    // one and gets no extra line.
    options.consoleEntries = [] {
        return std::vector<SupportContact::ConsoleEntry>{{"Warning", "slow frame", ""}, {"Error", "boom", "at Foo()"}};
    };
    // The block ends in a space and two line breaks. They are trimmed, so exactly one blank line
    // separates it from the attachment note.
    Make().ContactSupport("p-1", "screen=Shop", "Loading problem", "PlayerCode: ABC1234\nStatus: ok \n\n");

    ASSERT_EQ(mail.sent.size(), 1u);
    const auto& message = mail.sent[0];
    EXPECT_EQ(message.to, std::vector<std::string>{"support@fennwick.example"});
    EXPECT_EQ(message.subject, "Support - Fennwick 1.130 - Loading problem");
    EXPECT_EQ(message.body, "Hi, please describe your issue or question:\n\n...\n\n"
                            "------ Please do not delete the information below ------\n"
                            "PlayerCode: ABC1234\nStatus: ok\n\n(Attached: diagnostics.txt)");
    // The name carries the clock's time down to the second: 2026-01-02 03:04:05 becomes
    // 20260102_030405.
    EXPECT_EQ(message.attachment, cache.path() / "cache" / "support_diagnostics_20260102_030405.txt");
    // The file starts with the UTF-8 byte order mark. Device values the options leave unset still
    // get a line, as "unknown" or 0 MB.
    EXPECT_EQ(ReadFile(message.attachment),
              "\xEF\xBB\xBF"
              "==== Support Diagnostics ====\nTime: 2026-01-02 03:04:05\nApp: Fennwick\nBundle: com.fennwick.game\n"
              "Version: 1.130\nEngine: fw-1\nPlayerId: p-1\n\n"
              "---- Custom Context ----\nscreen=Shop\n\n"
              "---- Device (Engine) ----\nModel: Desk\nOS: Linux 6\nCPU: x86 (8 cores)\nRAM: 16000 MB\n"
              "GPU: unknown (unknown)\nGPU RAM: 0 MB\n\n"
              "---- System Info (Console) ----\n[Save]\ncloud: null\nrecords: 12\n\n"
              "---- Logs (Console) ----\n[Warning] slow frame\n\n[Error] boom\nat Foo()\n\n");
}

TEST_F(SupportContactTest, WithoutBlockOrPlayerTheBodyEndsWithTheAttachmentLine) {
    // A topic and a block made of blanks count as empty: the subject ends after the version, and
    // the body has neither the separator line nor a block.
    Make().ContactSupport("", "", "   ", "  \n");
    ASSERT_EQ(mail.sent.size(), 1u);
    EXPECT_EQ(mail.sent[0].subject, "Support - Fennwick 1.130");
    EXPECT_EQ(mail.sent[0].body, "Hi, please describe your issue or question:\n\n...\n\n\n(Attached: diagnostics.txt)");
    const std::string text = ReadFile(mail.sent[0].attachment);
    EXPECT_EQ(text.find("PlayerId:"), std::string::npos);
    EXPECT_EQ(text.find("Console"), std::string::npos) << "no console, no console sections";

    // With a player id but no block, the id itself goes into the body, so support can still tell
    // who wrote.
    Make().ContactSupport("p-9", "", "", "");
    EXPECT_NE(mail.sent[1].body.find("\nPlayerId: p-9\n\n(Attached"), std::string::npos);
}

// A callback that returns no entries keeps its heading with "<no logs>", whereas one that is not
// set has no heading at all. A report that throws loses its own section, and the rest of the text
// is still built.
TEST_F(SupportContactTest, ConsoleWithoutEntriesOrAFailingReport) {
    options.consoleEntries = [] { return std::vector<SupportContact::ConsoleEntry>{}; };
    options.systemReport = []() -> SupportContact::SystemReport { throw std::runtime_error("console gone"); };
    const std::string text = Make().DiagnosticsText("", "");
    EXPECT_NE(text.find("---- Logs (Console) ----\n<no logs>\n\n"), std::string::npos);
    EXPECT_EQ(text.find("System Info"), std::string::npos);
}

TEST_F(SupportContactTest, OnlyTheFiveNewestDiagnosticsFilesStay) {
    const fs::path folder = options.app.temporaryCachePath;
    fs::create_directories(folder);
    const auto now = fs::file_time_type::clock::now();
    // The write times run from ten hours ago for file 0 to four hours ago for file 6. The new
    // report makes eight, so files 0, 1 and 2 are the oldest and have to go.
    for (int i = 0; i < 7; ++i) {
        const fs::path file = folder / ("support_diagnostics_2025010" + std::to_string(i) + "_000000.txt");
        std::ofstream(file) << i;
        fs::last_write_time(file, now - std::chrono::hours(10 - i));
    }
    // The name does not match the pattern of the reports, so this file is neither counted nor
    // deleted.
    std::ofstream(folder / "other.txt") << "kept";
    Make().ContactSupport("", "", "", "");

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"other.txt", "support_diagnostics_20250103_000000.txt",
                                              "support_diagnostics_20250104_000000.txt",
                                              "support_diagnostics_20250105_000000.txt",
                                              "support_diagnostics_20250106_000000.txt",
                                              "support_diagnostics_20260102_030405.txt"}));
}

TEST_F(SupportContactTest, LongDiagnosticsAreCutAndTheNewestLogLinesGoFirst) {
    options.consoleEntries = [] {
        std::vector<SupportContact::ConsoleEntry> entries;
        for (int i = 0; i < 200; ++i) entries.push_back({"Info", "line " + std::to_string(i) + std::string(200, 'x'), ""});
        return entries;
    };
    const std::string text = Make().DiagnosticsText("p", "");
    EXPECT_EQ(text.size(), SupportContact::MAX_DIAGNOSTICS_CHARS);
    EXPECT_NE(text.find("[Info] line 0x"), std::string::npos);
    EXPECT_EQ(text.find("[Info] line 199x"), std::string::npos);
}

TEST_F(SupportContactTest, OnlyTheLastTwoHundredConsoleEntriesAreRead) {
    options.consoleEntries = [] {
        std::vector<SupportContact::ConsoleEntry> entries;
        // Of 250 entries the last 200 are used, numbers 50 to 249. The full stop keeps "entry 5"
        // from matching "entry 50".
        for (int i = 0; i < 250; ++i) entries.push_back({"Info", "entry " + std::to_string(i) + ".", ""});
        return entries;
    };
    const std::string text = Make().DiagnosticsText("", "");
    EXPECT_EQ(text.find("entry 49."), std::string::npos);
    EXPECT_NE(text.find("entry 50."), std::string::npos);
    EXPECT_NE(text.find("entry 249."), std::string::npos);
}

// Both kinds of mail meet the error and each logs the same line, which gives two. Neither call
// throws, so the game goes on.
TEST_F(SupportContactTest, AMailScreenThatCannotOpenIsLoggedNotRaised) {
    mail.error = "no mail app";
    platform::Log::ClearRecent();
    Make().ContactSupport("p", "", "", "");
    Make().SendFeedback("p", "c");
    EXPECT_EQ(testsupport::LogLinesWith("[SupportContact] Failed to open email app: no mail app"), 2);
}

TEST_F(SupportContactTest, FeedbackNamesBothPlayersOrSaysWhyNot) {
    auto contact = Make();
    // Both ids are empty, and the body gives a reason for each in place of a blank: the player id
    // is not read yet, and the cloud player is not signed in.
    contact.SendFeedback("", "");
    ASSERT_EQ(mail.sent.size(), 1u);
    EXPECT_EQ(mail.sent[0].subject, "Feedback - Fennwick 1.130");
    EXPECT_EQ(mail.sent[0].body, "Hi! Tell us what we could do better:\n\n...\n\n"
                                 "------ Please do not delete the information below ------\n"
                                 "Version: 1.130\nPlayerId: not read yet\nCloudPlayerId: not signed in");
    EXPECT_TRUE(mail.sent[0].attachment.empty());
    // CloudPlayerId also contains "PlayerId: ", but followed by b. The search for "PlayerId: a"
    // therefore finds the start of the first line, and the rest must be just these two lines.
    EXPECT_EQ(contact.FeedbackBody("a", "b").substr(contact.FeedbackBody("a", "b").rfind("PlayerId: a")),
              "PlayerId: a\nCloudPlayerId: b");
}

TEST(SupportContactLog, RecentLogLinesBecomeEntriesWithTheirLevel) {
    // The log is shared by the whole process, so it is cleared first. The entries come oldest
    // first, which puts the warning at the back.
    platform::Log::ClearRecent();
    platform::Log::Warning("[Test] something odd");
    const auto entries = SupportContact::RecentLogEntries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().message, "[Test] something odd");
    EXPECT_FALSE(entries.back().level.empty());
}
