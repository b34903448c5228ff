/*
 * Loads and saves persistent objects in groups, one per resolver, against a single preferences
 * store. Registering a group loads it at once; pause, lost focus, quit and unregistering save all
 * groups, and a resume loads them again. A damaged text is first kept aside, then replaced from
 * the rescue copy if that reads, and otherwise the object falls back to its defaults. Finding a
 * save version newer than this build's sets readOnly_, which the record-writing paths check before
 * they touch the store. Each object is loaded and saved under a guard, so its exception is
 * reported and the rest of the group goes on.
 */
#include "core/save/SaveService.h"

#include "core/save/IAutoPersistent.h"
#include "core/save/IManualPersistent.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/RescueCopy.h"
#include "core/save/SavePort.h"
#include "platform/core/Log.h"
#include "platform/prefs/IPreferences.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Orchardy::Scripts::Core {

namespace {

// Runs one object's step; whatever it throws is reported and the caller goes on.
template <class F>
void Guarded(std::string_view what, std::string_view typeName, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        DebugExtension::ReportErrorAsException(
            fmt::format("SaveService: {} '{}' failed, going on with the others. {}", what, typeName, e.what()));
    } catch (...) {
        DebugExtension::ReportErrorAsException(
            fmt::format("SaveService: {} '{}' failed with a non-standard exception, going on with the others.", what,
                        typeName));
    }
}

// The returned pointers keep the objects alive for the whole pass, so loading one cannot destroy
// another that is still waiting. Expired and null entries are dropped.
std::vector<std::shared_ptr<IPersistent>> Lock(const SaveRegistry& group) {
    std::vector<std::shared_ptr<IPersistent>> alive;
    alive.reserve(group.services.size());
    for (const auto& weak : group.services)
        if (auto object = weak.lock()) alive.push_back(std::move(object));
    return alive;
}

const char* KindName(platform::prefs::ValueType type) {
    switch (type) {
    case platform::prefs::ValueType::String: return "text";
    case platform::prefs::ValueType::Int: return "a whole number";
    case platform::prefs::ValueType::Float: return "a decimal number";
    }
    return "an unknown kind";
}

// The store answers a read of the wrong kind with the default, which would
// reset the record without a word; the mismatch is worth hearing about.
bool IsStoredAs(const platform::prefs::IPreferences& store, std::string_view key, platform::prefs::ValueType expected) {
    const auto stored = store.TypeOf(key);
    // A key that is absent is no mismatch and gives true; a caller that cares about absence has to
    // ask HasKey itself.
    if (!stored || *stored == expected) return true;
    platform::Log::Error("SaveService: corrupt save for '{}' — stored as {} instead of {}; it keeps its default.", key,
                         KindName(*stored), KindName(expected));
    return false;
}

} // namespace

SaveService::SaveService(Resolver globalResolver, std::shared_ptr<platform::prefs::IPreferences> store,
                         platform::FrameLoop& loop, const PersistentRegistry& registry)
    : globalResolver_(std::move(globalResolver)), store_(std::move(store)), loop_(loop), registry_(registry) {
    // Tests the member because the parameter of nearly the same name has already been moved from.
    if (!store_) throw std::invalid_argument("SaveService needs a preferences store");
}

SaveService::~SaveService() = default;

void SaveService::Initialize() {
    loadingState_.SetValue(ELoadingState::Loading);
    // The member is emptied before the hook runs, so a second Initialize does not call it again.
    // The hook comes ahead of the first read, so whatever it changes in the store is what the load
    // below sees.
    if (auto hook = std::exchange(beforeFirstLoad_, nullptr)) {
        try {
            hook(*store_);
        } catch (const std::exception& e) {
            DebugExtension::ReportErrorAsException(fmt::format("SaveService: the hook before the first load failed. {}", e.what()));
        }
    }
    try {
        LoadAndRegister(globalResolver_);
    } catch (const std::exception& e) {
        DebugExtension::ReportErrorAsException(fmt::format("SaveService: loading the global group failed. {}", e.what()));
    }
    // Loaded even after a failure: the boot must not wait for a save that will not come.
    loadingState_.SetValue(ELoadingState::Loaded);
    // Subscribed after the load, so none of these callbacks can save objects whose records are
    // still being read. They capture `this`; what the loop returns is held in collector_ until
    // Dispose clears it.
    collector_.push_back(loop_.OnPause([this](bool paused) { HandleAppPause(paused); }));
    // Only losing focus does something; regaining it reloads nothing, since reloading belongs to
    // the end of a pause.
    collector_.push_back(loop_.OnFocus([this](bool hasFocus) {
        if (!hasFocus) HandleFocusLost();
    }));
    collector_.push_back(loop_.OnQuit([this] { SaveAll(ESaveLoadReason::AppQuit); }));
}

