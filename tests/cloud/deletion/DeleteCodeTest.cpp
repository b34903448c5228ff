/*
 * Pins down the steps of an account deletion that need no server: the code the player must type
 * back, the choice of outcome and closing buttons, and the dialog texts. Codes are handled as text
 * from generation through formatting to comparison, so leading zeros count at each stage. The
 * button cases go from the policy's list to the action built for one entry, with counting
 * callbacks in place of a real quit or restart.
 */
#include "cloud/deletion/AccountDeletionService.h"
#include "cloud/deletion/DeleteAccountTexts.h"
#include "cloud/deletion/DeleteCode.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace Orchardy::Scripts::HardReset;

TEST(DeleteCode, MatchesTheShownCodeWithBlanksAroundTheTypedText) {
    struct Case {
        const char* shown;
        std::optional<std::string> typed;
        bool matches;
    };
    // Blanks, tabs and newlines are dropped at the ends only, so "48 21" fails. The comparison is
    // by text, not by number, so "42" does not match "0042". An empty shown code matches nothing,
    // not even an empty entry, and std::nullopt stands for no entry.
    const Case cases[] = {
        {"4821", "4821", true},
        {"4821", "  4821 ", true},
        {"4821", "\t4821\n", true},
        {"4821", "48 21", false},
        {"4821", "4822", false},
        {"4821", "482", false},
        {"4821", "48210", false},
        {"0042", "0042", true},
        {"0042", "42", false},
        {"4821", std::nullopt, false},
        {"", "", false},
        {"", "4821", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeleteCode::Matches(c.shown, c.typed), c.matches) << c.shown << " / '" << c.typed.value_or("<none>") << "'";
}

TEST(DeleteCode, FourDigitsWithLeadingZerosKeptAndAGivenGeneratorRepeatsItsCodes) {
    std::set<std::string> seen;
    bool leadingZero = false;
    // The fixed seed gives the loop the same random sequence on each run, so the checks on leading
    // zeros and distinct codes cannot fail by chance.
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        const std::string code = DeleteCode::Generate(&random);
        ASSERT_EQ(code.size(), static_cast<size_t>(DeleteCode::LENGTH));
        for (char c : code) ASSERT_TRUE(c >= '0' && c <= '9') << code;
        leadingZero = leadingZero || code[0] == '0';
        seen.insert(code);
    }
    EXPECT_TRUE(leadingZero) << "codes such as 0042 come out whole";
    // Repeats are allowed: with 10000 evenly likely codes, 400 draws hold about 400*399/2/10000 =
    // 8 equal pairs, far from the 100 it would take to fail.
    EXPECT_GT(seen.size(), 300u);
    std::mt19937 a(11), b(11);
    EXPECT_EQ(DeleteCode::Generate(&a), DeleteCode::Generate(&b));
    // Without one, each call draws from the device's entropy: a run of them is not one code.
    std::set<std::string> unseeded;
    for (int i = 0; i < 20; ++i) unseeded.insert(DeleteCode::Generate());
    // Asking only for two different codes among 20 leaves room for chance repeats.
    EXPECT_GT(unseeded.size(), 1u);
}

TEST(DeleteAccountPolicy, CompletionOffersQuitThenRestartExceptOnIOS) {
    using Button = DeleteAccountPolicy::ECompletionButton;
    // The vector comparison fixes the order as well as the members: Quit has to come first.
    EXPECT_EQ(DeleteAccountPolicy::CompletionButtons(false), (std::vector<Button>{Button::Quit, Button::Restart}));
    EXPECT_TRUE(DeleteAccountPolicy::CompletionButtons(true).empty());
    EXPECT_EQ(DeleteAccountPolicy::Decide(true), DeleteAccountPolicy::EOutcome::WipeLocal);
    EXPECT_EQ(DeleteAccountPolicy::Decide(false), DeleteAccountPolicy::EOutcome::Fail);

    int quits = 0, restarts = 0;
    // Each action is given both callbacks, so the counters show that a button runs its own one and
    // not the other. Both return false, which onClick must hand back.
    auto quit = AccountDeletionService::ActionFor(Button::Quit, [&] { ++quits; return false; }, [&] { ++restarts; return false; });
    auto restart = AccountDeletionService::ActionFor(Button::Restart, [&] { ++quits; return false; }, [&] { ++restarts; return false; });
    EXPECT_EQ(quit.label, "Quit");
    EXPECT_EQ(quit.style, Orchardy::Scripts::Core::EConfirmationActionStyle::Destructive);
    EXPECT_EQ(restart.label, "Restart");
    EXPECT_EQ(restart.style, Orchardy::Scripts::Core::EConfirmationActionStyle::Positive);
    EXPECT_FALSE(quit.onClick()) << "the window stays";
    EXPECT_FALSE(restart.onClick());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(restarts, 1);
    try {
        // No button has the value 7, so this has to end in the exception with exactly this
        // message; the empty callbacks are never reached.
        AccountDeletionService::ActionFor(static_cast<Button>(7), {}, {});
        ADD_FAILURE() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "no action for this completion button");
    }
}

TEST(DeleteAccountTexts, WithoutLocalisationTheBuiltInEnglishStandsAndTheCodeIsFormattedIn) {
    EXPECT_EQ(DeleteAccountTexts::CodeDescription("0042"),
              "You will be unable to retrieve any game data after deleting the account.\nPlease enter the code 0042 below "
              "and tap \"Yes\".");
    EXPECT_EQ(DeleteAccountTexts::FailedHeader(), "Delete Failed");
    EXPECT_EQ(DeleteAccountTexts::PrivacyHeader(), "Privacy Settings");
}
