/*
 * Converts bytes to Base64 text and back, in the standard and the URL alphabet. The public methods
 * only choose an alphabet or table and a padding rule; one shared encoder and one shared decoder
 * do the work. The decode tables are built at compile time from the same alphabet strings the
 * encoder uses, so both directions agree.
 */
#include "platform/codec/Base64.h"

#include <array>
#include <cstdint>

namespace platform::codec {
namespace {

constexpr std::string_view kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrl = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::int8_t kInvalid = -1;

using DecodeTable = std::array<std::int8_t, 256>;

// Inverts an alphabet: entry c holds the 6-bit value of character c, 0 to 63, and kInvalid
// elsewhere, '=' included. With 256 entries an unsigned byte is always in range.
constexpr DecodeTable MakeTable(std::string_view alphabet) {
    DecodeTable table{};
    table.fill(kInvalid);
    for (size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr DecodeTable kStandardTable = MakeTable(kStandard);
constexpr DecodeTable kUrlTable = MakeTable(kUrl);

enum class Padding { Required, Optional };

std::string EncodeWith(std::string_view bytes, std::string_view alphabet, bool pad) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    auto byte = [&](size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += alphabet[n >> 6 & 63];
        out += alphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest == 0) return out;
    // One or two bytes remain, and the missing ones count as zero. The single byte 0x4D gives the
    // values 19 and 16, so "TQ", then "==" when padded.
    std::uint32_t n = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
    out += alphabet[n >> 18 & 63];
    out += alphabet[n >> 12 & 63];
    if (rest == 2) out += alphabet[n >> 6 & 63];
    if (pad) out.append(rest == 1 ? "==" : "=");
    return out;
}

Result<std::string> DecodeWith(std::string_view text, const DecodeTable& table, Padding padding) {
    using R = Result<std::string>;
    size_t pads = 0;
    while (pads < text.size() && text[text.size() - 1 - pads] == '=') ++pads;
    if (pads > 2) return R::Fail("invalid Base64 padding");
    // Optional padding may be left out, but once a '=' appears the full length rule applies: "TQ"
    // and "TQ==" pass, "TQ=" fails.
    bool lengthMustAlign = padding == Padding::Required || pads > 0;
    if (lengthMustAlign && text.size() % 4 != 0)
        return R::Fail("Base64 length " + std::to_string(text.size()) + " is not a multiple of 4");
    std::string_view body = text.substr(0, text.size() - pads);
    // One character past a group of four carries 6 bits, too few for a byte.
    if (body.size() % 4 == 1) return R::Fail("truncated Base64 text");

    std::string out;
    out.reserve(body.size() / 4 * 3 + 2);
    std::uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < body.size(); ++i) {
        std::int8_t v = table[static_cast<unsigned char>(body[i])];
        if (v == kInvalid) return R::Fail("invalid Base64 character at position " + std::to_string(i));
        // Fewer than 8 bits wait between characters, so 24 are ample. For "TQ" acc becomes 19,
        // then 19 * 64 + 16 = 1232; with 12 bits held, 1232 >> 4 gives 77 (0x4D), and the 4 bits
        // left over are zero. "TR" would leave 1 and be refused.
        acc = (acc << 6 | static_cast<std::uint32_t>(v)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>(acc >> bits & 0xFF);
        }
    }
    // Leftover bits must be zero, or two different texts would decode alike.
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return R::Fail("invalid Base64 ending");
    return R::Ok(std::move(out));
}

} // namespace

std::string Base64::Encode(std::string_view bytes) { return EncodeWith(bytes, kStandard, true); }

Result<std::string> Base64::Decode(std::string_view text) {
    return DecodeWith(text, kStandardTable, Padding::Required);
}

std::string Base64::EncodeUrl(std::string_view bytes) { return EncodeWith(bytes, kUrl, false); }

Result<std::string> Base64::DecodeUrl(std::string_view text) {
    return DecodeWith(text, kUrlTable, Padding::Optional);
}

} // namespace platform::codec
