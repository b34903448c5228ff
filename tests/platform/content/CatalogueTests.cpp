/*
 * Builds small catalogues as JSON text and checks what the parser answers and refuses, then checks
 * packing of assets into a bundle. Two helpers create entries that are valid by default, so a test
 * case spoils just the field it is about. Refused catalogues must also report a problem that names
 * the cause.
 */
#include "platform/content/Bundle.h"
#include "platform/content/Catalogue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace platform::content;

namespace {

// Has the 64 characters the hash check asks for, so entries pass it unless a case replaces the
// value. Parentheses matter: braces would make a two-character string.
const std::string kHash(64, 'a');

// Entries that share a bundle must agree on its size, which the common default of 10 ensures; the
// size-conflict case passes 10 and 11 on purpose.
nlohmann::json Entry(const std::string& address, const std::string& bundle, std::vector<std::string> deps = {},
                     std::vector<std::string> labels = {}, int64_t size = 10) {
    return {{"address", address}, {"bundle", bundle}, {"size", size}, {"hash", kHash}, {"dependencies", deps}, {"labels", labels}};
}

std::string Text(nlohmann::json assets) { return nlohmann::json{{"appVersion", "1.0"}, {"assets", assets}}.dump(); }

} // namespace

// Expected bundles follow a depth-first walk. For "preload", a gives one.bundle and its dependency
// base.bundle; the way back to a adds nothing, and b adds two.bundle. Starting at b instead gives
// two, base, one. An entry with a path has no bundle, so icon contributes none, and an unknown key
// gives an empty list.
TEST(Catalogue, LabelsAndDependenciesGiveEachBundleOnce) {
    auto c = Catalogue::Parse(Text({Entry("a", "one.bundle", {"shared"}, {"preload"}), Entry("b", "two.bundle", {"shared"}, {"preload"}),
                                    Entry("shared", "base.bundle", {"a"}),  // a cycle back to a must end
                                    {{"address", "icon"}, {"path", "sprites/icon.svg"}, {"labels", {"preload"}}}}),
                              nullptr);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->AddressesFor("preload"), (std::vector<std::string>{"a", "b", "icon"}));
    std::vector<std::string> names;
    for (const auto& b : c->BundlesFor("preload")) names.push_back(b.name);
    EXPECT_EQ(names, (std::vector<std::string>{"one.bundle", "base.bundle", "two.bundle"}));
    names.clear();
    for (const auto& b : c->BundlesFor("b")) names.push_back(b.name);
    EXPECT_EQ(names, (std::vector<std::string>{"two.bundle", "base.bundle", "one.bundle"}));
    EXPECT_TRUE(c->BundlesFor("icon").empty());
    EXPECT_TRUE(c->BundlesFor("nothing").empty());
}

// Expected texts are fragments, searched in all reported problems joined together, so a case still
// passes if its entry draws further messages or their order changes.
TEST(Catalogue, RefusesBrokenOrUnsafeCatalogues) {
    struct Case {
        const char* what;
        nlohmann::json assets;
        const char* problem;
    };
    auto bothKinds = Entry("x", "x.bundle");
    bothKinds["path"] = "x.json";
    auto badHash = Entry("x", "x.bundle");
    badHash["hash"] = "ABC";
    const Case cases[] = {
        {"bundle name leaving the cache", {Entry("x", "../x.bundle")}, "bundle: must be a plain file name"},
        {"path leaving the content folder", {{{"address", "x"}, {"path", "../../etc/passwd"}}}, "path: must be a relative path"},
        {"absolute path", {{{"address", "x"}, {"path", "/etc/passwd"}}}, "path: must be a relative path"},
        {"hash not SHA-256", {badHash}, "hash: must be 64"},
        {"both bundle and path", {bothKinds}, "exactly one of bundle and path"},
        {"address twice", {Entry("x", "a.bundle"), Entry("x", "b.bundle")}, "listed twice"},
        {"unknown dependency", {Entry("x", "a.bundle", {"ghost"})}, "unknown address 'ghost'"},
        {"one bundle, two sizes", {Entry("x", "a.bundle", {}, {}, 10), Entry("y", "a.bundle", {}, {}, 11)}, "different sizes"},
    };
    for (const auto& c : cases) {
        // A fresh list per case keeps an earlier case's message from satisfying this one.
        std::vector<std::string> problems;
        EXPECT_FALSE(Catalogue::Parse(Text(c.assets), &problems)) << c.what;
        ASSERT_FALSE(problems.empty()) << c.what;
        std::string all;
        for (const auto& p : problems) all += p + "\n";
        EXPECT_NE(all.find(c.problem), std::string::npos) << c.what << ": " << all;
    }
    // Text that isn't JSON must take the same route as bad entries: a false result plus a reported
    // problem.
    std::vector<std::string> problems;
    EXPECT_FALSE(Catalogue::Parse("{not json", &problems));
    EXPECT_FALSE(problems.empty());
}

// The image asset holds a zero byte, and its explicit length of 6 keeps the bytes after it.
// Flipping bits in the middle of the packed form must make unpacking fail, not return altered
// assets.
TEST(Bundle, RoundTripsBytesAndRefusesOtherFiles) {
    Bundle::Assets in{{"cfg/Story", R"({"a":1})"}, {"img", std::string("\x89PNG\0\x01", 6)}};
    auto out = Bundle::Unpack(Bundle::Pack(in));
    ASSERT_TRUE(out) << out.error();
    EXPECT_EQ(*out, in);
    EXPECT_FALSE(Bundle::Unpack("plain text"));
    std::string damaged = Bundle::Pack(in);
    damaged[damaged.size() / 2] ^= 0x5a;
    EXPECT_FALSE(Bundle::Unpack(damaged));
}
