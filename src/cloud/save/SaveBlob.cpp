/*
 * Packs a key map into a JSON envelope and unpacks it again. Build turns the map into JSON text,
 * gzips it, encodes it in Base64 and stores it beside the plain fields; Parse runs those steps
 * backwards and checks each stage before the next. Parse refuses an envelope over the item limit,
 * whereas Build does not measure its result, so a sender has to call FitsCloudItem itself.
 */
#include "cloud/save/SaveBlob.h"

#include "cloud/save/SaveBlobException.h"
#include "core/time/ServerTime.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Gzip.h"
#include "platform/json/JsonText.h"
#include "platform/json/LimitedParse.h"
#include "platform/json/WholeNumber.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace Orchardy::Scripts::Cloud {

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr int kBestCompression = 9;

int64_t NowUnixSeconds() { return Core::ServerTime::UtcNow().ToUnixMilliseconds() / 1000; }

bool IsBlank(const std::optional<std::string>& text) {
    return !text || text->find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// A number beyond T is refused, never wrapped: 4294967301 must not read as 5.
template <class T>
T NumberOr0(const ordered_json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return 0;
    const auto number = platform::json::WholeNumberIn<T>(*it);
    if (!number) throw std::runtime_error(fmt::format("{}: {} is no whole number in range", name, it->dump()));
    return *number;
}

// A missing or null member is absent, but a member of another type makes get throw, which Parse
// reports as a bad envelope.
std::optional<std::string> StringOrAbsent(const ordered_json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    return it->get<std::string>();
}

// A JSON null reads as no record; anything but an object of the expected
// member types is a reader failure.
std::optional<SaveBlob> ReadRecord(const std::string& text) {
    const auto json = platform::json::ParseOrderedJsonOrThrow(text);
    if (json.is_null()) return std::nullopt;
    if (!json.is_object()) throw std::runtime_error("expected an object, found " + std::string(json.type_name()));
    SaveBlob blob;
    blob.rev = NumberOr0<int32_t>(json, "rev");
    blob.format = NumberOr0<int32_t>(json, "format");
    blob.build = StringOrAbsent(json, "build").value_or("");
    blob.upid = StringOrAbsent(json, "upid").value_or("");
    blob.aid = StringOrAbsent(json, "aid").value_or("");
    blob.at = NumberOr0<int64_t>(json, "at");
    blob.z = StringOrAbsent(json, "z").value_or("");
    return blob;
}

// Null when the payload text is JSON null.
std::optional<SaveBlob::KeyMap> DecodePayload(const std::string& z) {
    const auto bytes = platform::codec::Base64::Decode(z);
    if (!bytes) throw std::runtime_error("base64: " + bytes.error());
    const std::string text = SaveBlob::Gunzip(*bytes);
    const auto json = platform::json::ParseJsonOrThrow(text); // also rejects invalid UTF-8
    if (json.is_null()) return std::nullopt;
    // nlohmann would also turn an array of pairs into a map; only an object is a key map.
    if (!json.is_object()) throw std::runtime_error("key map: expected an object, found " + std::string(json.type_name()));
    // A value that is not a string makes get throw, so one bad entry rejects the whole payload.
    return json.get<SaveBlob::KeyMap>();
}

} // namespace

std::string SaveBlob::Build(const KeyMap* keys, int32_t rev, int32_t format, const std::optional<std::string>& build,
                            const std::optional<std::string>& upid, const std::optional<std::string>& aid, int64_t at) {
    if (!keys) throw SaveBlobException("no keys");
    if (keys->contains(std::string(SAVE_VERSION_KEY)))
        throw SaveBlobException("SaveVersion must travel as format, not as a key");
    const std::string mapText = nlohmann::json(*keys).dump();

    // The ordered type keeps insertion order, so the small fields stand ahead of the long payload
    // in the text.
    ordered_json envelope;
    envelope["rev"] = rev;
    envelope["format"] = format;
    envelope["build"] = build.value_or("");
    envelope["upid"] = upid.value_or("");
    envelope["aid"] = aid.value_or("");
    envelope["at"] = at < 1 ? NowUnixSeconds() : at;
    // Gzip output is binary and cannot stand in a JSON string as it is; Base64 makes it plain
    // ASCII at four characters for every three bytes.
    envelope["z"] = platform::codec::Base64::Encode(Gzip(mapText));
    return envelope.dump();
}

