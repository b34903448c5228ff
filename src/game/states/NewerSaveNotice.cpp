/*
 * Builds the texts of the newer-save notice and opens them as a confirmation window. All three
 * texts go through one guarded lookup, so failing localization still leaves the player a readable
 * notice in English.
 */
#include "game/states/NewerSaveNotice.h"

#include "data/localization/LocalizationUtils.h"
#include "ui/common_windows/ConfirmationWindowData.h"
#include "ui/common_windows/ConfirmationWindowOpener.h"

#include <exception>

namespace Orchardy::Scripts::Core::States {
namespace {

// A lookup that throws a std::exception and one that yields an empty text both end in the
// fallback, so the header, body and button are never blank.
std::string L(const std::string& key, const std::string& fallback) {
    try {
        std::string text = LocalizationUtils::GetLocalizedStringOr(key, fallback);
        return text.empty() ? fallback : text;
    } catch (const std::exception&) {
        return fallback;
    }
}

} // namespace

std::string NewerSaveNotice::Header() { return L("newer_save_header", "Update needed"); }

std::string NewerSaveNotice::Description() {
    return L("newer_save_description",
             "Your progress was saved by a newer version of Fennwick than this one. You can look around, but "
             "nothing you do in this session will be saved.\nUpdate the game to go on with your progress.");
}

std::string NewerSaveNotice::Button() { return L("newer_save_button", "OK"); }

bool NewerSaveNotice::Open(IWindowService& windows) {
    return ConfirmationWindowOpener::TryOpen(
        windows, ConfirmationWindowData::Simple(Description(), Header(), nullptr, {}, {}, Button()), kOpenSource);
}

} // namespace Orchardy::Scripts::Core::States
