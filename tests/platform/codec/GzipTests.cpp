/*
 * Checks gzip packing and unpacking through static calls that return either the bytes or an error
 * text. One archive made by the gzip tool and its plain text serve as fixed reference data, so
 * decoding is tested against foreign output and not just against the codec's own packer. Round
 * trips, size limits, cut or altered input and joined members follow. Results are asserted ok
 * before they are dereferenced, because a failed one carries no text.
 */
#include "platform/codec/Gzip.h"

#include "platform/core/Random.h"

#include "AllocationProbe.h"

#include <gtest/gtest.h>


using platform::codec::Gzip;

namespace {

// `printf 'Fennwick keeps the orchard tidy.\n' x2 > orchard.txt; gzip -9 orchard.txt`:
// the tool's own header, with the original file name and time stamp.
const unsigned char kToolGzip[] = {
    0x1f, 0x8b, 0x08, 0x08, 0x40, 0xc3, 0xe1, 0x65, 0x02, 0x03, 0x6f, 0x72, 0x63, 0x68, 0x61, 0x72, 0x64,
    0x2e, 0x74, 0x78, 0x74, 0x00, 0x73, 0x4b, 0xcd, 0xcb, 0x2b, 0xcf, 0x4c, 0xce, 0x56, 0xc8, 0x4e, 0x4d,
    0x2d, 0x28, 0x56, 0x28, 0xc9, 0x48, 0x55, 0xc8, 0x2f, 0x4a, 0xce, 0x48, 0x2c, 0x4a, 0x51, 0x28, 0xc9,
    0x4c, 0xa9, 0xd4, 0xe3, 0x72, 0x23, 0xa4, 0x00, 0x00, 0x6f, 0x23, 0xa7, 0x60, 0x42, 0x00, 0x00, 0x00};
const std::string kToolPlain = "Fennwick keeps the orchard tidy.\nFennwick keeps the orchard tidy.\n";

// The explicit length matters: the archive contains zero bytes, and a plain C-string conversion
// would stop at the first one.
std::string ToolGzip() { return std::string(reinterpret_cast<const char*>(kToolGzip), sizeof kToolGzip); }

// Random bytes hardly compress, so they exercise output about as long as its input, the opposite
// of the long run of one letter used beside them.
std::string RandomBytes(size_t n, uint64_t seed) {
    platform::Random random(seed);
    std::string bytes(n, '\0');
    for (auto& b : bytes) b = static_cast<char>(random.Range(0, 256));
    return bytes;
}

TEST(Gzip, DecodesOutputOfTheGzipTool) {
    auto plain = Gzip::Decompress(ToolGzip());
    ASSERT_TRUE(plain.ok()) << plain.error();
    EXPECT_EQ(*plain, kToolPlain);
}

// Five levels times five inputs give 25 round trips. In zlib's numbering -1 asks for the default
// level and 0 stores without compressing. The empty input must still yield a complete member: a
// 10-byte header plus an 8-byte trailer explain the minimum of 18.
TEST(Gzip, RoundTripsAtEveryLevel) {
    const std::string inputs[] = {"", "x", kToolPlain, RandomBytes(200'000, 7), std::string(300'000, 'z')};
    for (int level : {-1, 0, 1, 6, 9}) {
        for (const auto& input : inputs) {
            auto packed = Gzip::Compress(input, level);
            ASSERT_TRUE(packed.ok()) << packed.error();
            // The gzip magic, so other tools read what we write.
            ASSERT_GE(packed->size(), 18u);
            // The cast is needed where char is signed: 0x8b would otherwise compare as -117.
            EXPECT_EQ(static_cast<unsigned char>((*packed)[0]), 0x1f);
            EXPECT_EQ(static_cast<unsigned char>((*packed)[1]), 0x8b);
            auto unpacked = Gzip::Decompress(*packed);
            ASSERT_TRUE(unpacked.ok()) << unpacked.error();
            EXPECT_EQ(*unpacked, input) << "level " << level << ", size " << input.size();
        }
    }
}

TEST(Gzip, RejectsAnInvalidLevel) {
    auto packed = Gzip::Compress("abc", 12);
    EXPECT_FALSE(packed.ok());
    EXPECT_FALSE(packed.error().empty());
}

// The plain text is 66 bytes, so a limit of 66 passes and 65 fails. The limit is therefore
// inclusive, and its error must contain the word "limit".
TEST(Gzip, LimitAllowsExactSizeAndStopsOneByteMore) {
    auto packed = Gzip::Compress(kToolPlain);
    ASSERT_TRUE(packed.ok());
    EXPECT_TRUE(Gzip::Decompress(*packed, kToolPlain.size()).ok());
    auto over = Gzip::Decompress(*packed, kToolPlain.size() - 1);
    ASSERT_FALSE(over.ok());
    EXPECT_NE(over.error().find("limit"), std::string::npos) << over.error();
}

TEST(Gzip, BombIsStoppedAtTheLimitWithoutAllocatingItsSize) {
    // 16 MiB of zeros packs into about 16 KiB.
    const size_t bombSize = 16u << 20;
    std::string zeros(bombSize, '\0');
    auto bomb = Gzip::Compress(zeros, 9);
    zeros = {};
    ASSERT_TRUE(bomb.ok());
    // Confirms the input really is a bomb: 16 MiB / 500 is about 33 KB, well under the 128 KiB
    // output limit, so only the unpacked size can trip it.
    ASSERT_LT(bomb->size(), bombSize / 500);

    const size_t limit = 128u << 10;
    // The probe brackets the one call under test, so allocations by the packing above or the
    // assertions below don't count. The bound of 4 * 128 KiB is 512 KiB, a thirty-second of the
    // unpacked size.
    allocation_probe::Arm();
    auto result = Gzip::Decompress(*bomb, limit);
    size_t largest = allocation_probe::Disarm();

    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("limit"), std::string::npos) << result.error();
    // The output buffer may grow to about twice the limit, never towards the bomb.
    EXPECT_LE(largest, 4 * limit);
}

