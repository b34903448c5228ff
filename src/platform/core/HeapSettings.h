#pragma once

namespace platform {

// Blocks of kSeparateBlockBytes and more (a sheet's pixels, a file read
// whole) get pages of their own, given back when freed. Left to itself the
// allocator raises that size to the largest block freed so far, so after one
// tall sheet came and went every later sheet's pixels went into the shared
// heap, and the holes they left there were kept for good: 13 MB more at the
// peak of a play to level 10 on a tall phone. False where the allocator
// takes no such setting.
inline constexpr int kSeparateBlockBytes = 1 << 20;
bool KeepLargeBlocksSeparate();

} // namespace platform
