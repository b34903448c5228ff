#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace platform::content {

// One loaded asset: its raw bytes. Callers parse them (JSON, text, images);
// the content system never guesses a format.
struct ContentAsset {
    std::string address;
    std::string bytes;

    std::string_view Text() const { return bytes; }
};

using AssetPtr = std::shared_ptr<const ContentAsset>;

} // namespace platform::content