SaveBlob SaveBlob::Parse(const std::optional<std::string>& envelope) {
    if (IsBlank(envelope)) throw SaveBlobException("empty envelope");
    if (!FitsCloudItem(*envelope))
        throw SaveBlobException(fmt::format("envelope of {} bytes is over the cloud's item limit of {} bytes",
                                            envelope->size(), MAX_CLOUD_ITEM_BYTES));
    std::optional<SaveBlob> blob;
    try {
        blob = ReadRecord(*envelope);
    } catch (const std::exception& error) {
        throw SaveBlobException(std::string("envelope is not json: ") + error.what(), std::current_exception());
    }
    // A JSON null envelope and a missing, null or empty z all end here.
    if (!blob || blob->z.empty()) throw SaveBlobException("envelope has no payload");
    // Missing numbers were read as 0, so an envelope without rev or at passes, while one without
    // format fails because formats start at 1.
    if (blob->rev < 0 || blob->format < 1 || blob->at < 0)
        throw SaveBlobException(
            fmt::format("envelope fields out of range: rev={} format={} at={}", blob->rev, blob->format, blob->at));

    std::optional<KeyMap> map;
    try {
        // Gunzip's own SaveBlobException is caught here too, so a damaged stream is reported as
        // "payload does not decode: gzip: ..." with the first error kept as inner.
        map = DecodePayload(blob->z);
    } catch (const std::exception& error) {
        throw SaveBlobException(std::string("payload does not decode: ") + error.what(), std::current_exception());
    }
    if (!map) throw SaveBlobException("payload is not a key map");
    // The format field already carries the version; a second one among the keys could contradict
    // it. Build refuses the same key.
    if (map->contains(std::string(SAVE_VERSION_KEY))) throw SaveBlobException("SaveVersion inside the key map");
    blob->keys = std::move(*map);
    return std::move(*blob);
}

bool SaveBlob::FitsCloudItem(std::string_view envelope) {
    // Quotes and escapes only add length, so a raw text over the limit needs no dump. The 9 bytes
    // of {"rev":5} become 13 once both inner quotes are escaped and the outer pair is added.
    if (envelope.size() > MAX_CLOUD_ITEM_BYTES) return false;
    return platform::json::DumpJson(nlohmann::json(envelope)).size() <= MAX_CLOUD_ITEM_BYTES;
}

int32_t SaveBlob::LooseRev(std::string_view envelope) {
    // Works on envelopes Parse rejects: with rev 12 and a broken z the answer is 12, while a
    // negative, absent or out-of-range rev gives 0.
    const auto json = platform::json::ParseJson(envelope);
    if (!json || !json->is_object()) return 0;
    const auto rev = json->find("rev");
    if (rev == json->end()) return 0;
    const auto number = platform::json::WholeNumberIn<int32_t>(*rev);
    return number && *number > 0 ? *number : 0;
}

int32_t SaveBlob::NextRev(int32_t rev) { return rev < std::numeric_limits<int32_t>::max() ? rev + 1 : rev; }

std::string SaveBlob::Gzip(std::string_view bytes) {
    auto compressed = platform::codec::Gzip::Compress(bytes, kBestCompression);
    if (!compressed) throw SaveBlobException("gzip failed: " + compressed.error());
    return std::move(compressed).value();
}

std::string SaveBlob::Gunzip(std::string_view bytes) {
    auto plain = platform::codec::Gzip::Decompress(bytes, MAX_PAYLOAD_BYTES);
    if (!plain) throw SaveBlobException("gzip: " + plain.error());
    return std::move(plain).value();
}

} // namespace Orchardy::Scripts::Cloud
