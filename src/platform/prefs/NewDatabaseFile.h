#pragma once
#include <filesystem>

namespace platform::prefs {

// A database file made by this open (absent or empty before it). Its first
// pages (the journal mode, the tables) hold nothing of the player's yet, so
// they are written without a sync each: a crash there leaves a file the
// integrity check refuses, or one without tables, and either is made anew.
// Once made, the file and its folder are synced once, so the first commit
// the game makes in it is as durable as every later one.
class NewDatabaseFile {
public:
    // Whether opening `file` will make it; call before the open.
    static bool IsNew(const std::filesystem::path& file);
    // Syncs the made file and its folder; false when either could not be synced.
    static bool Sync(const std::filesystem::path& file);
};

} // namespace platform::prefs
