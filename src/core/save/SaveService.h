#pragma once
#include "core/loading/ILoading.h"
#include "core/save/ISaveService.h"
#include "core/save/Resolver.h"
#include "core/save/SaveRegistry.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::prefs {
class IPreferences;
}

namespace Orchardy::Scripts::Core {

class PersistentRegistry;
class PersistentType;
class RescueCopy;

// Keeps every registered persistent object in the preferences store:
// "<TypeName>/<fieldName>" for each marked field of an auto-persistent
// object, "<TypeName>" for a manual record, and "SaveVersion". Saves on
// pause, focus loss and quit, reloads on resume, and on request of features.
//
// A failure inside one object's own hooks (or its JSON mapping) is reported
// and the pass goes on with the next object, so one broken feature never
// keeps the others from loading or saving, nor the boot from finishing.
class SaveService final : public ISaveService, public ILoading, public di::IInitializable, public di::IDisposable {
public:
    using Interfaces = di::Interfaces<ISaveService, ILoading>;

    static constexpr int FORMAT_VERSION = 1;
    static constexpr std::string_view kVersionKey = "SaveVersion";
    // The launch counter the boot keeps: above 1 the store belongs to a game
    // played before, where a missing record is news.
    static constexpr std::string_view kLaunchCountKey = "boot_launch_num";
    // A damaged record is kept for support under its key with this prefix, up
    // to this many bytes.
    static constexpr size_t kKeptAsideLimit = size_t{1} << 20;

    SaveService(Resolver globalResolver, std::shared_ptr<platform::prefs::IPreferences> store,
                platform::FrameLoop& loop, const PersistentRegistry& registry);
    ~SaveService() override;

    // Loads the global group, reports Loaded, then follows pause, focus and quit.
    void Initialize() override;
    // Called once, at Initialize, with the store as it stands before anything
    // is read from it: the moment a diagnostic copy of the loaded records is
    // true to what the objects are given.
    void SetBeforeFirstLoad(std::function<void(const platform::prefs::IPreferences&)> hook) {
        beforeFirstLoad_ = std::move(hook);
    }
    void Dispose() override;
    // The copy a record read as damaged, null, or missing from a game played
    // before is taken from instead of its defaults; none when this start has
    // no such copy (offline, a first start).
    void SetRescueCopy(std::shared_ptr<const RescueCopy> copy) { rescue_ = std::move(copy); }

    void LoadAndRegister(const Resolver& resolver) override;
    void SaveAllAndUnregister(const Resolver& resolver) override;
    void Save(IPersistent& service, ESaveLoadReason reason) override;
    void SaveNow(IPersistent& service) override;
    void SaveAll(ESaveLoadReason reason) override;
    using ISaveService::DeleteSave;
    void DeleteSave(std::type_index persistentClass) override;

    // A save written by a newer game: it is read, never written back, and no
    // save event is raised (so nothing is uploaded either).
    bool isReadOnly() const { return readOnly_; }

    bool isSaveDisabled() const override { return isSaveDisabled_; }
    void setSaveDisabled(bool disabled) override { isSaveDisabled_ = disabled; }

    rx::Observable<ESaveLoadReason> onBeforeCommit() const override { return onBeforeCommit_.AsObservable(); }
    rx::Observable<ESaveLoadReason> onSaved() const override { return onSaved_.AsObservable(); }

    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return loadingState_; }

private:
    using Group = std::pair<Resolver, SaveRegistry>;

    bool IsRegistered(const Resolver& resolver) const;
    std::vector<std::shared_ptr<IPersistent>> OnlyUnregisteredServices(std::vector<std::shared_ptr<IPersistent>> list) const;
    void LoadGroup(const SaveRegistry& group, ESaveLoadReason reason);
    struct LoadPass {
        ESaveLoadReason reason;
        int saveVersion;
        // A missing record is reported: the store holds others of a game played before.
        bool reportMissing;
    };
    int ReadSaveVersion();
    bool IsPlayedGame() const;
    void LoadObject(IPersistent& object, const LoadPass& pass);
    void LoadFields(const PersistentType& type, IPersistent& object, const LoadPass& pass);
    void LoadRecord(const PersistentType& type, IPersistent& object, const LoadPass& pass);
    // Whether `key` holds text; a number in its place is reported and kept aside.
    bool HoldsText(std::string_view key);
    // The rescue copy's readable text for `key`, logged as taken; none without one.
    std::optional<std::string> Rescue(const std::string& key);
    void KeepAside(std::string_view key, std::string_view text);
    void SaveGroup(const SaveRegistry& group, ESaveLoadReason reason);
    // Save with the type already known (null: looked up first).
    void SaveAs(IPersistent& service, const PersistentType* known, ESaveLoadReason reason);
    void SaveObject(const PersistentType& type, IPersistent& object);
    const PersistentType* TypeOf(IPersistent& object) const;
    void Raise(rx::Subject<ESaveLoadReason>& event, ESaveLoadReason reason);
    void HandleAppPause(bool paused);
    void HandleFocusLost();

    Resolver globalResolver_;
    std::shared_ptr<platform::prefs::IPreferences> store_;
    platform::FrameLoop& loop_;
    const PersistentRegistry& registry_;
    rx::ReactiveProperty<ELoadingState> loadingState_{ELoadingState::None};
    bool isSaveDisabled_ = false;
    bool readOnly_ = false;
    rx::Subject<ESaveLoadReason> onBeforeCommit_;
    rx::Subject<ESaveLoadReason> onSaved_;
    // Registration order; the global group is first and stays.
    std::vector<Group> saveRegistry_;
    std::vector<platform::FrameLoop::Handle> collector_;
    std::function<void(const platform::prefs::IPreferences&)> beforeFirstLoad_;
    std::shared_ptr<const RescueCopy> rescue_;
};

} // namespace Orchardy::Scripts::Core
