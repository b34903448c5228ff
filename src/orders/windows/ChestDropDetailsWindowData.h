#pragma once
#include "core/windows/WindowData.h"
#include "merge_field/GeneratorConfig.h"

#include <utility>

namespace Orchardy::Scripts::Orders {

// What a chest (or an orders-helper generator) can drop; the item counts
// are shown for chests only.
struct ChestDropDetailsWindowData : Core::WindowData {
    ChestDropDetailsWindowData(MergeField::GeneratorConfig config, bool isItemCountShown)
        : config(std::move(config)), isItemCountShown(isItemCountShown) {}

    MergeField::GeneratorConfig config;
    bool isItemCountShown = false;
};

} // namespace Orchardy::Scripts::Orders