// Lets go of the loop subscriptions only; it saves nothing and leaves the groups registered.
void SaveService::Dispose() { collector_.clear(); }

void SaveService::LoadAndRegister(const Resolver& resolver) {
    if (IsRegistered(resolver))
        throw std::invalid_argument("An item with the same key has already been added. Key: " + resolver.ToString());
    auto list = OnlyUnregisteredServices(resolver.Resolve());
    SaveRegistry group;
    group.services.assign(list.begin(), list.end());
    group.types.reserve(list.size());
    // Filled index by index with `services`: a null object still gets a null entry, because
    // SaveGroup pairs the two lists by position.
    for (const auto& object : list) group.types.push_back(object ? registry_.Find(*object) : nullptr);
    // Registered before it is loaded, so a load callback that registers another resolver already
    // finds these objects taken. The list gets a copy and the load uses the local group, so growth
    // of saveRegistry_ meanwhile cannot invalidate it.
    saveRegistry_.emplace_back(resolver, group);
    LoadGroup(group, ESaveLoadReason::ResolverRegister);
}

void SaveService::SaveAllAndUnregister(const Resolver& resolver) {
    // Saves every group, not just this one, and does so while this one is still registered; after
    // the erase its objects would no longer be reached.
    SaveAll(ESaveLoadReason::ResolverUnregister);
    // Looked up only after the save, since a listener may have changed the list and made an
    // earlier iterator invalid.
    auto it = std::find_if(saveRegistry_.begin(), saveRegistry_.end(),
                           [&](const Group& g) { return g.first == resolver; });
    if (it != saveRegistry_.end()) saveRegistry_.erase(it);
}

void SaveService::Save(IPersistent& service, ESaveLoadReason reason) { SaveAs(service, nullptr, reason); }

void SaveService::SaveAs(IPersistent& service, const PersistentType* known, ESaveLoadReason reason) {
    if (readOnly_ || SaveLoadReasons::IsBlocked(isSaveDisabled_, reason)) return;
    // A null `known` means the type was not found at registration, so it is looked up again here.
    const PersistentType* type = known ? known : TypeOf(service);
    if (!type) return;
    Guarded("saving", type->name(), [&] { SaveObject(*type, service); });
}

void SaveService::SaveNow(IPersistent& service) {
    // Save makes the same check but returns nothing, so it is repeated here to keep a blocked call
    // from committing.
    if (SaveLoadReasons::IsBlocked(isSaveDisabled_, ESaveLoadReason::None)) return;
    Save(service, ESaveLoadReason::None);
    store_->Commit();
}

void SaveService::SaveAll(ESaveLoadReason reason) {
    if (readOnly_) return;
    // A copy: listeners and hooks may register or drop groups meanwhile.
    std::vector<SaveRegistry> groups;
    for (const auto& [resolver, group] : saveRegistry_) groups.push_back(group);
    for (const auto& group : groups) SaveGroup(group, reason);
    // Raised after the groups are written and before the commit, so what a listener adds to the
    // store goes out with the same commit. onSaved_ follows even when the reason does not commit;
    // the values are then in the store but not yet committed by this call.
    if (!isSaveDisabled_) Raise(onBeforeCommit_, reason);
    if (SaveLoadReasons::ShouldCommit(reason)) store_->Commit();
    if (!isSaveDisabled_) Raise(onSaved_, reason);
}

void SaveService::DeleteSave(std::type_index persistentClass) {
    if (readOnly_) return;
    const PersistentType* type = registry_.Find(persistentClass);
    if (!type) {
        DebugExtension::ReportErrorAsException(
            fmt::format("SaveService: cannot delete the save of unregistered class '{}'", persistentClass.name()));
        return;
    }
    // Only the stored record goes, and at once; the live object keeps its state, and a later save
    // may write the record again.
    store_->DeleteKey(type->name());
    store_->Commit();
}

