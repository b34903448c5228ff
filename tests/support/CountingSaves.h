#pragma once
#include "core/save/ISaveService.h"

namespace testsupport {

// A save service that only counts the saves of single objects, for
// features whose tests ask whether (not what) they stored.
struct CountingSaves final : Orchardy::Scripts::Core::ISaveService {
    using Reason = Orchardy::Scripts::Core::ESaveLoadReason;
    int saves = 0;
    void LoadAndRegister(const Orchardy::Scripts::Core::Resolver&) override {}
    void SaveAllAndUnregister(const Orchardy::Scripts::Core::Resolver&) override {}
    void Save(Orchardy::Scripts::Core::IPersistent&, Reason) override { ++saves; }
    void SaveAll(Reason) override {}
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Reason> onBeforeCommit() const override { return {}; }
    rx::Observable<Reason> onSaved() const override { return {}; }
};

} // namespace testsupport
