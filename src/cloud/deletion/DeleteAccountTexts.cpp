/*
 * Supplies the wording of the account deletion and privacy screens, one getter per label, each
 * pairing a localisation key with an English sentence. The getters go through L, which settles
 * which of the two the player sees, so a screen can be filled even where a translation is lacking.
 * Only the code description does more, putting the code into the text it gets back. Nothing is
 * kept between calls, so each call looks its text up again.
 */
#include "cloud/deletion/DeleteAccountTexts.h"

#include "data/localization/LocalizationUtils.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::HardReset {

// The fallback goes into the lookup for a missing key and is applied again to an empty result, so
// a label is blank only if its fallback is. Exceptions not derived from std::exception still pass
// through.
std::string DeleteAccountTexts::L(const std::string& key, const std::string& fallback) {
    try {
        std::string text = Core::LocalizationUtils::GetLocalizedStringOr(key, fallback);
        return text.empty() ? fallback : text;
    } catch (const std::exception&) {
        return fallback;
    }
}

std::string DeleteAccountTexts::PrivacyHeader() { return L("privacy_header", "Privacy Settings"); }
std::string DeleteAccountTexts::PrivacyDescription() {
    return L("privacy_description", "Read our privacy policy or delete your account and all its data.");
}
std::string DeleteAccountTexts::PrivacyPolicyButton() { return L("privacy_policy_button", "Privacy Policy"); }
std::string DeleteAccountTexts::DeleteAccountButton() { return L("delete_account_button", "Delete Account"); }
std::string DeleteAccountTexts::WarningHeader() { return L("delete_warning_header", "Delete Account"); }
std::string DeleteAccountTexts::WarningDescription() {
    return L("delete_warning_description",
             "If you delete your account, you will lose all game data (including progress, gems and coins). You will be "
             "unable to continue your current game on any device.\nAre you sure you want to delete your account?");
}
std::string DeleteAccountTexts::Yes() { return L("delete_yes", "Yes"); }
std::string DeleteAccountTexts::Cancel() { return L("delete_cancel", "Cancel"); }
std::string DeleteAccountTexts::CodeHeader() { return L("delete_code_header", "Delete Verification"); }
std::string DeleteAccountTexts::CodeDescription(const std::string& code) {
    // The fallback is formatted just like a translation, so {0} has to stay in it, and a literal
    // brace in either would have to be doubled.
    const std::string format =
        L("delete_code_description",
          "You will be unable to retrieve any game data after deleting the account.\nPlease enter the code {0} below "
          "and tap \"Yes\".");
    try {
        // fmt::runtime is needed because the pattern is known only at run time. With the code 0427
        // the fallback reads "enter the code 0427 below"; the code goes in as a string, so its
        // leading zero stays.
        return fmt::format(fmt::runtime(format), code);
    } catch (const std::exception&) {
        // A translation with a broken placeholder still shows the code.
        return format + " " + code;
    }
}
std::string DeleteAccountTexts::CodePlaceholder() { return L("delete_code_placeholder", "Enter code here…"); }
std::string DeleteAccountTexts::ConfirmHeader() { return L("delete_confirm_header", "Delete Confirm"); }
std::string DeleteAccountTexts::ConfirmDescription() {
    return L("delete_confirm_description",
             "The delete operation is irreversible. You will lose all game data (including progress, gems and coins). "
             "You will be unable to continue your current game on any device, and the game will restart.");
}
std::string DeleteAccountTexts::Confirm() { return L("delete_confirm", "Confirm"); }
std::string DeleteAccountTexts::ProgressHeader() { return L("delete_progress_header", "Deleting…"); }
std::string DeleteAccountTexts::ProgressDescription() {
    return L("delete_progress_description", "Deleting your account and data. Please wait.");
}
std::string DeleteAccountTexts::CompleteHeader() { return L("delete_complete_header", "Delete Complete"); }
std::string DeleteAccountTexts::CompleteDescriptionAndroid() {
    return L("delete_complete_description",
             "This account has been deleted. If you want to play again, please restart the game.");
}
// Has its own key because DeleteAccountPolicy::CompletionButtons gives iOS no button: the text has
// to tell the player to close and reopen the game by hand.
std::string DeleteAccountTexts::CompleteDescriptionIOS() {
    return L("delete_complete_description_ios", "This account has been deleted. Please close and reopen the game.");
}
std::string DeleteAccountTexts::Restart() { return L("delete_restart", "Restart"); }
std::string DeleteAccountTexts::Quit() { return L("delete_quit", "Quit"); }
std::string DeleteAccountTexts::FailedHeader() { return L("delete_failed_header", "Delete Failed"); }
std::string DeleteAccountTexts::FailedDescription() {
    return L("delete_failed_description", "Failed to delete data!\nPlease try again later.");
}
std::string DeleteAccountTexts::Ok() { return L("delete_ok", "OK"); }

} // namespace Orchardy::Scripts::HardReset
