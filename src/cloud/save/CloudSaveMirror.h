#pragma once
#include <memory>
#include "cloud/save/SaveBlob.h"
#include "core/save/ESaveLoadReason.h"
#include "core/save/SavePort.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class FrameLoop;
}
namespace platform::cloud {
class ICloudBackend;
}
namespace platform::prefs {
class IPreferences;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class ISaveService;
class PersistentRegistry;
class RescueCopy;
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::Cloud {

class CloudSaveState;
class IIdentityState;

enum class EOwnership { NotMine = 0, MineIdentical = 1, MineOlder = 2, CouldNotCheck = 3 };

// Keeps the cloud copy in step with the local save during play: after each
// save for a pause, quit, reward grant or purchase it exports the store,
// wraps it in an envelope and writes it with the lock it holds, with the
// backup copies when they are due. Grants are coalesced for ten minutes. A
// refused upload is read back to tell its own earlier write from another
// device's; the latter is a conflict that stops uploads for the session.
// Bound in the project container, it starts in the initialise hook (after the
// save service has loaded) and ends in the dispose hook.
class CloudSaveMirror final : public di::IInitializable, public di::IDisposable {
public:
    struct Settings {
        std::string appVersion;
        // The analytics user id; none when it cannot be read.
        std::function<std::optional<std::string>()> analyticsId;
        // Optional: its view-only mode stops uploads.
        const IIdentityState* identity = nullptr;
        // Whether the app has the input focus; two read-backs after a refusal when it does.
        std::function<bool()> hasFocus;
        platform::FrameLoop* loop = nullptr;
        rx::MessageBroker* broker = nullptr;
        // Records every played game holds: a read-back copy without one is
        // damaged and offered for no choice (CopyDamage::GameRecords() in the game).
        std::vector<std::string> requiredRecords;
    };

    static constexpr int _MAX_UPLOAD_ATTEMPTS = 5;
    static constexpr int _UPLOAD_BACKOFF_CAP_MS = 60000;
    static constexpr int _OWNERSHIP_ATTEMPTS = 2;
    static constexpr std::string_view _VOLATILE_KEY = "AnalyticService";

    CloudSaveMirror(Core::ISaveService& saveService, CloudSaveState& state, platform::cloud::ICloudBackend& backend,
                    platform::prefs::IPreferences& store, const Core::PersistentRegistry& registry, Settings settings);
    ~CloudSaveMirror() override;
    CloudSaveMirror(const CloudSaveMirror&) = delete;
    CloudSaveMirror& operator=(const CloudSaveMirror&) = delete;

    // Optional: the copy whose text goes up for a local record that cannot be
    // read; without it such a record stays out of the upload.
    void SetRescueCopy(std::shared_ptr<const Core::RescueCopy> copy) { rescue_ = std::move(copy); }
    void Initialize() override;
    void Dispose() override;
    // For good: every handler returns at once from now on.
    void Stop();

    rx::Observable<Core::ESaveLoadReason> onConflict() const { return onConflict_.AsObservable(); }
    bool inFlight() const { return _inFlightCount > 0; }
    bool disabled() const { return _disabled; }

    // The export without the volatile analytics record, as compact JSON.
    static std::string ContentKey(const std::map<std::string, std::string>& map);

private:
    struct Attempt;

    void HandleBeforeCommit(Core::ESaveLoadReason reason);
    void HandleSaved(Core::ESaveLoadReason reason);
    task::Task<void> CoalesceAsync();
    void DispatchAfterCoalesce();
    void QueuePending(Core::ESaveLoadReason reason);
    void StartUpload(Core::ESaveLoadReason reason);
    task::Task<void> UploadAsync(Core::ESaveLoadReason reason);
    task::Task<void> UploadCoreAsync(Core::ESaveLoadReason reason);
    // True when the attempt ended (recorded, refused, handed over); false to retry.
    task::Task<bool> SendAsync(Core::ESaveLoadReason reason, Attempt& attempt);
    task::Task<void> HandleRejectedAsync(int32_t rev, std::string pid, Core::ESaveLoadReason reason,
                                         std::optional<std::string> serverLock, std::string attemptedBlob,
                                         std::string contentKey);
    task::Task<EOwnership> OwnershipAsync(int32_t attemptedRev, std::string pid, std::string attemptedBlob);
    void ReportBootOutcome();
    void TrackUploadRejected(const std::string& outcome, Core::ESaveLoadReason reason);
    std::string PlayerId() const;
    std::optional<std::string> AnalyticsId() const;
    void Disable(const std::string& error);
    bool Blocked() const { return _disabled || _stopped; }
    bool ChoicePending() const;
    // Whether the store holds progress an upload of `uploadedContentKey` does not carry.
    bool ChangedSince(const std::string& uploadedContentKey) const;
    bool ViewOnly() const;
    int64_t NowUnixSeconds() const;
    double RealSeconds() const;

    rx::Subject<Core::ESaveLoadReason> onConflict_;
    Core::ISaveService& _saveService;
    CloudSaveState& state_;
    platform::cloud::ICloudBackend& backend_;
    platform::prefs::IPreferences& store_;
    const Core::PersistentRegistry& registry_;
    Settings settings_;
    std::shared_ptr<const Core::RescueCopy> rescue_;
    // The records each upload's copy already found readable: most of them are unchanged from one grant to the next.
    Core::SavePort::ReadableTexts readableTexts_;
    task::CancellationTokenSource _cts;
    rx::CompositeDisposable subscriptions_;

    bool _disabled = false;
    bool _stopped = false;
    int _inFlightCount = 0;
    // Read by uploads that resume after the mirror is gone: a backend torn
    // down after the mirror (a process killed mid-upload) still finishes its
    // requests, and those resumptions must not touch the mirror.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _pendingAgain = false;
    bool _coalescing = false;
    bool _uploadedThisSession = false;
    Core::ESaveLoadReason _pendingReason = Core::ESaveLoadReason::None;
    std::string _lastSeenLock;
    std::string _lastUploadedContentKey;
    std::optional<std::string> _inFlightContentKey;
    // The cloud copy the last refused upload's check read.
    struct ReadBack {
        std::string envelope;
        std::string lock;
        SaveBlob blob;
    };
    std::optional<ReadBack> _readBack;
    double _lastDispatchAt = 0;
};

} // namespace Orchardy::Scripts::Cloud
