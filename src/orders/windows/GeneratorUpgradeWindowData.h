#pragma once
#include "core/windows/WindowData.h"
#include "merge_field/ItemDescriptor.h"

#include <utility>

namespace Orchardy::Scripts::Orders {

// The window that presents a newly reached generator level.
struct GeneratorUpgradeWindowData : Core::WindowData {
    explicit GeneratorUpgradeWindowData(MergeField::ItemDescriptor descriptor) : descriptor(std::move(descriptor)) {}

    MergeField::ItemDescriptor descriptor;
};

} // namespace Orchardy::Scripts::Orders
