#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One include that reaches a folder of src/ its file may not reach.
struct Reach {
    std::string file; // relative to src/
    int line = 0;
    std::string include;

    bool operator==(const Reach&) const = default;
    friend void PrintTo(const Reach& r, std::ostream* os) { *os << r.file << ":" << r.line << " \"" << r.include << "\""; }
};

std::string Describe(const std::vector<Reach>& reaches) {
    std::ostringstream out;
    for (const auto& r : reaches) out << "  " << r.file << ":" << r.line << " includes \"" << r.include << "\"\n";
    return out.str();
}

// The path below src/ that `include`, written in `file`, names: a path that
// leads from the including file's own folder to a file wins (so "../ui/x.h"
// reads as ui/x.h), else the path is read from src/ as the build's include
// root reads it. Empty when it names no folder of src/ (the standard library, fmt).
fs::path NamedPath(const fs::path& src, const fs::path& file, const std::string& include,
                   const std::set<std::string>& folders) {
    const fs::path beside = (file.parent_path() / include).lexically_normal();
    if (include.find('/') != std::string::npos && fs::exists(beside)) {
        const fs::path relative = beside.lexically_relative(src);
        if (!relative.empty() && *relative.begin() != "..") return relative;
        return {};
    }
    const fs::path rooted = fs::path(include).lexically_normal();
    if (rooted.begin() == rooted.end()) return {};
    if (std::distance(rooted.begin(), rooted.end()) < 2 || !folders.count(rooted.begin()->string())) return {};
    return rooted;
}

// Whether `path` is `folder` or lies under it, comparing whole folder names
// (so "ui/layoutOld" is not under "ui/layout").
bool IsUnder(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (p == path.end() || *p != *f) return false;
    return true;
}

// Every include in the sources under src/<folder>, but those under the folders
// of `skipped` (below src/), that names a path of src/, with that path, in file
// and line order.
std::vector<std::pair<Reach, fs::path>> IncludesIn(const fs::path& src, const std::string& folder,
                                                   const std::vector<std::string>& skipped = {}) {
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(src))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());

    static const std::regex includeLine(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    static const std::set<std::string> sourceKinds = {".h", ".hpp", ".cpp", ".cc", ".inl", ".ipp"};
    std::vector<std::pair<Reach, fs::path>> found;
    for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
        if (!entry.is_regular_file() || !sourceKinds.count(entry.path().extension().string())) continue;
        const fs::path relative = entry.path().lexically_relative(src);
        if (std::any_of(skipped.begin(), skipped.end(), [&](const std::string& s) { return IsUnder(relative, s); }))
            continue;
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch m;
            if (!std::regex_search(text, m, includeLine)) continue;
            fs::path named = NamedPath(src, entry.path(), m[1].str(), folders);
            if (named.empty()) continue;
            found.push_back({{relative.generic_string(), line, m[1].str()}, std::move(named)});
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.file, a.first.line) < std::tie(b.first.file, b.first.line);
    });
    return found;
}

// Every include in the sources under src/<folder> that names a folder of src/
// outside `allowed`, in file and line order.
std::vector<Reach> ReachesOutOf(const fs::path& src, const std::string& folder, const std::set<std::string>& allowed) {
    std::vector<Reach> found;
    for (const auto& [reach, named] : IncludesIn(src, folder))
        if (!allowed.count(named.begin()->string())) found.push_back(reach);
    return found;
}

