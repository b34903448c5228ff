// A window that dims the screen dims the top panel's counters with it; the
// counters it shows of its own belong to it: inside its panel, or in an
// auto-showing bar that is out of sight except while rewards land in it. A
// counter anywhere else is a strip over the dimmed top panel, two sets of
// counters one over the other.
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const nlohmann::json& Items(const nlohmann::json& node, const char* key) {
    static const nlohmann::json kNone = nlohmann::json::array();
    if (!node.is_object()) return kNone;
    const auto found = node.find(key);
    return found != node.end() && found->is_array() ? *found : kNone;
}

std::string NameOf(const nlohmann::json& node) {
    const auto found = node.is_object() ? node.find("name") : node.end();
    return node.is_object() && found != node.end() && found->is_string() ? found->get<std::string>() : "?";
}

bool Has(const nlohmann::json& node, const std::string& type) {
    for (const auto& component : Items(node, "components"))
        if (component.is_object() && component.value("type", "") == type) return true;
    return false;
}

struct Counter {
    std::string path;
    bool owned;  // in the window's panel or in an auto-showing bar
};

// Every coin, gem and energy counter below `node`.
void Counters(const nlohmann::json& node, const std::string& path, bool owned, std::vector<Counter>& out) {
    static const std::set<std::string> kCounters{"CurrencyCoinView", "CurrencyGemView", "CurrencyEnergyView"};
    owned = owned || Has(node, "AutoShowCurrencyBarView");
    for (const std::string& type : kCounters)
        if (Has(node, type)) out.push_back({path, owned});
    for (const auto& child : Items(node, "children"))
        Counters(child, path + "/" + NameOf(child), owned, out);
}

TEST(WindowCounterTemplates, EveryWindowsOwnCountersLieInItsPanelOrInAnAutoShowingBar) {
    int windows = 0, withCounters = 0;
    for (const auto& entry : fs::recursive_directory_iterator(testsupport::SourceDir() / "assets")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
        if (root.is_discarded() || !root.is_object()) continue;
        // A window that dims the screen: a dim beside its content.
        const nlohmann::json* content = nullptr;
        bool dimmed = false;
        for (const auto& child : Items(root, "children")) {
            if (NameOf(child) == "Content") content = &child;
            if (NameOf(child) == "Dim") dimmed = true;
        }
        if (!content || !dimmed) continue;
        ++windows;
        std::vector<Counter> counters;
        for (const auto& part : Items(*content, "children")) {
            const std::string name = NameOf(part);
            // The panel's own counters are the window's.
            Counters(part, NameOf(root) + "/Content/" + name, name == "Panel", counters);
        }
        if (!counters.empty()) ++withCounters;
        for (const Counter& counter : counters)
            EXPECT_TRUE(counter.owned) << entry.path().lexically_relative(testsupport::SourceDir()).string() << ": "
                                       << counter.path << " is a counter outside the panel and no auto-showing bar holds it";
    }
    EXPECT_GT(windows, 20) << "the window templates were read";
    EXPECT_GT(withCounters, 5) << "windows with counters of their own were checked";
}

} // namespace
