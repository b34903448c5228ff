/*
 * Checks the envelope that carries a save to the cloud, in both directions. Build turns a key map
 * into JSON, compresses it, encodes it as base64 and puts it in the `z` member of a compact JSON
 * object; Parse undoes these layers and reports a failure as a SaveBlobException whose message
 * tells which step failed. The helpers make envelopes by hand, so a test can break one layer and
 * leave the others intact. The last tests cover the revision counter and the size limit.
 */
#include "cloud/save/SaveBlob.h"
#include "cloud/save/SaveBlobException.h"
#include "core/time/ServerTime.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Gzip.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

using Orchardy::Scripts::Cloud::SaveBlob;
using Orchardy::Scripts::Cloud::SaveBlobException;

namespace {

// Gives "<parsed>" when nothing is thrown, so an envelope accepted by mistake shows up as a wrong
// message. Other exception types pass through and fail the test.
std::string MessageOf(const std::optional<std::string>& envelope) {
    try {
        SaveBlob::Parse(envelope);
    } catch (const SaveBlobException& error) {
        return error.what();
    }
    return "<parsed>";
}

// Gzip first, then base64, as Build does. The payload is not checked, so broken JSON can sit
// inside intact outer layers.
std::string Z(std::string_view payload) {
    return platform::codec::Base64::Encode(platform::codec::Gzip::Compress(payload).value());
}

std::string Envelope(const std::string& z, int rev = 1, int format = 1, int64_t at = 5) {
    return nlohmann::ordered_json{{"rev", rev}, {"format", format}, {"build", "b"}, {"upid", "p"},
                                  {"aid", "a"}, {"at", at},         {"z", z}}
        .dump();
}

} // namespace

TEST(SaveBlob, RoundTripKeepsMapAndFieldsAndWritesSevenMembersInOrderCompactly) {
    const SaveBlob::KeyMap keys{{"TowerService", R"({"rooms":[1,2]})"}, {"LoginService/_days", "3"}, {"Ünïcode", "é"}};
    const std::string text = SaveBlob::Build(&keys, 7, 1, "1.2.3", "player-1", "aid-1", 1700000000);

    // ordered_json keeps members in the order of the text; plain nlohmann::json would sort them
    // and hide a wrong order.
    const auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> names;
    for (const auto& item : json.items()) names.push_back(item.key());
    EXPECT_EQ(names, (std::vector<std::string>{"rev", "format", "build", "upid", "aid", "at", "z"}));
    EXPECT_EQ(text, json.dump()) << "compact form";

    const SaveBlob blob = SaveBlob::Parse(text);
    EXPECT_EQ(blob.keys, keys);
    EXPECT_EQ(blob.rev, 7);
    EXPECT_EQ(blob.format, 1);
    EXPECT_EQ(blob.build, "1.2.3");
    EXPECT_EQ(blob.upid, "player-1");
    EXPECT_EQ(blob.aid, "aid-1");
    EXPECT_EQ(blob.at, 1700000000);
    const std::string payload = platform::codec::Gzip::Decompress(platform::codec::Base64::Decode(blob.z).value()).value();
    EXPECT_EQ(payload, nlohmann::json(keys).dump());
}

