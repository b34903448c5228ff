/*
 * Passes one production on to GeneratorProduction, for the generator and optional product id given
 * at construction.
 */
#include "merge_field/commands/ProduceItemCommand.h"

#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/production/GeneratorProduction.h"

namespace Orchardy::Scripts::MergeField {

ProduceItemCommand::ProduceItemCommand(GeneratorProduction& production, std::shared_ptr<GeneratorFieldItem> generator,
                                       std::optional<std::string> overrideProductId)
    : _production(production), _generator(std::move(generator)), _overrideProductId(std::move(overrideProductId)) {}

// As undo takes nothing back, a redo from the history produces once more.
void ProduceItemCommand::Execute() { _production.ProduceOnce(*_generator, _overrideProductId); }

} // namespace Orchardy::Scripts::MergeField
