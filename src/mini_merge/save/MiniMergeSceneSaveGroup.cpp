/*
 * Ties one persistent record to the save service from Register to Unregister. The optional
 * resolver doubles as the registered flag, so repeated calls, and the destructor after an explicit
 * Unregister, do nothing.
 */
#include "mini_merge/save/MiniMergeSceneSaveGroup.h"

#include "core/save/IPersistent.h"
#include "core/save/ISaveService.h"

#include <stdexcept>

namespace Orchardy::Scripts::MiniMerge {

MiniMergeSceneSaveGroup::MiniMergeSceneSaveGroup(std::shared_ptr<Core::ISaveService> saveService,
                                                 std::weak_ptr<Core::IPersistent> persistence)
    : _saveService(std::move(saveService)), _persistence(std::move(persistence)) {
    if (!_saveService) throw std::logic_error("[MiniMergeSceneSaveGroup] needs the save service");
}

MiniMergeSceneSaveGroup::~MiniMergeSceneSaveGroup() { Unregister(); }

void MiniMergeSceneSaveGroup::Register() {
    if (_resolver) return;
    std::weak_ptr<Core::IPersistent> weak = _persistence;
    // The callback holds only a weak pointer, so registration does not keep the record alive. Once
    // the record is gone the list is empty, so it must outlive Unregister to be in the last save.
    _resolver.emplace(kResolverName, [weak]() -> std::vector<std::shared_ptr<Core::IPersistent>> {
        auto persistence = weak.lock();
        if (!persistence) return {};
        return {persistence};
    });
    _saveService->LoadAndRegister(*_resolver);
}

void MiniMergeSceneSaveGroup::Unregister() {
    if (!_resolver) return;
    _saveService->SaveAllAndUnregister(*_resolver);
    _resolver.reset();
}

} // namespace Orchardy::Scripts::MiniMerge
