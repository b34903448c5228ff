#pragma once
#include "merge_field/ItemDescriptor.h"

#include <string>

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeEventConfig;
class IMiniMergeAuxItemConfigSource;
struct MiniMergeGeneratorTuning;

// The one item look-up of the whole board: the skin first, then the
// auxiliary source. Either may be null. Results are null when nothing resolves.
class MiniMergeItemResolution {
public:
    static const MergeField::ItemDescriptor* TryGetDescriptor(const MiniMergeEventConfig* config,
                                                              const IMiniMergeAuxItemConfigSource* aux, const std::string& itemId);
    static const MergeField::ItemDescriptor* TryGetDescriptor(const MiniMergeEventConfig* config,
                                                              const IMiniMergeAuxItemConfigSource* aux,
                                                              const std::string& categoryId, int lvl);
    static const MiniMergeGeneratorTuning* TryGetGeneratorTuning(const MiniMergeEventConfig* config,
                                                                 const IMiniMergeAuxItemConfigSource* aux,
                                                                 const std::string& itemId);
    // The product's level for the highest-quality pick; 0 when unknown.
    static int LevelOf(const MiniMergeEventConfig* config, const IMiniMergeAuxItemConfigSource* aux, const std::string& itemId);
};

} // namespace Orchardy::Scripts::MiniMerge
