/*
 * Lists the kinds of generator, with plain Generator as zero.
 */
#pragma once

namespace Orchardy::Scripts::MergeField {

enum class EGeneratorKind { Generator = 0, Chest = 1, Cyr = 2, DataRecord = 3 };

} // namespace Orchardy::Scripts::MergeField
