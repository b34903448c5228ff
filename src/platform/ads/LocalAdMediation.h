#pragma once
#include "platform/ads/AdsSettings.h"
#include "platform/ads/IAdMediation.h"
#include "platform/device/DelayedCalls.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform::device {
class IReachability;
}

namespace platform::ads {

enum class AdsFault { None = 0, NoFill = 1, FailToShow = 2, ConsentRequired = 3, ConsentDenied = 4, Offline = 5 };
inline constexpr int kAdsFaultCount = 6;
std::string_view ToString(AdsFault fault);

// House adverts of our own in place of a mediation SDK: loads, shows and
// closes take the latencies of the ads settings, a rewarded advert runs its
// full length before it pays, and the player's consent answer is kept in the
// data folder, so the form shows once, not at every start.
class LocalAdMediation final : public IAdMediation {
public:
    LocalAdMediation(FrameLoop& loop, AdsSettings settings, std::filesystem::path consentFile,
                     const device::IReachability* reachability = nullptr);

    void ShowConsentIfRequired(std::function<void(ConsentStatus)> onCompleted) override;
    ConsentStatus consentStatus() const override { return consent_; }
    void Initialize(const InitOptions& options, std::function<void(const InitResult&)> onInitialized) override;
    bool IsReady(AdType type) const override;
    void Load(AdType type) override;
    bool Show(AdType type, const std::string& placement) override;

    // The consent form waiting for the player (AskPlayer mode).
    bool consentFormOpen() const { return !consentWaiters_.empty() && formOpen_; }
    void AnswerConsent(bool granted);
    // The player closes the advert on screen before its end; false when none shows.
    bool CloseAdvert();
    bool advertShowing() const { return showing_.has_value(); }

    AdsFault fault() const { return fault_; }
    void SetFault(AdsFault fault) { fault_ = fault; }
    ConsentMode consentMode() const { return settings_.consentMode; }
    void SetConsentMode(ConsentMode mode) { settings_.consentMode = mode; }
    const AdsSettings& settings() const { return settings_; }

private:
    enum class Slot { Empty, Loading, Ready };
    struct Showing {
        AdEvent event;
        uint64_t sequence = 0;
    };

    bool Offline() const;
    bool ConsentRequired() const;
    void FinishConsent(ConsentStatus status);
    void LoadNow(AdType type);
    void EndAdvert(bool completed);
    Slot& SlotOf(AdType type) { return slots_[static_cast<size_t>(type)]; }
    const Slot& SlotOf(AdType type) const { return slots_[static_cast<size_t>(type)]; }
    void StoreConsent() const;

    device::DelayedCalls calls_;
    AdsSettings settings_;
    std::filesystem::path consentFile_;
    const device::IReachability* reachability_;
    AdsFault fault_ = AdsFault::None;
    ConsentStatus consent_ = ConsentStatus::Unknown;
    // The answer of an earlier run, if any.
    ConsentStatus storedConsent_ = ConsentStatus::Unknown;
    std::vector<std::function<void(ConsentStatus)>> consentWaiters_;
    bool formOpen_ = false;
    bool initialized_ = false;
    InitOptions options_;
    std::array<Slot, 2> slots_{Slot::Empty, Slot::Empty};
    std::optional<Showing> showing_;
    uint64_t nextShow_ = 0;
};

} // namespace platform::ads
