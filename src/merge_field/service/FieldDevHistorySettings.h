#pragma once
#include <cstddef>

namespace Orchardy::Scripts::MergeField {

// The developer undo/redo history of the merge screen: a debug-console switch,
// off in the game a player runs. Read when a merge screen is built, so a change
// takes effect on the next one.
struct FieldDevHistorySettings {
    static constexpr size_t kDefaultLength = 200;

    bool enabled = false;
    // Commands kept; older ones are forgotten.
    size_t length = kDefaultLength;
};

} // namespace Orchardy::Scripts::MergeField
