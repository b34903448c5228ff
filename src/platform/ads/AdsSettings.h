#pragma once
#include "platform/ads/AdsTypes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform::ads {

struct AdPlacement {
    std::string name;
    AdType type = AdType::Rewarded;
    std::string network = "FennwickHouseAds";
    std::string unitId;
    double revenue = 0;
};

// Auto: consent is answered with autoConsentAnswer after consentSeconds
// (automated runs). AskPlayer: it waits for an answer from the debug console.
enum class ConsentMode { Auto = 0, AskPlayer = 1 };

// assets/platform/ads.json, plus the attribution key from its own settings
// file in the data folder: a key never lives in the repository or in code.
struct AdsSettings {
    bool consentRequired = true;
    ConsentMode consentMode = ConsentMode::Auto;
    ConsentStatus autoConsentAnswer = ConsentStatus::Granted;
    double consentSeconds = 0.5;
    double initSeconds = 0.3;
    double loadSeconds = 1.0;
    double retrySeconds = 5.0;
    double showSeconds = 0.2;
    double advertSeconds = 3.0;
    std::string countryCode = "DE";
    std::vector<AdPlacement> placements;
    // File name in the data folder holding {"attributionKey": "..."}.
    std::string attributionKeyFile = "ads_attribution.json";
    // Empty when the file is missing or the key malformed.
    std::string attributionKey;

    const AdPlacement* FindPlacement(AdType type, const std::string& name) const;

    // Reads both files; the key, when valid, is registered with Log::AddSecret
    // before anything else can log it.
    static AdsSettings Load(const std::filesystem::path& path, const std::filesystem::path& dataDir,
                            std::vector<std::string>* problems = nullptr);
    // 32 characters, upper-case letters and digits.
    static bool IsWellFormedKey(const std::string& key);
};

} // namespace platform::ads
