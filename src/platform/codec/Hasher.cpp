/*
 * Computes SHA-256 and MD5 over input that arrives in pieces of any size. Update passes bytes to
 * State::Feed, which cuts them into 64-byte blocks and runs the block function of the chosen kind
 * on each. Finish pads the message, reads the digest out of the state words and resets the state,
 * so one Hasher can serve several messages in turn. The static shorthands do all of this with a
 * temporary Hasher.
 */
#include "platform/codec/Hasher.h"

#include "platform/codec/Hex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace platform::codec {

// Both digests here are small and fixed; computing them in the game keeps a
// general cryptography library (megabytes of code and tables, and an
// initialisation that reads its configuration and registers every algorithm
// it has) out of the process for the two it would be asked for.
namespace {

// For both rotations n must lie in 1 to 31: with 0 the other shift would be by 32, which is
// undefined for a 32-bit value.
constexpr uint32_t RotateRight(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
constexpr uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Assembled byte by byte, so the result depends neither on the host's byte order nor on the
// alignment of p. Each byte is widened before shifting, as a promoted int could overflow at << 24.
uint32_t BigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint32_t LittleEndian32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// FIPS 180-4.
constexpr std::array<uint32_t, 64> kSha256Rounds = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01,
    0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc,
    0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147,
    0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08,
    0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208,
    0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Mixes one 64-byte block into the eight words of h. All sums rely on unsigned arithmetic wrapping
// at 2^32.
void Sha256Block(uint32_t* h, const unsigned char* block) {
    uint32_t w[64];
    for (int i = 0; i < 16; ++i) w[i] = BigEndian32(block + 4 * i);
    // Stretches the 16 message words to 64. Each new word needs earlier ones, up to 16 back, so
    // the loop must run upwards.
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // The eighth working variable is called k because h is already the state pointer.
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 = k + (RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25)) + ((e & f) ^ (~e & g)) +
                            kSha256Rounds[static_cast<size_t>(i)] + w[i];
        const uint32_t t2 = (RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The variables move down one place, last one first, so each is copied before it is
        // overwritten. t1 and t2 had to be computed from the old values.
        k = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The result is added to the old state, not stored over it, which chains each block to those
    // before it.
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
}

// RFC 1321.
constexpr std::array<uint32_t, 64> kMd5Sines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501, 0x698098d8, 0x8b44f7af,
    0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa,
    0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8,
    0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244, 0x432aff97,
    0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1, 0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1,
    0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// The row is the round and the column the step modulo 4: step 17 is in round 1, column 1, and
// rotates by 9.
constexpr int kMd5Shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Mixes one 64-byte block into the first four words of h, in four rounds of 16 steps. Each round
// has its own mixing function and visits all 16 message words once, in its own order: step 16
// takes word 1, step 32 word 5 and step 48 word 0.
void Md5Block(uint32_t* h, const unsigned char* block) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) m[i] = LittleEndian32(block + 4 * i);
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        uint32_t f = 0;
        int word = 0;
        switch (round) {
        case 0: f = (b & c) | (~b & d), word = i; break;
        case 1: f = (d & b) | (~d & c), word = (5 * i + 1) % 16; break;
        case 2: f = b ^ c ^ d, word = (3 * i + 5) % 16; break;
        default: f = c ^ (b | ~d), word = (7 * i) % 16; break;
        }
        // Saves d, which becomes the next a. The old a is still needed for the new b, so a is
        // assigned last.
        const uint32_t next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kMd5Sines[static_cast<size_t>(i)] + m[word], kMd5Shifts[round][i % 4]);
        a = next;
    }
    h[0] += a, h[1] += b, h[2] += c, h[3] += d;
}

} // namespace

struct Hasher::State {
    HashKind kind;
    // SHA-256 uses all eight words, MD5 only the first four.
    uint32_t h[8] = {};
    unsigned char block[64] = {};
    size_t filled = 0;     // bytes of `block` waiting for the rest of it
    uint64_t length = 0;   // bytes fed since the start

