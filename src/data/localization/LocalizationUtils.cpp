/*
 * Keeps one process-wide repository in a static slot and answers text lookups from it. Init
 * installs a repository or, given null, removes it; GetLocalizedString needs one for a key that is
 * set, while GetLocalizedStringOr manages without.
 */
#include "data/localization/LocalizationUtils.h"

#include "data/localization/ILocalizationRepository.h"
#include "platform/core/Log.h"

namespace Orchardy::Scripts::Core {

namespace {
std::shared_ptr<ILocalizationRepository>& Slot() {
    static std::shared_ptr<ILocalizationRepository> repository;
    return repository;
}
} // namespace

void LocalizationUtils::Init(std::shared_ptr<ILocalizationRepository> repository) { Slot() = std::move(repository); }

const ILocalizationRepository* LocalizationUtils::repository() { return Slot().get(); }

std::string LocalizationUtils::GetLocalizedString(const std::string& key) {
    // Tested before the slot, so an empty key gets this answer even when no repository is
    // installed.
    if (key.empty()) {
        platform::Log::Error("GetLocalizedString: string is null");
        return "string is null";
    }
    if (!Slot()) throw NotReady();
    return Slot()->GetString(key);
}

std::string LocalizationUtils::GetLocalizedStringOr(const std::string& key, const std::string& fallback) {
    if (key.empty() || !Slot()) return fallback;
    std::string value;
    if (!Slot()->TryGetString(key, value) || value.empty()) return fallback;
    return value;
}

} // namespace Orchardy::Scripts::Core
