/*
 * Runs one generator tap as a chain of checks followed by spending and placement. Energy, charge
 * and board space are tested first, then the product is picked and resolved and a cell is found;
 * only after that are energy and charge taken and the item created. Execute turns the outcome into
 * the hasProduced flag.
 */
#include "mini_merge/commands/MiniMergeProduceCommand.h"

#include "core/utils/ProcessRandom.h"
#include "mini_merge/config/MiniMergeItemResolution.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeGeneratorItem.h"
#include "mini_merge/model/MiniMergeItemCreator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "rewards/currency/IEnergyStorage.h"

#include <exception>

namespace Orchardy::Scripts::MiniMerge {

using platform::Log;

MiniMergeProduceCommand::MiniMergeProduceCommand(std::shared_ptr<MiniMergeGeneratorItem> generator, MiniMergeItemCreator& creator,
                                                 Rewards::IEnergyStorage* energy, Random01 random01)
    : _generator(std::move(generator)), _creator(creator), _energy(energy), _random01(std::move(random01)) {
    if (!_random01) _random01 = [] { return Core::Utils::ProcessRandom()->NextDouble(); };
}

void MiniMergeProduceCommand::Execute() {
    // An exception from any step is logged and counts as nothing produced, so the caller only has
    // to look at the flag.
    try {
        _hasProduced = Produce();
    } catch (const std::exception& e) {
        Log::Error("Error executing MiniMergeProduceCommand: {}", e.what());
        _hasProduced = false;
    }
}

// An untouched generator whose tuning asks for it gives its highest-level product, with levels
// looked up in the config and the additional source. Otherwise the random source decides.
const std::string& MiniMergeProduceCommand::PickProduct() const {
    const MiniMergeGeneratorTuning& tuning = _generator->tuning();
    if (_generator->isUntouched() && tuning.highestQualityFirstCharge) {
        const auto* config = _creator.config();
        const auto* aux = _creator.auxItemConfigSource();
        return tuning.PickHighestQualityItem(
            [config, aux](const std::string& id) { return MiniMergeItemResolution::LevelOf(config, aux, id); });
    }
    return tuning.PickProductItem(_random01);
}

bool MiniMergeProduceCommand::Produce() {
    const int cost = _generator->tuning().energyCostPerCharge;
    // Without an energy storage, a cost of 0 passes and a cost of 1 fails.
    const bool enoughEnergy = _energy ? _energy->IsEnough(cost) : cost <= 0;
    if (!enoughEnergy || !_generator->HasCharges(1) || !_creator.hasEmptyOpenCell()) return false;
    // The pick depends on whether the generator is untouched, so it comes before the charge is
    // spent.
    const std::string productId = PickProduct();
    if (!_creator.TryResolveDescriptor(productId)) {
        Log::Error("Unknown product item id '{}' picked for generator '{}' — check the generator tuning against the item chains (skin "
                   "and additional source). Nothing was produced and nothing was spent.",
                   productId, _generator->descriptor().id);
        return false;
    }
    MiniMergeCell* cell = nullptr;
    if (!_creator.TryGetProduceCell(*_generator, cell)) {
        Log::Error("Generator '{}' passed the board-space gate but the placement walker found no cell — nothing was produced and "
                   "nothing was spent.",
                   _generator->descriptor().id);
        return false;
    }
    // Energy is the last step that can refuse, after product and cell are known, so a refusal
    // leaves charge and board as they were.
    if (_energy && !_energy->TrySpend(cost, "MiniMergeProduce")) return false;
    _generator->TrySpendCharge();
    _creator.CreateItemAt(*cell, productId);
    // Set only on success, and before the callback, so a listener can already read it from the
    // command.
    _productCell = cell;
    if (_onExecuted) _onExecuted(_generator->coordinates, cell);
    return true;
}

} // namespace Orchardy::Scripts::MiniMerge
