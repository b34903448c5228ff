#pragma once
#include <cstdint>

namespace platform {

// Past this the log's file (Log::OpenFile) becomes "<name>.1" and a new one starts.
inline constexpr uintmax_t kLogFileLimitBytes = 1536 * 1024;

} // namespace platform
