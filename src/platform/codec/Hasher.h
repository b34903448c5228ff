#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace platform::codec {

enum class HashKind { Sha256, Md5 };

// A message digest fed in pieces (large downloads, files), or in one call
// through the static shorthands. MD5 is here only to match checksums other
// systems publish; nothing that needs tamper resistance may rely on it.
class Hasher {
public:
    explicit Hasher(HashKind kind);
    ~Hasher();
    Hasher(const Hasher&) = delete;
    Hasher& operator=(const Hasher&) = delete;

    void Update(std::string_view bytes);
    // The raw digest (32 bytes for SHA-256, 16 for MD5). The hasher then starts
    // over, ready for a new message.
    std::string Finish();
    std::string FinishHex();

    static std::string Sha256(std::string_view bytes);
    static std::string Sha256Hex(std::string_view bytes);
    static std::string Md5(std::string_view bytes);
    static std::string Md5Hex(std::string_view bytes);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform::codec
