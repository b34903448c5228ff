/*
 * Compares SHA-256, MD5, hex encoding and HMAC-SHA256 with published or reference values. Tables
 * pair a message, and for HMAC a key, with the expected lower-case hex text; the tests walk them
 * through both the hex and the raw calls, except that raw MD5 is checked for length only. Hex
 * encoding links the two forms, so a fault there also shows up in the digest tests. The
 * incremental hasher is checked against entries of the same tables, picked by position.
 */
#include "platform/codec/Hasher.h"
#include "platform/codec/Hex.h"
#include "platform/codec/Hmac.h"

#include <gtest/gtest.h>

using platform::codec::Hasher;
using platform::codec::HashKind;
using platform::codec::Hex;
using platform::codec::Hmac;

namespace {

// The message is a std::string so that an entry can be built by repetition, such as the
// million-letter one. The digest can stay a C string because comparing it with a std::string
// compares the characters.
struct Vector {
    std::string message;
    const char* hex;
};

// FIPS 180-2 examples and the empty message.
const Vector kSha256[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

// RFC 1321 test suite.
const Vector kMd5[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Hasher, Sha256MatchesKnownVectors) {
    for (const auto& v : kSha256) {
        // Only the first 20 characters go into a failure message, which keeps the million-letter
        // entry out of the log.
        EXPECT_EQ(Hasher::Sha256Hex(v.message), v.hex) << v.message.substr(0, 20);
        std::string raw = Hasher::Sha256(v.message);
        EXPECT_EQ(raw.size(), 32u);
        EXPECT_EQ(Hex::Encode(raw), v.hex);
    }
}

TEST(Hasher, Md5MatchesKnownVectors) {
    for (const auto& v : kMd5) {
        EXPECT_EQ(Hasher::Md5Hex(v.message), v.hex) << v.message;
        EXPECT_EQ(Hasher::Md5(v.message).size(), 16u);
    }
}

// Messages whose padding and length end exactly at, or spill just past, the
// end of a 64-byte block: one block more or less of padding is the fault a
// digest's own code makes (reference digests of n times 'a').
TEST(Hasher, MessagesAroundABlocksEndMatchTheReference) {
    // Both digests append one marker byte and an eight-byte length. Thus 55 + 9 = 64 fills one
    // block exactly, while 63 + 9 = 72 needs a second; likewise 119 + 9 = 128 fills two blocks and
    // 120 + 9 = 129 needs a third.
    const struct {
        size_t length;
        const char* sha256;
        const char* md5;
    } cases[] = {
        {55, "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318", "ef1772b6dff9a122358552954ad0df65"},
        {63, "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34", "b06521f39153d618550606be297466d5"},
        {64, "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb", "014842d480b571495a4a0363793f7367"},
        {65, "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0", "c743a45e0d2e6a95cb859adae0248435"},
        {119, "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb", "8a7bd0732ed6a28ce75f6dabc90e1613"},
        {120, "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c", "5f61c0ccad4cac44c75ff505e1f1e537"},
    };
    for (const auto& c : cases) {
        const std::string message(c.length, 'a');
        EXPECT_EQ(Hasher::Sha256Hex(message), c.sha256) << c.length;
        EXPECT_EQ(Hasher::Md5Hex(message), c.md5) << c.length;
    }
}

TEST(Hasher, PiecewiseUpdatesEqualOneShotAndFinishStartsOver) {
    for (HashKind kind : {HashKind::Sha256, HashKind::Md5}) {
        // Entries are chosen by index, here and for "abc" below, so inserting or reordering table
        // rows changes what this test hashes.
        const auto& vectors = kind == HashKind::Sha256 ? kSha256[2] : kMd5[6];
        Hasher hasher(kind);
        // Uneven pieces that straddle the 64-byte block boundary.
        const std::string& m = vectors.message;
        // The offset advances by the old step before the step grows: pieces of 1, 3, 7, 15 and 31
        // bytes start at 0, 1, 4, 11 and 26. For the 80-byte MD5 message the next starts at 57 and
        // crosses byte 64; substr trims it to the 23 bytes left.
        for (size_t at = 0, step = 1; at < m.size(); at += step, step = step * 2 + 1)
            hasher.Update(std::string_view(m).substr(at, step));
        EXPECT_EQ(hasher.FinishHex(), vectors.hex);

        // No new object is made: had finishing left old state behind, this digest would cover more
        // than "abc".
        hasher.Update("abc");
        std::string expected = kind == HashKind::Sha256 ? kSha256[1].hex : kMd5[2].hex;
        EXPECT_EQ(hasher.FinishHex(), expected);
    }
}

TEST(Hex, EncodesLowerCaseTwoDigitsPerByte) {
    // The length of 4 is given because the literal starts with a zero byte and would otherwise
    // convert to an empty string. The small values 0x00 and 0x0f show that leading zeros are kept.
    EXPECT_EQ(Hex::Encode(std::string("\x00\x0f\xa0\xff", 4)), "000fa0ff");
    EXPECT_EQ(Hex::Encode(""), "");
}

// Key and data are std::string since several entries hold repeated or counted raw bytes, not text.
struct HmacVector {
    std::string key;
    std::string data;
    const char* hex;
};

std::string Repeat(unsigned char byte, size_t n) { return std::string(n, static_cast<char>(byte)); }

// Both ends are included: 0x01 to 0x19 gives 25 bytes. The counter is wider than unsigned char, so
// the loop would also end for an upper bound of 0xff, where a byte-sized counter would wrap to
// zero.
std::string Counting(unsigned char from, unsigned char to) {
    std::string s;
    for (unsigned c = from; c <= to; ++c) s += static_cast<char>(c);
    return s;
}

// RFC 4231 test cases 1-4, 6 and 7 (case 5 is checked truncated below).
const HmacVector kHmac[] = {
    {Repeat(0x0b, 20), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
    {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
    {Repeat(0xaa, 20), Repeat(0xdd, 50), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
    {Counting(0x01, 0x19), Repeat(0xcd, 50), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
    {Repeat(0xaa, 131), "Test Using Larger Than Block-Size Key - Hash Key First",
     "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    {Repeat(0xaa, 131),
     "This is a test using a larger than block-size key and a larger than block-size data. The key needs "
     "to be hashed before being used by the HMAC algorithm.",
     "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
};

// The keys cover both HMAC paths: short ones are padded to the 64-byte block, while the 131-byte
// ones exceed it and are hashed first.
TEST(Hmac, Sha256MatchesRfc4231) {
    for (const auto& v : kHmac) {
        EXPECT_EQ(Hmac::Sha256Hex(v.key, v.data), v.hex) << v.data.substr(0, 20);
        EXPECT_EQ(Hex::Encode(Hmac::Sha256(v.key, v.data)), v.hex);
    }
    // Two hex digits stand for one byte, so 32 characters are the first 16 bytes of the tag.
    std::string truncated = Hmac::Sha256Hex(Repeat(0x0c, 20), "Test With Truncation").substr(0, 32);
    EXPECT_EQ(truncated, "a3b6167473100ee06e0c796c2955552b");
}

// A zero-length key must go through the computation like any other length instead of being refused
// or giving an empty result.
TEST(Hmac, EmptyKeyIsAValidKey) {
    // Known value for HMAC-SHA256 with an empty key over an empty message.
    EXPECT_EQ(Hmac::Sha256Hex("", ""), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

// Tags are 32 bytes. The altered last byte proves that the comparison reaches the end, and the
// 31-byte prefix matches in content so that only its length can tell it apart. Two empty strings
// count as equal. Results are checked here, not timing.
TEST(Hmac, ConstantTimeEqualsComparesContentAndLength) {
    std::string tag = Hmac::Sha256("key", "message");
    std::string lastByteOff = tag;
    lastByteOff.back() ^= 1;
    EXPECT_TRUE(Hmac::ConstantTimeEquals(tag, Hmac::Sha256("key", "message")));
    EXPECT_FALSE(Hmac::ConstantTimeEquals(tag, lastByteOff));
    EXPECT_FALSE(Hmac::ConstantTimeEquals(tag, tag.substr(0, 31)));
    EXPECT_FALSE(Hmac::ConstantTimeEquals(tag, Hmac::Sha256("key", "massage")));
    EXPECT_TRUE(Hmac::ConstantTimeEquals("", ""));
}

} // namespace
