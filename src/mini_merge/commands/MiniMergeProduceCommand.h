#pragma once
#include "merge_field/commands/FieldCommand.h"
#include "merge_field/model/HexCoordinates.h"

#include <functional>
#include <memory>

namespace Orchardy::Scripts::Rewards {
class IEnergyStorage;
}

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeCell;
class MiniMergeGeneratorItem;
class MiniMergeItemCreator;

// One tap of a generator: spends the tuning's energy and a charge and places
// the picked product in the nearest free open cell. Nothing is spent unless
// the product is placed; every failure is a false `hasProduced`, never a
// throw. Production is never undone.
class MiniMergeProduceCommand final : public MergeField::FieldCommand {
public:
    using Callback = std::function<void(MergeField::HexCoordinates generator, MiniMergeCell* productCell)>;
    using Random01 = std::function<double()>;

    // `energy` may be null (nothing to pay with: only free tunings produce);
    // `random01` defaults to the process generator.
    MiniMergeProduceCommand(std::shared_ptr<MiniMergeGeneratorItem> generator, MiniMergeItemCreator& creator,
                            Rewards::IEnergyStorage* energy, Random01 random01 = nullptr);

    MiniMergeProduceCommand& OnExecuted(Callback callback) {
        _onExecuted = std::move(callback);
        return *this;
    }
    void Execute() override;
    void Undo() override {}
    std::string_view typeName() const override { return "MiniMergeProduceCommand"; }

    bool hasProduced() const { return _hasProduced; }
    MiniMergeCell* productCell() const { return _productCell; }

private:
    bool Produce();
    const std::string& PickProduct() const;

    std::shared_ptr<MiniMergeGeneratorItem> _generator;
    MiniMergeItemCreator& _creator;
    Rewards::IEnergyStorage* _energy;
    Random01 _random01;
    MiniMergeCell* _productCell = nullptr;
    bool _hasProduced = false;
    Callback _onExecuted;
};

} // namespace Orchardy::Scripts::MiniMerge
