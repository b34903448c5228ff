/*
 * Pins down the header list's rules, case-insensitive lookup over fields that keep their order and
 * spelling, and the trimming of URLs for the log.
 */
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpRequest.h"

#include <gtest/gtest.h>

using platform::net::HttpHeaders;

TEST(HttpHeaders, LookupIgnoresCaseAndKeepsOrderAndSpelling) {
    HttpHeaders h;
    h.Add("Content-Type", "application/json");
    h.Add("authorization", "Bearer t");
    h.Add("X-Multi", "1");
    h.Add("x-multi", "2");
    ASSERT_NE(h.Find("CONTENT-TYPE"), nullptr);
    EXPECT_EQ(*h.Find("content-type"), "application/json");
    EXPECT_EQ(h.Get("Authorization"), "Bearer t");
    EXPECT_EQ(h.Get("X-MULTI"), "1") << "the first field of a name answers";
    EXPECT_EQ(h.Get("Missing", "none"), "none");
    EXPECT_FALSE(h.Has("Content-Typ"));
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h.fields()[1].first, "authorization");
}

TEST(HttpHeaders, SetReplacesAllOfANameAtTheFirstPlace) {
    HttpHeaders h{{"A", "1"}, {"b", "2"}, {"B", "3"}, {"C", "4"}};
    // b and B count as one name: a single field at index 1 replaces both and keeps the stored
    // spelling b, so four fields become three. D matches nothing and is appended; removing a then
    // brings the count back to three.
    h.Set("B", "new");
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h.fields()[1], (HttpHeaders::Field{"b", "new"}));
    EXPECT_EQ(h.fields()[2].first, "C");
    h.Set("D", "5");
    EXPECT_EQ(h.fields().back(), (HttpHeaders::Field{"D", "5"}));
    h.Remove("a");
    EXPECT_FALSE(h.Has("A"));
    EXPECT_EQ(h.size(), 3u);
}

TEST(HttpUrlForLog, DropsQueryFragmentAndUserInfo) {
    struct Case {
        const char* url;
        const char* logged;
    };
    // The URL is cut at the first ? or #, whichever comes earlier, and text before an @ goes only
    // when it precedes the path.
    const Case cases[] = {
        {"https://h.example/v1/x?token=abc", "https://h.example/v1/x"},
        {"https://h.example/p#frag?x", "https://h.example/p"},
        {"https://user:pw@h.example:8443/p?q", "https://h.example:8443/p"},
        {"https://user:pw@h.example", "https://h.example"},
        // An '@' in the path is not user info.
        {"http://h.example/a@b", "http://h.example/a@b"},
        {"no-scheme/path?x=1", "no-scheme/path"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::net::UrlForLog(c.url), c.logged) << c.url;
}
