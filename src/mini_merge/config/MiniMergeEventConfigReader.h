#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeEventConfig;

// Reads a board skin asset (format in docs/mini-merge-board.md). A skin whose
// text or members are broken is refused as a whole with every problem named
// by its path; faults of the chains themselves (a null entry, a level out of
// place) are content the skin logs when it builds its look-ups.
class MiniMergeEventConfigReader {
public:
    // Null when broken; `problems` receives one line per fault, e.g.
    // "tuning.generators[0].charges: must be at least 1".
    static std::shared_ptr<MiniMergeEventConfig> Parse(const std::string& text, const std::string& assetName,
                                                       std::vector<std::string>* problems = nullptr);
};

} // namespace Orchardy::Scripts::MiniMerge
