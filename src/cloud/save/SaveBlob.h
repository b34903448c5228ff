#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Cloud {

// The whole local save as one cloud value: a few plain fields a reader can
// judge without unpacking, and the key map gzip-compressed in Base64 under
// "z". Stateless; touches neither the store nor the network. Every failure
// throws SaveBlobException.
class SaveBlob {
public:
    using KeyMap = std::map<std::string, std::string>;

    static constexpr std::string_view SAVE_VERSION_KEY = "SaveVersion";
    // A payload never inflates past this; a damaged or hostile copy fails
    // with "payload does not decode" instead of exhausting memory.
    static constexpr size_t MAX_PAYLOAD_BYTES = 64u * 1024u * 1024u;

    // The cloud's limit for one item's JSON value: a larger envelope would be
    // refused by the server with every batch it travels in, so it is never
    // read as a copy nor sent.
    static constexpr size_t MAX_CLOUD_ITEM_BYTES = size_t{4} * 1024u * 1024u;

    int32_t rev = 0;
    int32_t format = 0;
    std::string build;
    std::string upid;
    std::string aid;
    int64_t at = 0;
    std::string z;
    // Filled by Parse only; never written into the envelope.
    KeyMap keys;

    // `keys` null fails with "no keys". `at` below 1 stamps the current UTC
    // time in Unix seconds.
    static std::string Build(const KeyMap* keys, int32_t rev, int32_t format, const std::optional<std::string>& build,
                             const std::optional<std::string>& upid, const std::optional<std::string>& aid, int64_t at);
    static SaveBlob Parse(const std::optional<std::string>& envelope);

    // The "rev" an unreadable envelope still names, so a copy replacing it
    // can go above it; 0 when even that cannot be read.
    static int32_t LooseRev(std::string_view envelope);

    // Whether the envelope, written as the JSON string the cloud stores, is
    // within MAX_CLOUD_ITEM_BYTES.
    static bool FitsCloudItem(std::string_view envelope);

    // The revision after `rev`; it stays at the largest one instead of
    // wrapping into a negative revision no reader accepts.
    static int32_t NextRev(int32_t rev);

    // Best-compression gzip stream of the bytes.
    static std::string Gzip(std::string_view bytes);
    // Throws SaveBlobException when the stream is damaged or inflates past MAX_PAYLOAD_BYTES.
    static std::string Gunzip(std::string_view bytes);
};

} // namespace Orchardy::Scripts::Cloud