// The fixed header takes 10 bytes and the stored name "orchard.txt" with its zero another 12, so
// keeping 25 leaves three bytes of compressed data. The last two cuts leave two and seven of the
// trailer's eight bytes.
TEST(Gzip, RejectsTruncatedInput) {
    const std::string whole = ToolGzip();
    // Inside the header, inside the compressed data, inside the trailer.
    for (size_t keep : {size_t{1}, size_t{9}, size_t{25}, whole.size() - 6, whole.size() - 1}) {
        auto result = Gzip::Decompress(whole.substr(0, keep));
        ASSERT_FALSE(result.ok()) << "kept " << keep;
        EXPECT_NE(result.error().find("truncated"), std::string::npos) << keep << ": " << result.error();
    }
}

TEST(Gzip, RejectsCorruptInput) {
    const std::string whole = ToolGzip();
    struct Case {
        const char* what;
        std::string input;
    };
    std::string badMagic = whole;
    badMagic[1] = 'x';
    std::string badCrc = whole;
    // A gzip trailer is a four-byte checksum followed by a four-byte length, so size - 8 hits the
    // checksum and size - 4 the length, while the compressed data stays intact.
    badCrc[whole.size() - 8] ^= 0x01;
    std::string badLength = whole;
    badLength[whole.size() - 4] ^= 0x01;
    std::string badData = whole;
    badData[30] ^= 0x55;
    const Case cases[] = {
        {"plain text", kToolPlain}, {"bad magic", badMagic},     {"bad checksum", badCrc},
        {"bad length", badLength},  {"damaged data", badData},   {"empty", ""},
        {"trailing bytes", whole + "junk"},
    };
    for (const auto& c : cases) {
        auto result = Gzip::Decompress(c.input);
        EXPECT_FALSE(result.ok()) << c.what;
        EXPECT_FALSE(result.error().empty()) << c.what;
    }
}

// The joined texts are 66 + 20 + 66 = 152 bytes. A limit of 71 would admit any single member, so
// only a running total across members refuses it.
TEST(Gzip, MembersJoinedEndToEndReadAsOneText) {
    auto second = Gzip::Compress("and the pond clear.\n", 9);
    ASSERT_TRUE(second.ok());
    const std::string joined = ToolGzip() + *second + ToolGzip();
    auto plain = Gzip::Decompress(joined);
    ASSERT_TRUE(plain.ok()) << plain.error();
    EXPECT_EQ(*plain, kToolPlain + "and the pond clear.\n" + kToolPlain);
    // The limit holds over all members together.
    EXPECT_FALSE(Gzip::Decompress(joined, kToolPlain.size() + 5).ok());
    // A damaged later member still fails the whole stream.
    EXPECT_FALSE(Gzip::Decompress(ToolGzip() + second->substr(0, second->size() - 3)).ok());
}

} // namespace

