/*
 * Resolves item descriptors and generator tunings by asking the skin first and the auxiliary
 * source only when the skin has no answer. A null skin or a null source just drops its step, so a
 * look-up with neither gives null. Results are raw pointers that pass no ownership. The level
 * look-up is built on the descriptor look-up and so follows the same order.
 */
#include "mini_merge/config/MiniMergeItemResolution.h"

#include "mini_merge/config/MiniMergeEventConfig.h"

namespace Orchardy::Scripts::MiniMerge {

using MergeField::ItemDescriptor;

namespace {

// Folds the source's two-part answer into one pointer: a found flag with a null config, or with an
// empty descriptor id, counts as not found. The result points inside the config and lives no
// longer than it.
const ItemDescriptor* Usable(bool found, const MiniMergeItemConfig* config) {
    return found && config && config->IsUsable() ? &config->descriptor : nullptr;
}

} // namespace

const ItemDescriptor* MiniMergeItemResolution::TryGetDescriptor(const MiniMergeEventConfig* config,
                                                                const IMiniMergeAuxItemConfigSource* aux,
                                                                const std::string& itemId) {
    if (config)
        if (const ItemDescriptor* own = config->TryGetDescriptor(itemId)) return own;
    if (!aux) return nullptr;
    // Starts null so that a source which reports success without filling it still ends as "not
    // found".
    const MiniMergeItemConfig* shared = nullptr;
    const bool found = aux->TryGetItemConfig(itemId, shared);
    return Usable(found, shared);
}

const ItemDescriptor* MiniMergeItemResolution::TryGetDescriptor(const MiniMergeEventConfig* config,
                                                                const IMiniMergeAuxItemConfigSource* aux,
                                                                const std::string& categoryId, int lvl) {
    if (config)
        if (const ItemDescriptor* own = config->TryGetDescriptor(categoryId, lvl)) return own;
    if (!aux) return nullptr;
    const MiniMergeItemConfig* shared = nullptr;
    const bool found = aux->TryGetItemConfig(categoryId, lvl, shared);
    return Usable(found, shared);
}

const MiniMergeGeneratorTuning* MiniMergeItemResolution::TryGetGeneratorTuning(const MiniMergeEventConfig* config,
                                                                               const IMiniMergeAuxItemConfigSource* aux,
                                                                               const std::string& itemId) {
    if (config)
        if (const MiniMergeGeneratorTuning* own = config->TryGetGeneratorTuning(itemId)) return own;
    if (!aux) return nullptr;
    const MiniMergeGeneratorTuning* shared = nullptr;
    // Tunings get no usability test as descriptors do: the flag alone decides.
    return aux->TryGetGeneratorTuning(itemId, shared) ? shared : nullptr;
}

int MiniMergeItemResolution::LevelOf(const MiniMergeEventConfig* config, const IMiniMergeAuxItemConfigSource* aux,
                                     const std::string& itemId) {
    // An id known to both the skin and the source reports the skin's level.
    const ItemDescriptor* descriptor = TryGetDescriptor(config, aux, itemId);
    return descriptor ? descriptor->lvl : 0;
}

} // namespace Orchardy::Scripts::MiniMerge