bool SaveService::IsRegistered(const Resolver& resolver) const {
    return std::any_of(saveRegistry_.begin(), saveRegistry_.end(), [&](const Group& g) { return g.first == resolver; });
}

std::vector<std::shared_ptr<IPersistent>> SaveService::OnlyUnregisteredServices(
    std::vector<std::shared_ptr<IPersistent>> list) const {
    // A scene container lists the global objects too; they stay in their first group only.
    for (const auto& [resolver, group] : saveRegistry_) {
        // With A and B registered globally, a scene list of [A, C, B] shrinks to [C].
        for (const auto& weak : group.services) {
            auto registered = weak.lock();
            // An expired entry locks to null, which would otherwise match a null in the list and
            // remove it.
            if (!registered) continue;
            auto it = std::find(list.begin(), list.end(), registered);
            if (it != list.end()) list.erase(it);
        }
    }
    return list;
}

void SaveService::LoadGroup(const SaveRegistry& group, ESaveLoadReason reason) {
    // Read once per group, so all its objects see the same version and the same verdict on missing
    // records. The version comes before any object because it may set readOnly_, which Rescue and
    // KeepAside obey. Outside registration, as on a resume, missing records are not reported.
    const LoadPass pass{reason, ReadSaveVersion(), reason == ESaveLoadReason::ResolverRegister && IsPlayedGame()};
    for (const auto& object : Lock(group)) LoadObject(*object, pass);
}

int SaveService::ReadSaveVersion() {
    // The result is not needed: the call is made for its log line, and a version of the wrong kind
    // then reads as 0.
    IsStoredAs(*store_, kVersionKey, platform::prefs::ValueType::Int);
    const int64_t stored = store_->GetInt(kVersionKey, 0);
    // Testing readOnly_ as well keeps the error to one report, although the version is read again
    // for each group and resume.
    if (stored > FORMAT_VERSION && !readOnly_) {
        // Written back as this version it would be read as this version's
        // records by every later start, here and through the cloud.
        readOnly_ = true;
        platform::Log::Error("SaveService: the save was written by a newer version of the game (format {}, this one "
                             "reads {}); this session runs read-only and saves nothing. Update the game to go on "
                             "with this progress.",
                             stored, FORMAT_VERSION);
    }
    // Brings the 64-bit number into int range: -3 becomes 0 and 3000000000 becomes 2147483647.
    return static_cast<int>(std::clamp<int64_t>(stored, 0, std::numeric_limits<int>::max()));
}

bool SaveService::IsPlayedGame() const {
    // Both signs are needed. A launch count of 1 is a first start, where missing records are
    // normal; a count of 2 without any save key means nothing was ever stored, so there is nothing
    // to miss.
    return store_->TypeOf(kLaunchCountKey) == platform::prefs::ValueType::Int && store_->GetInt(kLaunchCountKey, 0) > 1 &&
           SavePort::HasAnySave(*store_, registry_);
}

void SaveService::LoadObject(IPersistent& object, const LoadPass& pass) {
    const PersistentType* type = TypeOf(object);
    if (!type) return;
    Guarded("loading", type->name(), [&] {
        if (type->contract() == EPersistenceContract::Auto) LoadFields(*type, object, pass);
        else LoadRecord(*type, object, pass);
    });
}

void SaveService::LoadFields(const PersistentType& type, IPersistent& object, const LoadPass& pass) {
    bool anyStored = false;
    for (const auto& field : type.fields()) {
        const std::string key = type.FieldKey(field);
        // A missing field is left as the object has it, without a word; a warning comes only when
        // all of them are missing.
        if (!store_->HasKey(key)) continue;
        // Set before the kind and the text are checked, so a damaged field still counts as stored
        // and does not add the warning about missing fields.
        anyStored = true;
        if (!HoldsText(key)) continue;
        const std::string text = store_->GetString(key);
        std::string error;
        if (field.read(object, text, error)) continue;
        platform::Log::Error("SaveService: corrupt save for '{}' — field keeps its default. {}", key, error);
        // Kept aside before the rescue, which may overwrite this key with the copy's text.
        KeepAside(key, text);
        // The store is changed only after the field has accepted the rescued text; if it refuses,
        // the damaged text stays under its key.
        if (auto rescued = Rescue(key); rescued && field.read(object, *rescued, error)) store_->SetString(key, *rescued);
    }
    if (!anyStored && pass.reportMissing && !type.fields().empty())
        platform::Log::Warning("SaveService: no saved fields of '{}' in a game played before; they start from their "
                               "defaults",
                               type.name());
    // The cast throws when the object lacks the contract its type claims, and the guard in
    // LoadObject reports it. The callback comes after the last field, so the object sees its
    // complete state, and it also runs when nothing was stored.
    auto& persistent = dynamic_cast<IAutoPersistent&>(object);
    if (pass.reason == ESaveLoadReason::ResolverRegister) persistent.OnLoaded(pass.saveVersion);
    else persistent.OnReloaded(pass.reason);
}

