/*
 * Pins the exact text of saved fields, records and dates, so that a change of format shows as a
 * failed comparison. Saves go through a SaveService and are read back as raw strings from the
 * store; the date reading test goes the other way, planting text and loading it with a second
 * service. The field writer is held against a simple reference built on ordered JSON. Tests that
 * depend on local time set the TZ variable of the whole process and put it back when their scope
 * ends.
 */
#include "TestPersistents.h"

#include "core/save/SaveService.h"
#include "core/time/ServerTime.h"
#include "platform/core/FrameLoop.h"
#include "platform/json/JsonText.h"
#include "platform/prefs/SqlitePreferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace Orchardy::Scripts::Core;
using platform::prefs::SqlitePreferences;

namespace {

// Runs the body with the device in another time zone.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // The value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // tzset makes the C library reread TZ; without it, functions such as localtime_r may keep
        // the old zone.
        tzset();
    }
    ~ScopedTimeZone() {
        // With no earlier TZ, old_ is empty and the variable is removed instead of being set to an
        // empty string.
        if (old_.empty()) unsetenv("TZ");
        else setenv("TZ", old_.c_str(), 1);
        tzset();
    }

private:
    std::string old_;
};

class SaveRecordFormatTest : public ::testing::Test {
protected:
    SaveRecordFormatTest() {
        savetest::RegisterAll(registry);
        store = std::shared_ptr<SqlitePreferences>(SqlitePreferences::OpenInMemory());
        service = std::make_unique<SaveService>(
            Resolver("BootstrapInstaller", [this] { return std::vector<std::shared_ptr<IPersistent>>{wallet, bag}; }),
            store, loop, registry);
    }

    platform::FrameLoop loop;
    PersistentRegistry registry;
    std::shared_ptr<SqlitePreferences> store;
    std::shared_ptr<savetest::WalletService> wallet = std::make_shared<savetest::WalletService>();
    std::shared_ptr<savetest::BagService> bag = std::make_shared<savetest::BagService>();
    // Declared last, so it is destroyed before the loop and the registry it was built with.
    std::unique_ptr<SaveService> service;
};

TEST_F(SaveRecordFormatTest, FieldsAreJsonWithTypeNamesOnObjectsOnlyAndRecordsHaveNone) {
    service->Initialize();
    wallet->_lastGrant = *DateTime::FromParts(2024, 3, 5, 7, 8, 9);
    // A tick is 100 nanoseconds, so 1234567 of them become the fraction .1234567.
    wallet->_lastGrant.ticks += 1234567;
    wallet->_cooldownTicks = 42;
    wallet->_history = {1, 2};
    wallet->_streak = std::make_shared<savetest::Streak>(savetest::Streak{3, "oak"});
    bag->items = {"acorn"};
    service->SaveAll(ESaveLoadReason::None);

    EXPECT_EQ(store->GetString("WalletService/_lastGrant"), "\"2024-03-05T07:08:09.1234567Z\"");
    EXPECT_EQ(store->GetString("WalletService/_cooldownTicks"), "42");
    EXPECT_EQ(store->GetString("WalletService/_history"), "[1,2]");
    // The members come out sorted, badge before days, although Streak holds days first. The bag
    // below is an object too, but as a whole record it gets no $type.
    EXPECT_EQ(store->GetString("WalletService/_streak"),
              R"({"$type":")" + PersistentTypeName<savetest::Streak>::Get() + R"(","badge":"oak","days":3})");
    EXPECT_EQ(store->GetString("BagService"), R"({"items":["acorn"]})");
    EXPECT_EQ(store->TypeOf("SaveVersion"), platform::prefs::ValueType::Int);
}

TEST(FieldTextTest, ObjectsGetTheTypeNameFirstThenTheirMembersAsAnOrderedCopyWrites) {
    // What a field's text always was: the name, then every member in the object's order.
    const auto reference = [](const nlohmann::json& value, const std::string& typeName) {
        if (!value.is_object()) return platform::json::DumpJson(value);
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        out["$type"] = typeName;
        // Assigning to a key that exists changes its value but not its place. With
        // {"$type":"Old","days":3} and the name Streak the text is therefore
        // {"$type":"Old","days":3}: the stored member replaces the name.
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = nlohmann::ordered_json(it.value());
        return platform::json::DumpJson(out);
    };
    const std::pair<const char*, std::string> cases[] = {
        {R"({})", "Streak"},
        {R"({"days":3})", "Streak"},
        {R"({"z":[1,{"b":2,"a":1}],"a":{"y":null,"x":1.5},"m":"t\"e\nx\u0001t"})", "Savetest.Streak"},
        {R"({"!first":1,"#":2," ":3,"zz":4})", "Streak"}, // keys that sort before "$type"
        {R"({"$type":"Old","days":3})", "Streak"},        // a member of that name keeps the first place
        {R"({"$a":1,"$type":"Old","$z":2})", "Streak"},
        {R"({"days":3})", "Name \"quoted\" \u00e9"},
        {R"([1,2,{"b":1}])", "Streak"},
        {R"("text")", "Streak"},
        {R"(42)", "Streak"},
    };
    for (const auto& [text, typeName] : cases) {
        SCOPED_TRACE(text);
        const nlohmann::json value = nlohmann::json::parse(text);
        EXPECT_EQ(detail::WriteFieldText(value, typeName), reference(value, typeName));
    }
    // Text that is not well-formed UTF-8, in a member and in the name, is written as the library writes it.
    const nlohmann::json odd = {{"k\xff", "v\xfe"}};
    EXPECT_EQ(detail::WriteFieldText(odd, "N\xc3"), reference(odd, "N\xc3"));
}