    explicit State(HashKind k) : kind(k) { Reset(); }

    void Reset() {
        static constexpr uint32_t kSha256Start[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
        static constexpr uint32_t kMd5Start[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
        if (kind == HashKind::Sha256)
            std::memcpy(h, kSha256Start, sizeof kSha256Start);
        else
            std::memcpy(h, kMd5Start, sizeof kMd5Start);
        filled = 0;
        // `block` is not cleared, since bytes at or beyond `filled` are never read.
        length = 0;
    }
    void Block(const unsigned char* bytes) { kind == HashKind::Sha256 ? Sha256Block(h, bytes) : Md5Block(h, bytes); }

    // Between calls `filled` stays below 64, because a full block is hashed at once. With 60 bytes
    // waiting and 10 arriving, 4 complete the block and the other 6 are kept. Whole blocks in the
    // input are hashed in place without passing through `block`.
    void Feed(const unsigned char* bytes, size_t count) {
        length += count;
        if (filled > 0) {
            const size_t take = std::min(count, sizeof block - filled);
            std::memcpy(block + filled, bytes, take);
            filled += take, bytes += take, count -= take;
            if (filled < sizeof block) return;
            Block(block);
            filled = 0;
        }
        for (; count >= sizeof block; bytes += sizeof block, count -= sizeof block) Block(bytes);
        std::memcpy(block, bytes, count);
        filled = count;
    }

    // The padding and the message's length in bits (big-endian for SHA-256,
    // little-endian for MD5), then the state's words in the same order.
    std::string Digest() {
        // Must be taken before the Feed below, which adds the padding to `length`.
        const uint64_t bits = length * 8;
        unsigned char tail[72] = {0x80};
        // The padding ends 8 bytes short of a block boundary, leaving room for the length. With 3
        // bytes waiting it is 53, and 3 + 53 + 8 = 64. With 56 waiting there is no room left, so
        // it runs into a second block: 120 - 56 = 64, and 64 + 8 fills all 72 bytes of `tail`.
        const size_t padding = (filled < 56 ? 56 : 120) - filled;
        for (int i = 0; i < 8; ++i)
            tail[padding + static_cast<size_t>(i)] =
                static_cast<unsigned char>(kind == HashKind::Sha256 ? bits >> (56 - 8 * i) : bits >> (8 * i));
        Feed(tail, padding + 8);
        const int words = kind == HashKind::Sha256 ? 8 : 4;
        std::string out(static_cast<size_t>(words) * 4, '\0');
        for (int i = 0; i < words; ++i)
            for (int j = 0; j < 4; ++j)
                out[static_cast<size_t>(4 * i + j)] =
                    static_cast<char>(kind == HashKind::Sha256 ? h[i] >> (24 - 8 * j) : h[i] >> (8 * j));
        return out;
    }
};

Hasher::Hasher(HashKind kind) : state_(std::make_unique<State>(kind)) {}

// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
Hasher::~Hasher() = default;

void Hasher::Update(std::string_view bytes) {
    state_->Feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string Hasher::Finish() {
    std::string digest = state_->Digest();
    // Digest has fed the padding into the state, so without this reset the next message would
    // continue from the finished one.
    state_->Reset();
    return digest;
}

std::string Hasher::FinishHex() { return Hex::Encode(Finish()); }

std::string Hasher::Sha256(std::string_view bytes) {
    Hasher h(HashKind::Sha256);
    h.Update(bytes);
    return h.Finish();
}

std::string Hasher::Sha256Hex(std::string_view bytes) { return Hex::Encode(Sha256(bytes)); }

std::string Hasher::Md5(std::string_view bytes) {
    Hasher h(HashKind::Md5);
    h.Update(bytes);
    return h.Finish();
}

std::string Hasher::Md5Hex(std::string_view bytes) { return Hex::Encode(Md5(bytes)); }

} // namespace platform::codec
