#pragma once
#include "core/save/ESaveLoadReason.h"
#include "platform/rx/Observable.h"

#include <typeindex>
#include <typeinfo>

namespace Orchardy::Scripts::Core {

class IPersistent;
class Resolver;

// Loads and saves every persistent object of the game in the preferences
// store. Features call Save(*this, None) after a change of their own state,
// SaveAll(GrantReward) after promising or granting rewards and
// SaveAll(Purchase) after a purchase; only committing reasons reach the disk.
class ISaveService {
public:
    virtual ~ISaveService() = default;

    // Registers the resolver's objects (minus those another group already
    // holds) and loads them. A resolver registered twice throws.
    virtual void LoadAndRegister(const Resolver& resolver) = 0;
    // SaveAll(ResolverUnregister) over every group, then drops the resolver's group.
    virtual void SaveAllAndUnregister(const Resolver& resolver) = 0;
    // Writes one object's records in memory: no version, no commit, no event.
    virtual void Save(IPersistent& service, ESaveLoadReason reason) = 0;
    // Save(service, None), then commits at once: for a choice the player makes
    // outside the game's own saving points (the language), which a crash
    // before the next pause must not lose. Blocked like Save while saving is
    // disabled. Stores without a disk of their own keep Save's behaviour.
    virtual void SaveNow(IPersistent& service) { Save(service, ESaveLoadReason::None); }
    virtual void SaveAll(ESaveLoadReason reason) = 0;
    // Deletes the manual record of T and commits at once, saving disabled or not.
    template <class T>
    void DeleteSave() {
        DeleteSave(std::type_index(typeid(T)));
    }
    virtual void DeleteSave(std::type_index persistentClass) = 0;

    // While true only Cheat and HardReset saves write records, and no event is raised.
    virtual bool isSaveDisabled() const = 0;
    virtual void setSaveDisabled(bool disabled) = 0;

    // Raised by SaveAll before its commit (for every reason); what listeners
    // write to the store is part of that commit.
    virtual rx::Observable<ESaveLoadReason> onBeforeCommit() const = 0;
    // Raised at the end of SaveAll.
    virtual rx::Observable<ESaveLoadReason> onSaved() const = 0;
};

} // namespace Orchardy::Scripts::Core
