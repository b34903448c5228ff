#pragma once
#include "merge_field/commands/FieldCommand.h"

#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::MergeField {

class GeneratorFieldItem;
class GeneratorProduction;

// One tap's production. It stays in the developer history so the history shows
// what happened, but energy and charges are not given back: undo does nothing.
class ProduceItemCommand final : public FieldCommand {
public:
    ProduceItemCommand(GeneratorProduction& production, std::shared_ptr<GeneratorFieldItem> generator,
                       std::optional<std::string> overrideProductId);

    void Execute() override;
    void Undo() override {}
    std::string_view typeName() const override { return "ProduceItemCommand"; }

private:
    GeneratorProduction& _production;
    std::shared_ptr<GeneratorFieldItem> _generator;
    std::optional<std::string> _overrideProductId;
};

} // namespace Orchardy::Scripts::MergeField
