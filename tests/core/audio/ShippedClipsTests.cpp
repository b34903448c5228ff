/*
 * Gathers the clip names that the game's sources and data tables mention, then loads each from the
 * shipped audio folder and checks its length. Names come from three places: constants and
 * name-building functions in AudioPaths, string literals found by scanning the source tree, and
 * text values in JSON files. A set merges them, so a name found in several places is loaded once.
 * Known names are asserted before the loading starts, to show that the scans worked.
 */
#include "core/audio/AudioPaths.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipInfo.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Orchardy::Scripts::Core::Audio::AudioPaths;

// A file that cannot be opened gives an empty text, with no error raised.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every clip name the code plays: the AudioPaths constants, the names built
// from their prefixes, and any "...Clip" literal elsewhere in the sources.
std::set<std::string> ClipNamesInCode() {
    std::set<std::string> names;
    const fs::path src = testsupport::SourceDir() / "src";
    // The custom delimiter re is needed because the pattern contains a closing parenthesis
    // followed by a quote, which would end a plain raw string early. The pattern expects the
    // declaration's exact spacing.
    const std::regex constant(R"re(constexpr const char\* \w+ = "([^"]+)")re");
    const std::string paths = ReadText(src / "core" / "audio" / "AudioPaths.h");
    for (std::sregex_iterator it(paths.begin(), paths.end(), constant), end; it != end; ++it) {
        const std::string name = (*it)[1];
        if (!name.ends_with("_")) names.insert(name);  // a prefix: its names come below
    }
    // Runs past level 8 to include the levels that share the last clip; the set drops the repeats.
    for (int level = 1; level <= 12; ++level) names.insert(AudioPaths::MergeGroup::GetMergeClipPath(level));
    for (int level = 1; level <= 8; ++level) names.insert(AudioPaths::MergeGroup::MergeLowClipBase + std::to_string(level));
    // Random variants are gathered by drawing 64 times from each function. The fixed seed makes
    // each run draw the same names.
    platform::Random random{11};
    for (int draw = 0; draw < 64; ++draw) {
        names.insert(AudioPaths::MergeGroup::GetRemoveLeavesClip(random));
        names.insert(AudioPaths::TowerGroup::GetRoomUpdateClip(random));
    }
    // Accepts a capital, then letters ending in Clip, then an optional number. MergeClip_5
    // matches, but the bare prefix MergeClip_ does not, since digits must follow the underscore.
    const std::regex literal(R"re("([A-Z][A-Za-z]*Clip(?:_[0-9]+)?)")re");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        const std::string text = ReadText(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

// Sound members of the tables and configuration assets: every text value of
// a key that names a sound ("soundFx", "audioPath", ...).
void CollectTableClips(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            std::string key = it.key();
            // Lower case lets soundFx and AudioPath match alike. The cast to unsigned char matters
            // because tolower is undefined for negative char values.
            for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const bool namesASound = key.find("sound") != std::string::npos || key.find("audio") != std::string::npos ||
                                     key.find("clip") != std::string::npos;
            // Text under a sound key is taken as a clip name. Objects and arrays under such a key
            // are searched in turn, while an empty text falls through to the recursion, which
            // ignores plain values.
            if (namesASound && it->is_string() && !it->get<std::string>().empty()) names.insert(it->get<std::string>());
            else CollectTableClips(*it, names);
        }
    } else if (node.is_array()) {
        for (const auto& item : node) CollectTableClips(item, names);
    }
}

std::set<std::string> ClipNamesInTables() {
    std::set<std::string> names;
    // Both folders have to exist, because the directory iterator throws on a missing root.
    for (const fs::path& root : {testsupport::SourceDir() / "assets", testsupport::SourceDir() / "Orchardy"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            // With exceptions turned off, malformed JSON comes back as a discarded value, and that
            // file is skipped.
            const auto document = nlohmann::json::parse(ReadText(entry.path()), nullptr, false);
            if (!document.is_discarded()) CollectTableClips(document, names);
        }
    }
    return names;
}

// What the player hears must exist: each clip the game can play resolves in
// assets/audio, as the game's audio system looks it up, and is a sound with a length.
TEST(ShippedClips, EveryClipTheCodeOrATableNamesShipsAsAPlayableSound) {
    std::set<std::string> names = ClipNamesInCode();
    // If a scan found nothing, the loop below would pass without testing anything, so names from
    // the different sources must be present first. The _2 names also show that the random draws
    // reached a second variant.
    ASSERT_TRUE(names.count("MainThemeClip")) << "the walk found the music";
    ASSERT_TRUE(names.count("RoomUpdateClip_2") && names.count("RemoveLeavesClip_2") && names.count("MergeClip_8"));
    const std::set<std::string> tables = ClipNamesInTables();
    ASSERT_TRUE(tables.count("Sounds/pack_1_open")) << "the walk found the sticker packs' sounds";
    names.insert(tables.begin(), tables.end());

    platform::FrameLoop loop;
    platform::audio::SilentAudioBackend backend(loop);
    platform::audio::AudioSystem audio(backend, loop,
                                       platform::audio::AudioSystem::FolderResolver(testsupport::SourceDir() / "assets" / "audio"));
    for (const std::string& name : names) {
        const auto clip = audio.LoadClip(name);
        // ASSERT rather than EXPECT, since the next line dereferences the clip. The run therefore
        // stops at the first name without a sound.
        ASSERT_NE(clip, nullptr) << name << " has no sound in assets/audio (tools/sounds/make_sounds.py writes them)";
        EXPECT_GT(clip->info().lengthSeconds, 0.02) << name;
    }
    EXPECT_GT(audio.LoadClip("MainThemeClip")->info().lengthSeconds, 4.0) << "the music is a tune, not a blip";
}

} // namespace
