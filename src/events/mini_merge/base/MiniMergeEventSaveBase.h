#pragma once
#include "core/time/DateTime.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The head every mini-merge kind's record starts with.
struct MiniMergeEventSaveBase {
    std::string eventId;
    std::string configId;
    // The zero date unless the run is a development run with its own end.
    Core::DateTime cheatEndDate{};
    Core::DateTime endDate{};

    bool operator==(const MiniMergeEventSaveBase&) const = default;
};

void WriteSaveBase(nlohmann::json& json, const MiniMergeEventSaveBase& save);
void ReadSaveBase(const nlohmann::json& json, MiniMergeEventSaveBase& save);

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
