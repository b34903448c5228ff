#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The hand-written registry "miniMergeEvent": which mini-merge events exist
// and which sheet tabs each one imports. Every tab of an owner is shipped as
// the data file "<owner>_<tabKey>".
class MiniMergeEventRegistry {
public:
    static constexpr const char* SHARED_ID = "shared";
    static constexpr const char* TOKENS_EVENT_TYPE = "tokens";

    static std::string FileNameFor(const std::string& ownerId, const std::string& tabKey) { return ownerId + "_" + tabKey; }

    struct SharedBlock {
        std::string spreadsheetId;
        std::map<std::string, std::string> tabs;

        static std::string FileName(const std::string& tabKey) { return FileNameFor(SHARED_ID, tabKey); }
    };

    struct Row {
        std::string id;
        // "tokens" or "traveler"; a blank cell reads as "tokens".
        std::string eventType;
        // Read by the sheet import only.
        std::string spreadsheetId;
        std::map<std::string, std::string> tabs;

        std::string FileName(const std::string& tabKey) const { return FileNameFor(id, tabKey); }
    };

    struct Document {
        SharedBlock shared;
        std::vector<Row> events;
    };

    // The validated rows; empty when the text is malformed or has no events.
    static std::vector<Row> Parse(const std::string& json);
    // Rows without an id and repeats of an id are dropped and logged; the
    // first row of an id wins. None when the text is malformed or null.
    static std::optional<Document> ParseDocument(const std::string& json);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
