#pragma once
#include "core/behaviour/ReactiveBehavior.h"

#include <memory>

namespace platform::ui {
class Button;
class InputField;
class Text;
}
namespace Orchardy::Scripts::Rewards {
class EnergyStorage;
}

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeFieldService;
class MiniMergeFieldState;

// The development panel of the board scene (top left, 220 x 340): the
// board's energy, "+10 tokens", "Reset field", an item id with "Spawn item",
// and "Unlock all cells". Development builds only.
//
// Children found by name: "Tokens" (Text), "AddTokens", "ResetField",
// "Spawn", "UnlockAll" (Buttons), "ItemId" (InputField).
class MiniMergeDebugOverlay final : public Core::ReactiveBehavior {
public:
    static constexpr const char* kDefaultItemId = "leaf_1";

    void Construct(std::shared_ptr<MiniMergeFieldService> service, std::shared_ptr<MiniMergeFieldState> state,
                   std::shared_ptr<Rewards::EnergyStorage> energy);

    void AddTokens();
    void ResetField();
    bool SpawnItem();
    void UnlockAllCells();

protected:
    void Awake() override;

private:
    std::shared_ptr<MiniMergeFieldService> _service;
    std::shared_ptr<MiniMergeFieldState> _state;
    std::shared_ptr<Rewards::EnergyStorage> _energy;
    platform::ui::Text* _tokens = nullptr;
    platform::ui::InputField* _itemId = nullptr;
};

} // namespace Orchardy::Scripts::MiniMerge
