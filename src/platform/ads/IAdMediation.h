#pragma once
#include "platform/ads/AdsTypes.h"
#include "platform/rx/Subject.h"

#include <functional>

namespace platform::ads {

// The ad-mediation SDK as the game's ad service sees it: a consent flow,
// initialisation, and one rewarded and one interstitial advert kept loaded.
// Answers arrive later on the main thread through callbacks and the streams
// below. An SDK plugs in by deriving from this and emitting on the subjects.
class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    // Shows the consent form when the player must answer one, and reports the
    // status; without a form to show, the known status comes back at once (next frame).
    virtual void ShowConsentIfRequired(std::function<void(ConsentStatus)> onCompleted) = 0;
    virtual ConsentStatus consentStatus() const = 0;

    virtual void Initialize(const InitOptions& options, std::function<void(const InitResult&)> onInitialized) = 0;
    virtual bool IsReady(AdType type) const = 0;
    // Loads happen by themselves after initialisation and after each show;
    // this asks for one now (ignored while one is loading or loaded).
    virtual void Load(AdType type) = 0;
    // False, with no callback, when no advert of the type is ready.
    virtual bool Show(AdType type, const std::string& placement) = 0;

    rx::Observable<AdType> onLoaded() const { return loaded_; }
    rx::Observable<AdFailure> onLoadFailed() const { return loadFailed_; }
    rx::Observable<AdEvent> onShown() const { return shown_; }
    // A rewarded advert was watched to the end: the reward is earned.
    rx::Observable<AdEvent> onCompleted() const { return completed_; }
    rx::Observable<AdEvent> onClosed() const { return closed_; }
    rx::Observable<AdFailure> onFailedToShow() const { return failedToShow_; }
    rx::Observable<ImpressionData> onImpression() const { return impression_; }

protected:
    rx::Subject<AdType> loaded_;
    rx::Subject<AdFailure> loadFailed_;
    rx::Subject<AdEvent> shown_;
    rx::Subject<AdEvent> completed_;
    rx::Subject<AdEvent> closed_;
    rx::Subject<AdFailure> failedToShow_;
    rx::Subject<ImpressionData> impression_;
};

} // namespace platform::ads
