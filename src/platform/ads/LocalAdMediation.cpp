/*
 * Answers consent, start-up, load and show requests from delayed calls instead of at once. Each
 * advert type has a slot that goes from Empty through Loading to Ready; Show empties it, and the
 * end of the advert or a failed show loads it again. Load has no effect until the delayed part of
 * Initialize has run. Faults are read when a delayed call runs, not when it was requested, so one
 * switched on in between still changes the outcome.
 */
#include "platform/ads/LocalAdMediation.h"

#include "platform/core/Log.h"
#include "platform/device/Reachability.h"
#include "platform/json/AtomicFile.h"
#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace platform::ads {

std::string_view ToString(AdsFault fault) {
    switch (fault) {
    case AdsFault::None: return "None";
    case AdsFault::NoFill: return "NoFill";
    case AdsFault::FailToShow: return "FailToShow";
    case AdsFault::ConsentRequired: return "ConsentRequired";
    case AdsFault::ConsentDenied: return "ConsentDenied";
    case AdsFault::Offline: return "Offline";
    }
    // Reached only by a value outside the enum, such as a cast from an out-of-range number.
    return "None";
}

LocalAdMediation::LocalAdMediation(FrameLoop& loop, AdsSettings settings, std::filesystem::path consentFile,
                                   const device::IReachability* reachability)
    : calls_(loop), settings_(std::move(settings)), consentFile_(std::move(consentFile)), reachability_(reachability) {
    if (auto text = json::AtomicFile::Read(consentFile_)) {
        auto root = json::ParseJson(*text);
        // The is_object test must come first, since operator[] with a text key throws on an array
        // or a number. On an object it adds a missing "status" as null, which then fails is_string
        // and leaves storedConsent_ as Unknown.
        if (root && root->is_object() && (*root)["status"].is_string())
            ParseConsentStatus((*root)["status"].get<std::string>(), storedConsent_);
    }
}

bool LocalAdMediation::Offline() const {
    return fault_ == AdsFault::Offline || (reachability_ && !reachability_->IsOnline());
}

bool LocalAdMediation::ConsentRequired() const {
    return settings_.consentRequired || fault_ == AdsFault::ConsentRequired || fault_ == AdsFault::ConsentDenied;
}

void LocalAdMediation::ShowConsentIfRequired(std::function<void(ConsentStatus)> onCompleted) {
    // An empty callback is queued too, because the first entry is what starts the request;
    // FinishConsent skips it when it calls the waiters.
    consentWaiters_.push_back(std::move(onCompleted));
    if (consentWaiters_.size() > 1) return;  // the form is already on its way
    calls_.After(0, [this] {
        if (Offline()) return FinishConsent(ConsentStatus::InternetError);
        if (!ConsentRequired()) return FinishConsent(ConsentStatus::NotRequired);
        // The consent-required fault stands for new terms: the old answer no longer counts.
        const bool answered = storedConsent_ == ConsentStatus::Granted || storedConsent_ == ConsentStatus::Denied;
        if (answered && fault_ != AdsFault::ConsentRequired && fault_ != AdsFault::ConsentDenied) return FinishConsent(storedConsent_);
        formOpen_ = true;
        Log::Info("[Ads] consent form shown");
        // In AskPlayer mode the form stays open until AnswerConsent is called, except under
        // ConsentDenied, which the timer below answers with a denial in either mode.
        if (settings_.consentMode == ConsentMode::AskPlayer && fault_ != AdsFault::ConsentDenied) return;
        calls_.After(settings_.consentSeconds, [this] {
            if (!formOpen_) return;
            AnswerConsent(fault_ != AdsFault::ConsentDenied && settings_.autoConsentAnswer == ConsentStatus::Granted);
        });
    });
}

void LocalAdMediation::AnswerConsent(bool granted) {
    if (!formOpen_) return;
    formOpen_ = false;
    storedConsent_ = granted ? ConsentStatus::Granted : ConsentStatus::Denied;
    StoreConsent();
    FinishConsent(storedConsent_);
}

void LocalAdMediation::FinishConsent(ConsentStatus status) {
    consent_ = status;
    Log::Info("[Ads] consent status {}", ToString(status));
    // The waiters are moved out before any of them runs, so one that calls ShowConsentIfRequired
    // again becomes the first entry of a new request and does not change the list being walked.
    auto waiters = std::move(consentWaiters_);
    consentWaiters_.clear();
    for (auto& w : waiters)
        if (w) w(status);
}

