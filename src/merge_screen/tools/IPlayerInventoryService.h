#pragma once
#include "merge_screen/tools/EToolLockState.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MergeScreen::Tools {

// The player's tools and whether each is unlocked.
//
// Members added after the first have a body that throws, so a test double
// provides only what its test uses; the inventory service overrides them all.
class IPlayerInventoryService {
public:
    virtual ~IPlayerInventoryService() = default;
    virtual const rx::IReadOnlyReactiveProperty<EToolLockState>& mortarLockStateRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<EToolLockState>& flaskLockStateRx() const = 0;
    using PotStates = std::vector<const rx::IReadOnlyReactiveProperty<EToolLockState>*>;
    using PotSkins = std::vector<const rx::IReadOnlyReactiveProperty<std::string>*>;
    // The five pots' lock states and skin ids, by position.
    virtual const PotStates& potsLockStatesRx() const { Missing("potsLockStatesRx"); }
    virtual const PotSkins& potsActiveSkinsRx() const { Missing("potsActiveSkinsRx"); }

    virtual void SetPotLockState(int potIndex, EToolLockState state) { (void)potIndex, (void)state; Missing("SetPotLockState"); }
    virtual void SetMortarLockState(EToolLockState state) { (void)state; Missing("SetMortarLockState"); }
    virtual void SetFlaskLockState(EToolLockState state) { (void)state; Missing("SetFlaskLockState"); }
    // The index of the first pot still Locked, or -1 when every pot is past that.
    virtual int GetPotIndexToUnlock() const { Missing("GetPotIndexToUnlock"); }
    virtual void SetPotActiveSkin(int potIndex, const std::string& skin) { (void)potIndex, (void)skin; Missing("SetPotActiveSkin"); }

protected:
    [[noreturn]] static void Missing(const char* member) {
        throw std::logic_error(std::string("this player inventory has no '") + member + "'");
    }
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