TEST_F(SaveRecordFormatTest, DatesReadBackAreUtcAndTheZeroDateStaysZero) {
    ScopedTimeZone tz("UTC-03:00"); // POSIX sign: three hours east of UTC
    // 07:08:09 in a zone three hours ahead is 04:08:09 UTC, so each of the first three texts below
    // has to give this value.
    const auto expected = DateTime::FromParts(2024, 3, 5, 4, 8, 9);
    struct Case {
        const char* stored;
        DateTime want;
    };
    const Case cases[] = {
        {"\"2024-03-05T04:08:09Z\"", *expected},
        {"\"2024-03-05T07:08:09+03:00\"", *expected},
        {"\"2024-03-05T07:08:09\"", *expected}, // no zone: device-local time
        {"\"0001-01-01T00:00:00\"", DateTime{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        auto fresh = std::make_shared<savetest::WalletService>();
        store->SetString("WalletService/_lastGrant", c.stored);
        SaveService reader(Resolver("R", [&] { return std::vector<std::shared_ptr<IPersistent>>{fresh}; }), store, loop,
                           registry);
        reader.Initialize();
        EXPECT_EQ(fresh->_lastGrant.ticks, c.want.ticks);
        // The zero date is exempt from conversion: three hours earlier would fall before tick 0.
        // It keeps the kind Unspecified, while the others become Utc.
        EXPECT_EQ(fresh->_lastGrant.kind, c.want.ticks == 0 ? DateTimeKind::Unspecified : DateTimeKind::Utc);
    }
}

TEST(DateTimeTest, Iso8601TextIsZeroPaddedWithSevenFractionDigits) {
    struct Case {
        DateTime at;
        const char* text;
    };
    // The first two values differ only in kind, and the Utc one gets the Z. Five ticks give
    // .0000005 and year 987 gives 0987, so each part keeps its width.
    const Case cases[] = {
        {DateTime{}, "0001-01-01T00:00:00.0000000"},
        {DateTime::Utc(0), "0001-01-01T00:00:00.0000000Z"},
        {DateTime::Utc(DateTime::FromParts(2024, 3, 5, 7, 8, 9)->ticks + 1234567), "2024-03-05T07:08:09.1234567Z"},
        {DateTime::Utc(DateTime::FromParts(987, 10, 1, 0, 0, 1)->ticks + 5), "0987-10-01T00:00:01.0000005Z"},
        {DateTime::Utc(DateTime::FromParts(2000, 2, 29, 23, 59, 59)->ticks + 9000000), "2000-02-29T23:59:59.9000000Z"},
        {DateTime::Utc(DateTime::FromParts(9999, 12, 31, 23, 59, 59)->ticks + 9999999), "9999-12-31T23:59:59.9999999Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.at.ToIso8601(), c.text);
}

TEST(DateTimeTest, Iso8601RoundTripsAndRejectsMalformedText) {
    const DateTime samples[] = {
        DateTime::Utc(0),
        *DateTime::FromParts(1970, 1, 1),
        *DateTime::FromParts(2000, 2, 29, 23, 59, 59),
        DateTime::Utc(DateTime::FromParts(9999, 12, 31, 23, 59, 59)->ticks + 9999999),
        DateTime::FromUnixMilliseconds(1'700'000'000'123),
    };
    for (const auto& d : samples) {
        SCOPED_TRACE(d.ToIso8601());
        auto back = DateTime::ParseIso8601(d.ToIso8601());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, d);
    }
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'700'000'000'123).ToUnixMilliseconds(), 1'700'000'000'123);
    // Refused in turn for: empty text, 30 February, a blank in place of the T, a point without
    // digits, eight fraction digits, hour 24, an offset without its colon, and text after the Z.
    for (const char* bad : {"", "2024-02-30T00:00:00Z", "2024-03-05 07:08:09Z", "2024-03-05T07:08:09.Z",
                            "2024-03-05T07:08:09.12345678Z", "2024-03-05T24:00:00Z", "2024-03-05T07:08:09+0300",
                            "2024-03-05T07:08:09Zjunk"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateTime::ParseIso8601(bad));
    }
}

TEST(DateTimeTest, LocalValuesWriteTheirOffsetAndToUtcConvertsThem) {
    ScopedTimeZone tz("UTC-03:00");
    // A Local value's ticks are wall-clock time and the offset comes from the device's zone, so
    // 07:08:09 here is 04:08:09 in UTC.
    const DateTime local{DateTime::FromParts(2024, 3, 5, 7, 8, 9)->ticks, DateTimeKind::Local};
    EXPECT_EQ(local.ToIso8601(), "2024-03-05T07:08:09.0000000+03:00");
    EXPECT_EQ(ServerTime::ToUtc(local), *DateTime::FromParts(2024, 3, 5, 4, 8, 9));
    // The zero date comes back unchanged, Local kind included.
    EXPECT_EQ(ServerTime::ToUtc(DateTime{0, DateTimeKind::Local}), (DateTime{0, DateTimeKind::Local}));
    const DateTime utc = DateTime::Utc(5);
    EXPECT_EQ(ServerTime::ToUtc(utc), utc);
}

} // namespace