void SaveService::LoadRecord(const PersistentType& type, IPersistent& object, const LoadPass& pass) {
    auto& persistent = dynamic_cast<IManualPersistent&>(object);
    const std::string& key = type.name();
    // The last resort for a missing or damaged record: the copy first, then defaults. When the
    // copy's text loads, it is stored and OnRecordFallback is not called, since nothing was lost.
    // When it does not, LoadDefaults runs after the failed attempt and so has the last word on the
    // object's state.
    const auto fallBack = [&](ERecordFallback cause, std::string_view detail) {
        // Defaults would replace progress a copy elsewhere still holds readable.
        if (auto rescued = Rescue(key)) {
            std::string error;
            if (type.record().load(object, *rescued, pass.reason, pass.saveVersion, error) == EManualLoadResult::Loaded) {
                store_->SetString(key, *rescued);
                return;
            }
        }
        persistent.LoadDefaults();
        persistent.OnRecordFallback(cause, detail);
    };
    if (!store_->HasKey(key)) {
        // In a new game, or on a resume, a missing record is no damage: the object takes its
        // defaults without a warning and the copy is not asked.
        if (!pass.reportMissing) {
            persistent.LoadDefaults();
            persistent.OnRecordFallback(ERecordFallback::Missing, "");
            return;
        }
        platform::Log::Warning("SaveService: no saved record for '{}' in a game played before; it starts from its "
                               "defaults",
                               key);
        fallBack(ERecordFallback::Missing, "");
        return;
    }
    if (!HoldsText(key)) {
        fallBack(ERecordFallback::WrongKind, "it is not stored as text");
        return;
    }
    const std::string text = store_->GetString(key);
    // An empty text never reaches the reader, so this message is what gets logged for it; in the
    // other cases the reader may replace it.
    std::string error = "the record is empty";
    const EManualLoadResult result =
        text.empty() ? EManualLoadResult::Corrupt : type.record().load(object, text, pass.reason, pass.saveVersion, error);
    if (result == EManualLoadResult::Loaded) return;
    // The game never writes null for a record (no record writes nothing), so null is damage too.
    if (result == EManualLoadResult::Null) error = detail::kNullRecord;
    platform::Log::Error("SaveService: corrupt save for '{}' — falling back to defaults. {}", key, error);
    // Has to come before fallBack, which may store the rescued text under the same key and so
    // erase the damaged one.
    KeepAside(key, text);
    fallBack(result == EManualLoadResult::Null ? ERecordFallback::Null : ERecordFallback::Corrupt, error);
}

std::optional<std::string> SaveService::Rescue(const std::string& key) {
    // A read-only session takes nothing from the copy, because both callers write the rescued text
    // to the store.
    if (!rescue_ || readOnly_) return std::nullopt;
    auto text = rescue_->ReadableText(key, registry_);
    if (text)
        platform::Log::Warning("SaveService: '{}' is taken from {} instead of starting from its defaults", key,
                               rescue_->origin());
    return text;
}

bool SaveService::HoldsText(std::string_view key) {
    // An absent key passes as well, so callers ask HasKey first.
    if (IsStoredAs(*store_, key, platform::prefs::ValueType::String)) return true;
    // The number is turned into text so that it can be kept aside like any damaged record: a
    // stored 12 is kept as "12".
    if (store_->TypeOf(key) == platform::prefs::ValueType::Int) KeepAside(key, std::to_string(store_->GetInt(key)));
    else KeepAside(key, fmt::format("{}", store_->GetFloat(key)));
    return false;
}

