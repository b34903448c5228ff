#pragma once
#include <string>

namespace Orchardy::Scripts::HardReset {

// Every text of the account deletion and of the privacy window: the
// localised text of its key, or the built-in English one when the key is
// missing, empty or the lookup fails.
struct DeleteAccountTexts {
    static std::string L(const std::string& key, const std::string& fallback);

    static std::string PrivacyHeader();
    static std::string PrivacyDescription();
    static std::string PrivacyPolicyButton();
    static std::string DeleteAccountButton();
    static std::string WarningHeader();
    static std::string WarningDescription();
    static std::string Yes();
    static std::string Cancel();
    static std::string CodeHeader();
    static std::string CodeDescription(const std::string& code);
    static std::string CodePlaceholder();
    static std::string ConfirmHeader();
    static std::string ConfirmDescription();
    static std::string Confirm();
    static std::string ProgressHeader();
    static std::string ProgressDescription();
    static std::string CompleteHeader();
    static std::string CompleteDescriptionAndroid();
    static std::string CompleteDescriptionIOS();
    static std::string Restart();
    static std::string Quit();
    static std::string FailedHeader();
    static std::string FailedDescription();
    static std::string Ok();
};

} // namespace Orchardy::Scripts::HardReset