TEST(SaveBlob, AtBelowOneStampsNowAndAbsentTextsBecomeEmpty) {
    // `at` counts whole seconds: the clock's 1,650,000,000,123 ms become 1,650,000,000.
    platform::ManualClock clock(platform::UtcTime(std::chrono::milliseconds(1'650'000'000'123)));
    Orchardy::Scripts::Core::ServerTime::SetClocks(&clock, &clock);
    const SaveBlob::KeyMap keys;
    for (int64_t at : {int64_t{0}, int64_t{-5}})
        EXPECT_EQ(SaveBlob::Parse(SaveBlob::Build(&keys, 0, 1, std::nullopt, std::nullopt, std::nullopt, at)).at,
                  1'650'000'000);
    // ServerTime was given pointers to the local `clock`, so it has to let go of them before the
    // test returns.
    Orchardy::Scripts::Core::ServerTime::ResetForTests();

    // 1 is the lowest time taken as given. Absent texts are written as "", so no null appears.
    const std::string text = SaveBlob::Build(&keys, 0, 1, std::nullopt, std::nullopt, std::nullopt, 1);
    EXPECT_EQ(text.find("null"), std::string::npos);
    const SaveBlob blob = SaveBlob::Parse(text);
    EXPECT_EQ(blob.at, 1);
    EXPECT_EQ(blob.build, "");
    EXPECT_EQ(blob.upid, "");
    EXPECT_EQ(blob.aid, "");
    EXPECT_TRUE(blob.keys.empty()) << "an empty map is a valid map";
}

TEST(SaveBlob, BuildRefusesAbsentMapAndSaveVersionKey) {
    const SaveBlob::KeyMap withVersion{{"SaveVersion", "1"}};
    EXPECT_THROW(
        {
            try {
                SaveBlob::Build(nullptr, 1, 1, "", "", "", 1);
            } catch (const SaveBlobException& e) {
                EXPECT_STREQ(e.what(), "no keys");
                // Rethrown so that EXPECT_THROW sees the exception too.
                throw;
            }
        },
        SaveBlobException);
    try {
        SaveBlob::Build(&withVersion, 1, 1, "", "", "", 1);
        FAIL() << "built";
    } catch (const SaveBlobException& e) {
        EXPECT_STREQ(e.what(), "SaveVersion must travel as format, not as a key");
    }
}

TEST(SaveBlob, ParseFailuresCarryTheirMessages) {
    const std::string good = Z(R"({"a":"1"})");
    // The members are valid and just the length is over: the `build` text alone fills the limit,
    // so the size check is what refuses it.
    const std::string oversized = R"({"rev":1,"format":1,"at":1,"build":")" +
                                  std::string(SaveBlob::MAX_CLOUD_ITEM_BYTES, 'b') + R"(","z":")" + good + R"("})";
    struct Case {
        std::optional<std::string> text;
        // Just the start is compared, since some messages end in the JSON library's own words.
        std::string messageStart;
    };
    // Numbers are checked before narrowing: 4294967297 is 2^32 + 1 and would wrap to the valid
    // format 1, and 4294967301 to revision 5. A missing format reads as 0 and is out of range.
    // Nesting stops beyond 256 levels: the bare brackets fail at byte 257, while in the payload
    // the object is level one and takes five bytes first, so bracket 256, at byte 261, is level
    // 257.
    const std::vector<Case> cases{
        {std::nullopt, "empty envelope"},
        {"", "empty envelope"},
        {" \n\t ", "empty envelope"},
        {"{not json", "envelope is not json: "},
        {"[1,2]", "envelope is not json: "},
        {R"({"rev":"x","format":1,"z":"a"})", "envelope is not json: "},
        {"null", "envelope has no payload"},
        {R"({"rev":1,"format":1,"at":1})", "envelope has no payload"},
        {R"({"rev":1,"format":1,"at":1,"z":""})", "envelope has no payload"},
        {Envelope(good, 1, 0, 1), "envelope fields out of range: rev=1 format=0 at=1"},
        {R"({"rev":1,"at":1,"z":")" + good + R"("})", "envelope fields out of range: rev=1 format=0 at=1"},
        {Envelope(good, -1, 1, 1), "envelope fields out of range: rev=-1 format=1 at=1"},
        {Envelope(good, 1, 1, -1), "envelope fields out of range: rev=1 format=1 at=-1"},
        {Envelope("not base64!"), "payload does not decode: "},
        {Envelope(platform::codec::Base64::Encode("plain bytes, no gzip")), "payload does not decode: "},
        {Envelope(Z("[1,2]")), "payload does not decode: "},
        {Envelope(Z(R"([["a","b"]])")), "payload does not decode: "},
        {Envelope(Z(R"({"a":1})")), "payload does not decode: "},
        {Envelope(Z("{\"a\":\"\xff\"}")), "payload does not decode: "},
        {Envelope(Z("null")), "payload is not a key map"},
        {Envelope(Z(R"({"a":"1","SaveVersion":"1"})")), "SaveVersion inside the key map"},
        {R"({"rev":2147483648,"format":1,"at":1,"z":")" + good + R"("})",
         "envelope is not json: rev: 2147483648 is no whole number in range"},
        {R"({"rev":4294967301,"format":1,"at":1,"z":")" + good + R"("})",
         "envelope is not json: rev: 4294967301 is no whole number in range"},
        {R"({"rev":-2147483649,"format":1,"at":1,"z":")" + good + R"("})",
         "envelope is not json: rev: -2147483649 is no whole number in range"},
        {R"({"rev":1.5,"format":1,"at":1,"z":")" + good + R"("})", "envelope is not json: rev: 1.5 is no whole number"},
        {R"({"rev":1,"format":1,"at":1e300,"z":")" + good + R"("})", "envelope is not json: at: 1e+300 is no whole number"},
        {R"({"rev":1,"format":4294967297,"at":1,"z":")" + good + R"("})", "envelope is not json: format: 4294967297 is no"},
        {std::string(100000, '['),
         "envelope is not json: [json.exception.parse_error.101] parse error at byte 257: syntax error: nesting deeper than"},
        {Envelope(Z("{\"a\":" + std::string(100000, '[') + "}")),
         "payload does not decode: [json.exception.parse_error.101] parse error at byte 261: syntax error: nesting deeper"},
        {oversized, "envelope of " + std::to_string(oversized.size()) + " bytes is over the cloud's item limit of 4194304 bytes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf(c.text).substr(0, c.messageStart.size()), c.messageStart) << c.text.value_or("<absent>").substr(0, 80);
}

TEST(SaveBlob, ParseKeepsInnerCauseAndAcceptsZeroRevAndAtAndExtraMembers) {
    try {
        SaveBlob::Parse("{broken");
        FAIL();
    } catch (const SaveBlobException& e) {
        EXPECT_NE(e.inner(), nullptr);
    }
    // Made by hand, because Build would replace an `at` of 0 with the current time.
    auto json = nlohmann::ordered_json::parse(Envelope(Z(R"({"k":"v"})"), 0, 1, 0));
    // An unknown member is ignored, so an envelope with added fields still reads.
    json["later"] = {{"nested", true}};
    const SaveBlob blob = SaveBlob::Parse(json.dump());
    EXPECT_EQ(blob.rev, 0);
    EXPECT_EQ(blob.at, 0);
    EXPECT_EQ(blob.keys.at("k"), "v");
}

TEST(SaveBlob, DecodesALargeMapAndStopsAHostilePayloadAtTheLimit) {
    SaveBlob::KeyMap big;
    const std::string value(1000, 'x');
    for (int i = 0; i < 10'000; ++i) big["Key/" + std::to_string(i)] = value; // about 10 MB of map text
    // One repeated letter compresses far below the item limit, so this map passes the size check
    // and must then decompress in full.
    const SaveBlob parsed = SaveBlob::Parse(SaveBlob::Build(&big, 1, 1, "", "", "", 1));
    EXPECT_EQ(parsed.keys, big);

    // A bomb: 65 MiB of one value, a few dozen KiB compressed.
    const std::string bomb = "{\"a\":\"" + std::string(65u * 1024u * 1024u, 'a') + "\"}";
    // The envelope is small enough for the item limit; the refusal comes from decompressing, whose
    // limit lies between the 10 MB above and this 65 MiB.
    EXPECT_EQ(MessageOf(Envelope(Z(bomb))).rfind("payload does not decode: ", 0), 0u);
}

TEST(SaveBlob, TheNextRevisionStaysAtTheLargestInsteadOfWrapping) {
    EXPECT_EQ(SaveBlob::NextRev(0), 1);
    EXPECT_EQ(SaveBlob::NextRev(41), 42);
    EXPECT_EQ(SaveBlob::NextRev(std::numeric_limits<int32_t>::max() - 1), std::numeric_limits<int32_t>::max());
    // Adding 1 here would overflow a signed 32-bit number, and Parse refuses a negative revision.
    EXPECT_EQ(SaveBlob::NextRev(std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::max());
}

TEST(SaveBlob, AnEnvelopeFitsTheCloudItemAsTheServerMeasuresIt) {
    // With a limit of 4194304, kLimit - 2 letters and two quotes fit exactly, and one more letter
    // does not. Of escaped quotes, kLimit / 2 - 1 take 4194302 bytes plus two, again exact; one
    // more makes 4194306.
    constexpr size_t kLimit = SaveBlob::MAX_CLOUD_ITEM_BYTES;
    struct Case {
        std::string envelope;
        bool fits;
    };
    // The server counts the value's JSON: two quotes, and two bytes for an escaped one.
    const Case cases[] = {
        {std::string(kLimit - 2, 'a'), true},
        {std::string(kLimit - 1, 'a'), false},
        {std::string(kLimit / 2 - 1, '"'), true},
        {std::string(kLimit / 2, '"'), false},
        {std::string(2 * kLimit, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveBlob::FitsCloudItem(c.envelope), c.fits) << c.envelope.size();
}
