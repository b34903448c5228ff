/*
 * Packs a map of assets into one gzip-compressed JSON file and reads it back. Unpack undoes Pack
 * step by step and stops at the first bad layer or asset, so a caller gets the complete map or an
 * error, not a partial one.
 */
#include "platform/content/Bundle.h"

#include "platform/codec/Base64.h"
#include "platform/codec/Gzip.h"
#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

namespace platform::content {

std::string Bundle::Pack(const Assets& assets) {
    nlohmann::json j;
    j["format"] = 1;
    // Set even when there are no assets, because Unpack refuses a file without an "assets" object.
    j["assets"] = nlohmann::json::object();
    // JSON strings must be valid text, so raw bytes go in as Base64.
    for (const auto& [address, bytes] : assets) j["assets"][address] = codec::Base64::Encode(bytes);
    return codec::Gzip::Compress(json::DumpJson(j)).value();
}

codec::Result<Bundle::Assets> Bundle::Unpack(std::string_view file) {
    auto text = codec::Gzip::Decompress(file);
    if (!text) return codec::Result<Assets>::Fail("not a bundle: " + text.error());
    std::string error;
    auto j = json::ParseJson(*text, &error);
    if (!j) return codec::Result<Assets>::Fail("not a bundle: " + error);
    // The object test comes first because value() throws on other JSON types. A missing format
    // reads as 0 and is refused.
    if (!j->is_object() || j->value("format", 0) != 1 || !j->contains("assets") || !(*j)["assets"].is_object())
        return codec::Result<Assets>::Fail("not a bundle of format 1");
    Assets out;
    for (const auto& [address, value] : (*j)["assets"].items()) {
        if (!value.is_string()) return codec::Result<Assets>::Fail("asset '" + address + "' is not Base64 text");
        auto bytes = codec::Base64::Decode(value.get<std::string>());
        if (!bytes) return codec::Result<Assets>::Fail("asset '" + address + "': " + bytes.error());
        out.emplace(address, *bytes);
    }
    return codec::Result<Assets>::Ok(std::move(out));
}

} // namespace platform::content
