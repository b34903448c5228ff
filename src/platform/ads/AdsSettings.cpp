/*
 * Loads the advert settings from a JSON file and the attribution key from a second file in the
 * data folder. Load starts from the struct's defaults, lets the fields present override them,
 * collects problems instead of failing, and reads the key last because its file name is itself a
 * setting. The name helpers convert between enum values and their words.
 */
#include "platform/ads/AdsSettings.h"

#include "platform/core/Log.h"
#include "platform/json/AtomicFile.h"
#include "platform/json/JsonText.h"
#include "platform/json/Reader.h"

#include <nlohmann/json.hpp>

#include <array>

namespace platform::ads {

namespace {

// The order must match ConsentStatus, because both conversions use the position as the enum value:
// "NotRequired" is at index 3, as in the enum.
constexpr std::array kConsentNames{"Unknown", "Granted", "Denied", "NotRequired", "InternalError", "InternetError"};

std::string ReadAttributionKey(const std::filesystem::path& file) {
    auto text = json::AtomicFile::Read(file);
    if (!text) {
        Log::Info("[Ads] no attribution key file {}; attribution off", file.string());
        return "";
    }
    auto root = json::ParseJson(*text);
    std::string key;
    if (root && root->is_object()) {
        json::Reader r(*root, "attribution key");
        r.Optional<std::string>("attributionKey", key, "");
    }
    // Registered before the check, so even a malformed key can never be printed.
    Log::AddSecret(key);
    if (!AdsSettings::IsWellFormedKey(key)) {
        Log::Warning("[Ads] attribution key in {} is not 32 upper-case letters and digits; attribution off", file.string());
        return "";
    }
    return key;
}

} // namespace

std::string_view ToString(AdType type) { return type == AdType::Interstitial ? "Interstitial" : "Rewarded"; }
std::string_view ToString(ConsentStatus status) { return kConsentNames[static_cast<size_t>(status)]; }

// Matches the exact spelling, case included. On failure out is left alone, which lets Load keep
// its default answer.
bool ParseConsentStatus(std::string_view name, ConsentStatus& out) {
    for (size_t i = 0; i < kConsentNames.size(); ++i) {
        if (name != kConsentNames[i]) continue;
        out = static_cast<ConsentStatus>(i);
        return true;
    }
    return false;
}

bool AdsSettings::IsWellFormedKey(const std::string& key) {
    if (key.size() != 32) return false;
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Returns the first match as a pointer into placements; it can go stale when the vector changes or
// the settings are destroyed.
const AdPlacement* AdsSettings::FindPlacement(AdType type, const std::string& name) const {
    for (const auto& p : placements)
        if (p.type == type && p.name == name) return &p;
    return nullptr;
}

AdsSettings AdsSettings::Load(const std::filesystem::path& path, const std::filesystem::path& dataDir, std::vector<std::string>* problems) {
    AdsSettings s;
    std::string error;
    auto root = json::ReadJsonFile(path, &error);
    // A missing or broken file is not fatal: the defaults stay and the key file is still tried.
    if (!root) {
        if (problems) problems->push_back(path.string() + ": " + error);
    } else {
        json::Reader r(*root, "ads settings");
        r.Optional("consentRequired", s.consentRequired, s.consentRequired);
        std::string mode, answer;
        r.Optional<std::string>("consentMode", mode, "Auto");
        if (mode == "AskPlayer") s.consentMode = ConsentMode::AskPlayer;
        else if (mode != "Auto") r.AddProblem("consentMode", "expected Auto or AskPlayer");
        r.Optional<std::string>("autoConsentAnswer", answer, "Granted");
        if (!ParseConsentStatus(answer, s.autoConsentAnswer)) r.AddProblem("autoConsentAnswer", "unknown status '" + answer + "'");
        r.Optional("consentSeconds", s.consentSeconds, s.consentSeconds);
        r.Optional("initSeconds", s.initSeconds, s.initSeconds);
        r.Optional("loadSeconds", s.loadSeconds, s.loadSeconds);
        r.Optional("retrySeconds", s.retrySeconds, s.retrySeconds);
        r.Optional("showSeconds", s.showSeconds, s.showSeconds);
        r.Optional("advertSeconds", s.advertSeconds, s.advertSeconds);
        r.Optional<std::string>("countryCode", s.countryCode, s.countryCode);
        r.Optional<std::string>("attributionKeyFile", s.attributionKeyFile, s.attributionKeyFile);
        r.Array("placements", [&](json::Reader& item) {
            AdPlacement p;
            std::string type;
            // The single & evaluates both calls, so type is read even when name is missing; &&
            // would stop at the first failure.
            const bool ok = item.Required("name", p.name) & item.Required("type", type);
            // An unknown type is reported but the placement stays, as Rewarded by default. The ok
            // test avoids a second report when a required field is absent.
            if (type == "Interstitial") p.type = AdType::Interstitial;
            else if (ok && type != "Rewarded") item.AddProblem("type", "expected Rewarded or Interstitial");
            item.Optional<std::string>("network", p.network, p.network);
            // Read after name, which is its fallback: a placement "shop" without a unitId gets
            // "shop".
            item.Optional<std::string>("unitId", p.unitId, p.name);
            item.Optional("revenue", p.revenue, 0.0);
            if (ok) s.placements.push_back(p);
        });
        if (problems) problems->insert(problems->end(), r.problems().begin(), r.problems().end());
    }
    // Only a plain file name: the setting must not point outside the data folder.
    const std::filesystem::path keyFile = std::filesystem::path(s.attributionKeyFile).filename();
    // filename() turned "keys/a.json" into "a.json"; a setting that ends in a slash yields an
    // empty name, and then no key is read.
    s.attributionKey = keyFile.empty() ? "" : ReadAttributionKey(dataDir / keyFile);
    return s;
}

} // namespace platform::ads
