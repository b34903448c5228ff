#pragma once
#include "core/save/ESaveLoadReason.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Cloud {

enum class EBootAction {
    ResetPending = 0,
    FirstDevice = 1,
    RefuseForeignOwner = 2,
    RefuseNewerFormat = 3,
    AdoptOwnUpload = 4,
    ApplyMissingLocal = 5,
    Keep = 6,
    Apply = 7,
    ApplyOverDirty = 8,
};

enum class EUploadAction { Upload = 0, UploadWhenIdle = 1, Skip = 2 };

std::string_view ToString(EBootAction action);

// What the boot decision weighs: the cloud's item "save" and its envelope,
// and this device's sync memory.
struct BootFacts {
    bool cloudExists = false;
    std::optional<std::string> cloudLock;
    int32_t cloudRev = 0;
    std::optional<std::string> cloudPid;
    int32_t cloudFormat = 0;
    std::optional<std::string> localLock;
    int32_t localRev = 0;
    bool localDirty = false;
    bool localHasSave = false;
    std::optional<std::string> cloudOwner;
    std::optional<std::string> currentPlayer;
    int32_t clientFormat = 1;
    bool hardResetPending = false;
};

// The cloud sync's decisions as pure functions over plain values.
class SyncPolicy {
public:
    static constexpr int DOWNLOAD_BUDGET_MS = 10000;
    static constexpr int GRANT_COALESCE_MS = 600000;
    static constexpr int MIN_EXIT_UPLOAD_INTERVAL_MS = 30000;
    static constexpr int HARD_RESET_DELETE_CAP_MS = 3000;
    static constexpr int DAILY_SLOTS = 7;
    static constexpr int64_t SECONDS_PER_DAY = 86400;

    SyncPolicy() = delete;

    static EBootAction DecideAtBoot(BootFacts facts);
    // The three actions that import the cloud copy.
    static bool Applies(EBootAction action);
    static bool MakesSessionReadOnly(EBootAction action);

    static EUploadAction DecideUpload(Core::ESaveLoadReason reason, bool cloudSeenThisSession, bool readOnlySession,
                                      bool conflictThisSession, bool saveDisabled, bool hardResetPending, bool viewOnly,
                                      bool inFlight);
    static int UploadUrgency(Core::ESaveLoadReason reason);
    // A tie keeps the queued reason.
    static Core::ESaveLoadReason MoreUrgentPending(Core::ESaveLoadReason queued, Core::ESaveLoadReason arriving);

    // Absent: create the key without a lock. "": no lock and no "no key"
    // answer, so the upload must be refused.
    static std::optional<std::string> LockFor(const std::optional<std::string>& storedLock, bool serverSaidNoKey);
    static bool ShouldRecordAnswer(const std::optional<std::string>& sentLock, const std::optional<std::string>& heldLock);

    static bool ShouldStorePrevious(bool firstUploadThisSession, bool haveSessionStartCopy);
    static bool ShouldStoreDaily(int32_t lastStoredDay, int32_t todayDay, bool haveSessionStartCopy);
    static int32_t DayNumber(int64_t unixSeconds);
    static int DailySlotFor(int64_t unixSeconds);

    static int64_t NextBackoffMs(int attempt, int64_t remainingMs);
};

} // namespace Orchardy::Scripts::Cloud