void LocalAdMediation::StoreConsent() const {
    std::error_code ec;
    std::filesystem::create_directories(consentFile_.parent_path(), ec);
    const nlohmann::json j{{"status", ToString(storedConsent_)}};
    std::string error;
    if (!json::AtomicFile::Write(consentFile_, json::DumpJson(j), &error)) Log::Warning("[Ads] cannot keep the consent answer: {}", error);
}

void LocalAdMediation::Initialize(const InitOptions& options, std::function<void(const InitResult&)> onInitialized) {
    for (const auto& [name, value] : options.mediationExtras) Log::AddSecret(value);
    options_ = options;
    calls_.After(settings_.initSeconds, [this, onInitialized = std::move(onInitialized)] {
        InitResult result;
        if (Offline()) result.error = "NoNetwork: the mediation cannot be reached, retrying in the background";
        else result.countryCode = settings_.countryCode;
        // As an SDK, it keeps trying to load in the background even after a failed start.
        initialized_ = true;
        // The loads start before the callback runs, so a Load made from the callback for a type
        // requested here finds its slot taken and does nothing.
        if (options_.rewarded) Load(AdType::Rewarded);
        if (options_.interstitial) Load(AdType::Interstitial);
        if (onInitialized) onInitialized(result);
    });
}

bool LocalAdMediation::IsReady(AdType type) const { return initialized_ && SlotOf(type) == Slot::Ready; }

void LocalAdMediation::Load(AdType type) {
    if (!initialized_ || SlotOf(type) != Slot::Empty) return;
    LoadNow(type);
}

// Starts a load without looking at the slot, which Load does for outside callers. A failed load
// calls this again after retrySeconds, with no limit on tries, and the slot stays Loading during
// the wait so that Load cannot start a second chain beside it.
void LocalAdMediation::LoadNow(AdType type) {
    SlotOf(type) = Slot::Loading;
    calls_.After(settings_.loadSeconds, [this, type] {
        const char* error = Offline() ? "no network" : fault_ == AdsFault::NoFill ? "no fill" : nullptr;
        if (!error) {
            // Set before the event goes out, so a handler can call Show for this type straight
            // away.
            SlotOf(type) = Slot::Ready;
            loaded_.OnNext(type);
            return;
        }
        SlotOf(type) = Slot::Loading;  // a retry is on its way
        loadFailed_.OnNext({type, "", error});
        calls_.After(settings_.retrySeconds, [this, type] { LoadNow(type); });
    });
}

bool LocalAdMediation::Show(AdType type, const std::string& placement) {
    if (!IsReady(type)) return false;
    const AdPlacement* unit = settings_.FindPlacement(type, placement);
    // Emptied before EndAdvert, which may reload this same type and mark it Loading; emptying it
    // afterwards would wipe that mark.
    SlotOf(type) = Slot::Empty;
    if (showing_) EndAdvert(false);  // an earlier advert that never reported its end
    // Ties the delayed calls to this one show. If advert 1 is closed early and advert 2 is up when
    // the end call of advert 1 runs, 1 differs from 2 and advert 2 plays on.
    const uint64_t sequence = ++nextShow_;
    showing_ = Showing{{type, placement}, sequence};
    calls_.After(settings_.showSeconds, [this, sequence, type, placement, unit] {
        if (!showing_ || showing_->sequence != sequence) return;
        // An unknown placement is reported here, after Show has already returned true, and it uses
        // up the loaded advert just as the fault does.
        if (!unit || fault_ == AdsFault::FailToShow) {
            showing_.reset();
            failedToShow_.OnNext({type, placement, unit ? "the advert could not be shown" : "unknown placement '" + placement + "'"});
            LoadNow(type);
            return;
        }
        shown_.OnNext({type, placement});
        impression_.OnNext({type, placement, unit->network, unit->revenue, unit->unitId});
        calls_.After(settings_.advertSeconds, [this, sequence] {
            if (showing_ && showing_->sequence == sequence) EndAdvert(true);
        });
    });
    return true;
}

bool LocalAdMediation::CloseAdvert() {
    if (!showing_) return false;
    EndAdvert(false);
    return true;
}

// Needs an advert in showing_, which the callers check. The event is copied because the reset
// destroys it, and the reset comes before the events so that handlers see no advert showing. A
// reward is reported before the close, and only for an advert that ran its full length.
void LocalAdMediation::EndAdvert(bool completed) {
    const AdEvent event = showing_->event;
    showing_.reset();
    if (completed && event.type == AdType::Rewarded) completed_.OnNext(event);
    closed_.OnNext(event);
    LoadNow(event.type);
}

} // namespace platform::ads
