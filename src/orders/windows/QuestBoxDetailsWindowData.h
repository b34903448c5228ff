#pragma once
#include "core/windows/WindowData.h"
#include "merge_field/GeneratorConfig.h"
#include "quests/QuestProductionHint.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace Orchardy::Scripts::Orders {

// A quest-helper generator: its charges and the item the running quest wants.
struct QuestBoxDetailsWindowData : Core::WindowData {
    QuestBoxDetailsWindowData(MergeField::GeneratorConfig config, int32_t charges,
                              std::optional<Quests::QuestProductionHint> questHint)
        : config(std::move(config)), charges(charges), questHint(std::move(questHint)) {}

    MergeField::GeneratorConfig config;
    int32_t charges = 0;
    std::optional<Quests::QuestProductionHint> questHint;
};

} // namespace Orchardy::Scripts::Orders