void SaveService::KeepAside(std::string_view key, std::string_view text) {
    if (readOnly_) return;
    const std::string aside = std::string(SavePort::_CORRUPT_PREFIX) + std::string(key);
    // The cut text is also what the next line compares. The full text of an overlong record would
    // never equal the shortened one in the store, and each resume would write and report it again.
    const std::string_view kept = text.substr(0, kKeptAsideLimit);
    // A resume reads the same damage again; it is kept and reported once.
    if (store_->TypeOf(aside) == platform::prefs::ValueType::String && store_->GetString(aside) == kept) return;
    // There is one slot per key, so newer damage replaces what was kept before.
    store_->SetString(aside, kept);
    if (kept.size() < text.size())
        platform::Log::Warning("SaveService: the first {} of the {} bytes of '{}' are kept under '{}'", kept.size(),
                               text.size(), key, aside);
    else platform::Log::Warning("SaveService: the damaged text of '{}' is kept under '{}'", key, aside);
}

void SaveService::SaveGroup(const SaveRegistry& group, ESaveLoadReason reason) {
    // SaveAs checks the same again for each object; the check here protects the version below.
    // Writing it in a read-only session would label the newer game's records with this build's
    // number.
    if (readOnly_ || SaveLoadReasons::IsBlocked(isSaveDisabled_, reason)) return;
    store_->SetInt(kVersionKey, FORMAT_VERSION);
    // All locked first: a save may drop another owner of a later one.
    std::vector<std::pair<std::shared_ptr<IPersistent>, const PersistentType*>> alive;
    alive.reserve(group.services.size());
    // Locks by index to keep each object with its type. A missing type is passed on as null and
    // SaveAs looks it up.
    for (size_t i = 0; i < group.services.size(); ++i)
        if (auto object = group.services[i].lock())
            alive.emplace_back(std::move(object), i < group.types.size() ? group.types[i] : nullptr);
    for (const auto& [object, type] : alive) SaveAs(*object, type, reason);
}

void SaveService::SaveObject(const PersistentType& type, IPersistent& object) {
    if (type.contract() == EPersistenceContract::Auto) {
        // A field that yields no text is skipped, not deleted: what the store already holds for it
        // stays. The same goes for a manual record.
        for (const auto& field : type.fields())
            if (auto text = field.write(object)) store_->SetString(type.FieldKey(field), *text);
        return;
    }
    if (auto text = type.record().save(object)) store_->SetString(type.name(), *text);
}

const PersistentType* SaveService::TypeOf(IPersistent& object) const {
    if (const PersistentType* type = registry_.Find(object)) return type;
    // An object with neither contract is registered and skipped; one with a
    // contract but no registration is a wiring mistake worth hearing about.
    if (dynamic_cast<IAutoPersistent*>(&object) || dynamic_cast<IManualPersistent*>(&object))
        DebugExtension::ReportErrorAsException(fmt::format(
            "SaveService: '{}' is persistent but not registered; it is neither loaded nor saved", typeid(object).name()));
    return nullptr;
}

void SaveService::Raise(rx::Subject<ESaveLoadReason>& event, ESaveLoadReason reason) {
    // Caught here so that a failing listener of the event before the commit cannot keep SaveAll
    // from committing.
    try {
        event.OnNext(reason);
    } catch (const std::exception& e) {
        DebugExtension::ReportErrorAsException(
            fmt::format("SaveService: a listener of the {} save failed. {}", ToString(reason), e.what()));
    }
}

void SaveService::HandleAppPause(bool paused) {
    if (paused) {
        SaveAll(ESaveLoadReason::AppPause);
        return;
    }
    // Until loading is done there is nothing to reload.
    if (loadingState_.Value() != ELoadingState::Loaded) return;
    // Works on copies because a load callback may register or drop groups, which would invalidate
    // a loop over saveRegistry_ itself.
    std::vector<SaveRegistry> groups;
    for (const auto& [resolver, group] : saveRegistry_) groups.push_back(group);
    for (const auto& group : groups) LoadGroup(group, ESaveLoadReason::AppResume);
}

void SaveService::HandleFocusLost() {
    // Before the load is done the objects do not yet hold the saved progress, and saving them
    // could put defaults over it.
    if (loadingState_.Value() != ELoadingState::Loaded) return;
    // Uses the same reason as a pause, so both follow the same blocking and commit rules.
    SaveAll(ESaveLoadReason::AppPause);
}

} // namespace Orchardy::Scripts::Core
