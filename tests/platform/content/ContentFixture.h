/*
 * Builds a throwaway content server on disk and a client world to read it, for tests of the
 * content system. ServerContent gathers packed bundles and catalogue entries in memory; AllFiles
 * turns them into named files, which WriteTo lays out in a folder and an HTTP test can serve as
 * canned answers. ContentWorld owns the directory, the frame loop and the content system, which
 * must exist before Init is called. Operations advance with frames, so Run steps the loop until a
 * handle is done.
 */
#pragma once
#include "platform/codec/Hasher.h"
#include "platform/content/Bundle.h"
#include "platform/content/ContentSystem.h"
#include "platform/content/FolderTransport.h"
#include "platform/core/FrameLoop.h"
#include "platform/json/AtomicFile.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace contenttest {

namespace fs = std::filesystem;
using namespace platform::content;

// Returns void because ASSERT_TRUE does; a failed write ends this helper and marks the test
// failed, but the calling test carries on.
inline void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    ASSERT_TRUE(platform::json::AtomicFile::Write(p, bytes));
}

// A content server laid out as a folder: bundles and a catalogue for one
// app version, with the sizes and hashes worked out from the real files.
struct ServerContent {
    std::string version = "1.2.0";
    nlohmann::json assets = nlohmann::json::array();
    std::map<std::string, std::string> files;

    // Each address gets an entry of its own, carrying the size and hash of the whole bundle: two
    // assets in one 500-byte bundle both say 500. The packed size is returned so that a test can
    // compare it with download progress.
    int64_t AddBundle(const std::string& name, const Bundle::Assets& contents, const std::vector<std::string>& labels,
                      const std::map<std::string, std::vector<std::string>>& deps = {}) {
        std::string bytes = Bundle::Pack(contents);
        files[name] = bytes;
        for (const auto& [address, _] : contents) {
            nlohmann::json e{{"address", address}, {"bundle", name}, {"size", bytes.size()},
                             {"hash", platform::codec::Hasher::Sha256Hex(bytes)}, {"labels", labels}};
            if (auto it = deps.find(address); it != deps.end()) e["dependencies"] = it->second;
            assets.push_back(e);
        }
        return static_cast<int64_t>(bytes.size());
    }
    // An entry with a path in place of a bundle has no size or hash and adds no file to the
    // server.
    void AddBuiltinKey(const std::string& address, const std::string& path) {
        assets.push_back({{"address", address}, {"path", path}});
    }
    std::string CatalogueText() const { return nlohmann::json{{"appVersion", version}, {"assets", assets}}.dump(); }
    // The catalogue text is made once, so the hash is taken over exactly the bytes served. The
    // hash file ends in a newline, which a reader must not count as part of the hash.
    std::map<std::string, std::string> AllFiles() const {
        auto out = files;
        std::string cat = CatalogueText();
        out["catalog_" + version + ".json"] = cat;
        out["catalog_" + version + ".hash"] = platform::codec::Hasher::Sha256Hex(cat) + "\n";
        return out;
    }
    void WriteTo(const fs::path& folder) const {
        for (const auto& [name, bytes] : AllFiles()) WriteFile(folder / name, bytes);
    }
};

struct ContentWorld {
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    fs::path builtin = dir / "assets";
    fs::path server = dir / "server";
    fs::path data = dir / "data";
    // Declared last so that it is destroyed first, while the loop it was built on and the
    // directory still exist.
    std::unique_ptr<ContentSystem> content;

    ContentSettings Settings(int64_t bytesPerSecond = 600) {
        ContentSettings s;
        s.appVersion = "1.2.0";
        s.source = CatalogueSource::Folder;
        s.folder = server.string();
        s.folderBytesPerSecond = bytesPerSecond;
        return s;
    }
    ContentSystem& Make(ContentSettings s) {
        // The old system goes before its successor is built on the same data folder.
        content.reset();
        auto transport = std::make_unique<FolderTransport>(loop, fs::path(s.folder), s.folderBytesPerSecond);
        content = std::make_unique<ContentSystem>(loop, s, builtin, data, std::move(transport));
        return *content;
    }
    // Steps frames until the operation ends, up to a bound.
    template <typename H>
    bool Run(const H& handle, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && !handle.IsDone(); ++i) loop.Step(1);
        return handle.IsDone();
    }
    bool Init() {
        auto h = content->Initialize();
        return Run(h) && h.Succeeded();
    }
};

} // namespace contenttest
