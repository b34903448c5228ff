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

// The top folder of src/ that `include`, written in `file`, names: a path that
// leads from the including file's own folder to a file wins (so "../ui/x.h"
// counts as ui), else the path is read from src/ as the build's include root
// reads it. Empty when it names no folder of src/ (the standard library, fmt).
std::string TopFolderOf(const fs::path& src, const fs::path& file, const std::string& include,
                        const std::set<std::string>& folders) {
    const fs::path beside = (file.parent_path() / include).lexically_normal();
    if (include.find('/') != std::string::npos && fs::exists(beside)) {
        const fs::path relative = beside.lexically_relative(src);
        if (!relative.empty() && *relative.begin() != "..") return relative.begin()->string();
        return {};
    }
    const fs::path rooted = fs::path(include).lexically_normal();
    if (rooted.begin() == rooted.end()) return {};
    const std::string top = rooted.begin()->string();
    if (std::distance(rooted.begin(), rooted.end()) < 2 || !folders.count(top)) return {};
    return top;
}

// Every include in the sources under src/<folder> that names a folder of src/
// outside `allowed`, in file and line order.
std::vector<Reach> ReachesOutOf(const fs::path& src, const std::string& folder, const std::set<std::string>& allowed) {
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(src))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());

    static const std::regex includeLine(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    static const std::set<std::string> sourceKinds = {".h", ".hpp", ".cpp", ".cc", ".inl", ".ipp"};
    std::vector<Reach> found;
    for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
        if (!entry.is_regular_file() || !sourceKinds.count(entry.path().extension().string())) continue;
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch m;
            if (!std::regex_search(text, m, includeLine)) continue;
            const std::string top = TopFolderOf(src, entry.path(), m[1].str(), folders);
            if (top.empty() || allowed.count(top)) continue;
            found.push_back({entry.path().lexically_relative(src).generic_string(), line, m[1].str()});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Reach& a, const Reach& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });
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

} // namespace
