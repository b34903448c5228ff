#pragma once
#include <map>
#include <string>
#include <string_view>

namespace platform::ads {

enum class AdType { Rewarded = 0, Interstitial = 1 };
std::string_view ToString(AdType type);

// Unknown: no answer yet. InternalError and InternetError: the flow could not run.
enum class ConsentStatus { Unknown = 0, Granted = 1, Denied = 2, NotRequired = 3, InternalError = 4, InternetError = 5 };
std::string_view ToString(ConsentStatus status);
bool ParseConsentStatus(std::string_view name, ConsentStatus& out);

struct InitOptions {
    bool rewarded = true;
    bool interstitial = true;
    // Named values for the mediation's partners (an attribution key, say).
    // They are secrets: registered with the log's redaction, never written.
    std::map<std::string, std::string> mediationExtras;
};

struct InitResult {
    // Empty on success.
    std::string error;
    std::string countryCode;
};

struct AdEvent {
    AdType type = AdType::Rewarded;
    std::string placement;
};

struct AdFailure {
    AdType type = AdType::Rewarded;
    std::string placement;  // empty for a failed load
    std::string error;
};

struct ImpressionData {
    AdType type = AdType::Rewarded;
    std::string placement;
    std::string network;
    double revenue = 0;
    std::string sourceUnitId;
};

} // namespace platform::ads
