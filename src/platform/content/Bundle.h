#pragma once
#include "platform/codec/Result.h"

#include <map>
#include <string>
#include <string_view>

namespace platform::content {

// A downloadable bundle: several assets in one file, so a label downloads
// as a few large files instead of many small ones. The file is gzip of the
// JSON {"format": 1, "assets": {"<address>": "<Base64 of the bytes>"}}.
class Bundle {
public:
    using Assets = std::map<std::string, std::string, std::less<>>;

    static std::string Pack(const Assets& assets);
    static codec::Result<Assets> Unpack(std::string_view file);
};

} // namespace platform::content