// Every include in the sources under src/<folder>, but those under `skipped`,
// that names a path under one of the folders of `above`.
std::vector<Reach> ReachesInto(const fs::path& src, const std::string& folder, const std::vector<std::string>& skipped,
                               const std::vector<std::string>& above) {
    std::vector<Reach> found;
    for (const auto& [reach, named] : IncludesIn(src, folder, skipped))
        if (std::any_of(above.begin(), above.end(), [&](const std::string& a) { return IsUnder(named, a); }))
            found.push_back(reach);
    return found;
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The foundation is src/core over src/platform: every other folder of src/
// (each feature, the game's composition root in src/game, the app) sits above
// it, so an include from core into any of them turns the arrows around.
TEST(IncludeLayering, CoreIncludesNothingAboveTheFoundation) {
    const fs::path src = testsupport::SourceDir() / "src";
    ASSERT_TRUE(fs::is_directory(src / "core")) << src;
    const auto reaches = ReachesOutOf(src, "core", {"core", "platform"});
    EXPECT_TRUE(reaches.empty()) << "src/core reaches above the foundation:\n" << Describe(reaches);
}

// The composition root in src/game sits above every feature: a feature binds
// its own services against the install context in core, so no folder of src/
// but the app, which starts the game, includes anything of it.
TEST(IncludeLayering, OnlyTheAppIncludesTheCompositionRoot) {
    const fs::path src = testsupport::SourceDir() / "src";
    ASSERT_TRUE(fs::is_directory(src / "game")) << src;
    std::set<std::string> belowTheRoot;
    for (const auto& entry : fs::directory_iterator(src))
        if (entry.is_directory()) belowTheRoot.insert(entry.path().filename().string());
    belowTheRoot.erase("game");
    belowTheRoot.erase("app");
    ASSERT_TRUE(belowTheRoot.count("promotions") && belowTheRoot.count("events")) << src;
    for (const std::string& folder : belowTheRoot) {
        const auto reaches = ReachesOutOf(src, folder, belowTheRoot);
        EXPECT_TRUE(reaches.empty()) << "src/" << folder << " includes the composition root:\n" << Describe(reaches);
    }
}

TEST(IncludeLayering, PlatformIncludesNoGameHeader) {
    const fs::path src = testsupport::SourceDir() / "src";
    const auto reaches = ReachesOutOf(src, "platform", {"platform"});
    EXPECT_TRUE(reaches.empty()) << "src/platform includes game headers:\n" << Describe(reaches);
}

// The check itself, on a small tree: each way of writing an include that
// reaches up is named with its file and line, and what stays inside, what
// names no folder of src/ and what is only a comment are left alone.
TEST(IncludeLayering, NamesEachIncludeThatReachesUpAndNothingElse) {
    testsupport::TempDir dir;
    const fs::path src = dir / "src";
    Write(src / "platform/core/Log.h", "");
    Write(src / "ui/windows/Window.h", "");
    Write(src / "game/install/Root.h", "");
    Write(src / "core/save/Save.h", "");
    Write(src / "core/save/Save.cpp",
          "#include \"core/save/Save.h\"\n"
          "#include \"platform/core/Log.h\"\n"
          "#include \"ui/windows/Window.h\"\n"
          "  #  include <game/install/Root.h>\n"
          "#include <string>\n"
          "#include <fmt/format.h>\n"
          "// #include \"ui/windows/Window.h\"\n"
          "#include \"Save.h\"\n"
          "#include \"../../ui/windows/Window.h\"\n"
          "#include \"../save/Save.h\"\n");
    Write(src / "core/time/Clock.inl", "#include \"app/Main.h\"\n");
    Write(src / "core/time/notes.txt", "#include \"ui/windows/Window.h\"\n");

    const std::vector<Reach> expected = {
        {"core/save/Save.cpp", 3, "ui/windows/Window.h"},
        {"core/save/Save.cpp", 4, "game/install/Root.h"},
        {"core/save/Save.cpp", 9, "../../ui/windows/Window.h"},
    };
    // "app" is no folder of this tree, so the .inl's include names nothing here.
    EXPECT_EQ(ReachesOutOf(src, "core", {"core", "platform"}), expected)
        << Describe(ReachesOutOf(src, "core", {"core", "platform"}));

    Write(src / "app/Main.h", "");
    const auto withApp = ReachesOutOf(src, "core", {"core", "platform"});
    ASSERT_EQ(withApp.size(), 4u) << Describe(withApp);
    EXPECT_EQ(withApp.back(), (Reach{"core/time/Clock.inl", 1, "app/Main.h"}));
}

// Types that moved down out of a library above their includer, one row per
// folder they left clean: the folder (below src/), its subfolders that belong to
// a library above it, and the folders it must not include again.
struct KeptBelow {
    std::string folder;
    std::vector<std::string> skipped;
    std::vector<std::string> above;
};

TEST(IncludeLayering, FoldersWhoseTypesMovedDownIncludeNothingAboveThemAgain) {
    const fs::path src = testsupport::SourceDir() / "src";
    const std::vector<KeptBelow> rows = {
        // The weekly goals' day state sits with the analytic messages that report it.
        {"analytics/messages", {}, {"quests"}},
        // The grid placement both boards' configurations hold is core's.
        {"merge_field", {}, {"ui"}},
        {"mini_merge/config", {}, {"ui"}},
        {"mini_merge/model", {}, {"ui"}},
        // The storage's faces and the ingredient match state sit with the field.
        {"merge_field/boosters", {}, {"orders"}},
        {"merge_field/model", {}, {"orders"}},
        // The hint faces and their scheduler sit below the hints' views.
        {"orders/hints", {"orders/hints/views"}, {"orders/hints/views"}},
        {"orders/storage", {}, {"orders/hints/views"}},
        {"merge_screen/views", {}, {"orders/hints/views"}},
        {"merge_screen/animation", {}, {"orders/hints/views"}},
        {"merge_screen/field", {}, {"orders/hints/views"}},
        // The services sit below their views.
        {"quests/daily", {"quests/daily/views"}, {"quests/daily/views"}},
        {"quests/login_rewards", {"quests/login_rewards/views"}, {"quests/login_rewards/views"}},
        // The orders' presentation tracker and removal presenters sit below the panel.
        {"orders",
         {"orders/analytics", "orders/hints", "orders/info", "orders/panel", "orders/panels", "orders/storage",
          "orders/windows"},
         {"orders/panel"}},
        // The tower view's face for the scene sits beside the view, below the screen.
        {"tower/view", {}, {"tower/screen"}},
        // The board window's data and the new item's sit with the event layer, below the views.
        {"events/mini_merge/traveler/offers", {}, {"events/mini_merge/views"}},
        {"events/mini_merge/traveler/presenters", {}, {"events/mini_merge/views"}},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(fs::is_directory(src / row.folder)) << row.folder;
        for (const auto& s : row.skipped) ASSERT_TRUE(fs::is_directory(src / s)) << s;
        const auto reaches = ReachesInto(src, row.folder, row.skipped, row.above);
        EXPECT_TRUE(reaches.empty()) << "src/" << row.folder << " includes what sits above it again:\n"
                                     << Describe(reaches);
    }
}

// The check for one folder, on a small tree: an include under a folder above is
// named however it is written, what lies in a skipped subfolder is not read, and
// a folder whose name only starts like one above is left alone.
TEST(IncludeLayering, NamesIncludesIntoTheFoldersAboveOutsideTheSkippedOnes) {
    testsupport::TempDir dir;
    const fs::path src = dir / "src";
    Write(src / "orders/hints/views/HintView.h", "");
    Write(src / "orders/hints/viewsOld/Old.h", "");
    Write(src / "orders/hints/IHint.h", "");
    Write(src / "orders/hints/HintService.cpp",
          "#include \"orders/hints/IHint.h\"\n"
          "#include \"orders/hints/views/HintView.h\"\n"
          "#include \"views/HintView.h\"\n"
          "#include \"orders/hints/viewsOld/Old.h\"\n"
          "#include <vector>\n");
    Write(src / "orders/hints/views/HintView.cpp", "#include \"orders/hints/views/HintView.h\"\n");

    const std::vector<Reach> expected = {
        {"orders/hints/HintService.cpp", 2, "orders/hints/views/HintView.h"},
        {"orders/hints/HintService.cpp", 3, "views/HintView.h"},
    };
    const auto found = ReachesInto(src, "orders/hints", {"orders/hints/views"}, {"orders/hints/views"});
    EXPECT_EQ(found, expected) << Describe(found);

    // Unskipped, the views' own include of their header counts as well.
    const auto all = ReachesInto(src, "orders/hints", {}, {"orders/hints/views"});
    ASSERT_EQ(all.size(), 3u) << Describe(all);
    EXPECT_EQ(all.back(), (Reach{"orders/hints/views/HintView.cpp", 1, "orders/hints/views/HintView.h"}));
}

} // namespace
