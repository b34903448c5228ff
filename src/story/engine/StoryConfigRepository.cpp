/*
 * Turns the text of a story asset into a map from chapter id to that chapter's list of step
 * objects. OnLoaded parses the outer JSON, ParseStoryChapters walks the chapters, and ParseChapter
 * and ParseStep build the steps, with the registry choosing each step's class. Failures travel up
 * as std::runtime_error and gain the file, chapter and step index on the way. A null chapter or an
 * unknown step type is logged instead and does not stop the load.
 */
#include "story/engine/StoryConfigRepository.h"

#include "platform/core/Log.h"
#include "story/engine/StepData.h"
#include "story/engine/StepFields.h"
#include "story/engine/UnknownStepData.h"
#include "core/reporting/DebugExtension.h"
#include "platform/json/LimitedParse.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::Story {

using StepControllers::Data::StepData;
using StepControllers::Data::UnknownStepData;

StoryConfigRepository::StoryConfigRepository(std::unique_ptr<Data::IFileProvider> provider, StepTypeRegistry registry)
    : FileRepository(std::move(provider)), _registry(std::move(registry)) {}

void StoryConfigRepository::OnLoaded(const std::string& fileData) {
    nlohmann::json config;
    try {
        config = platform::json::ParseJsonOrThrow(fileData);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(fmt::format("StoryConfig '{}': {}", file(), e.what()));
    }
    const StepFields fields(config);
    const nlohmann::json* chapters = fields.Find("storyChaptersJsons");
    // A missing key and a wrong type end the same way. An empty array passes and leaves the
    // repository with no chapters.
    if (chapters == nullptr || !chapters->is_array())
        throw std::runtime_error(fmt::format("StoryConfig '{}': 'storyChaptersJsons' is not an array", file()));
    ParseStoryChapters(*chapters);
}

void StoryConfigRepository::ParseStoryChapters(const nlohmann::json& chapters) {
    // Parsed aside so a chapter that fails leaves the earlier chapters untouched.
    std::map<std::string, StoryChapterData> parsed;
    for (const nlohmann::json& asset : chapters) {
        if (asset.is_null()) {
            platform::Log::Error("Story chapter JSON is null");
            continue;
        }
        const StepFields fields(asset);
        const nlohmann::json* name = fields.Find("name");
        // The name is checked before the text, so a nameless chapter throws even when its text is
        // null and would otherwise be skipped.
        if (name == nullptr || !name->is_string() || name->get_ref<const std::string&>().empty())
            throw std::runtime_error(fmt::format("StoryConfig '{}': a chapter has no name", file()));
        const nlohmann::json* text = fields.Find("text");
        const std::string& chapterId = name->get_ref<const std::string&>();
        if (text == nullptr || text->is_null()) {
            platform::Log::Error("Story chapter JSON is null");
            continue;
        }
        // A repeated name keeps the later chapter: two entries named "a" leave one, holding the
        // second entry's steps. Both are still parsed, so an error in the first one fails the
        // load.
        parsed.insert_or_assign(chapterId, ParseChapter(chapterId, *text));
    }
    _storyChapters = std::move(parsed);
}

StoryChapterData StoryConfigRepository::ParseChapter(const std::string& chapterId, const nlohmann::json& text) const {
    if (!text.is_array())
        throw std::runtime_error(fmt::format("StoryConfig '{}': chapter '{}' is not a JSON array", file(), chapterId));
    StoryChapterData chapter{chapterId, {}};
    chapter.steps.reserve(text.size());
    // Each element takes one slot, unknown kinds included, so a step's index equals its position:
    // element 3 becomes steps[3].
    for (size_t i = 0; i < text.size(); ++i) {
        try {
            chapter.steps.push_back(ParseStep(chapterId, static_cast<int>(i), text[i]));
        } catch (const std::exception& e) {
            throw std::runtime_error(
                fmt::format("StoryConfig '{}': chapter '{}' step {}: {}", file(), chapterId, i, e.what()));
        }
    }
    return chapter;
}

std::shared_ptr<const StepData> StoryConfigRepository::ParseStep(const std::string& chapterId, int index,
                                                                 const nlohmann::json& element) const {
    if (!element.is_object()) throw std::runtime_error("a step is not a JSON object");
    // "type" and "replayDependencyStepIndex" are the parser's own keys, matched exactly.
    std::string stepType;
    if (auto type = element.find("type"); type != element.end()) {
        if (!type->is_string()) throw std::runtime_error("'type' is not a string");
        stepType = type->get<std::string>();
    }
    std::unique_ptr<StepData> step = TryActivateStepType(stepType);
    // An element without "type" reaches the registry as an empty name. A null result is replaced
    // here, so the code below can rely on having a step.
    if (!step) {
        platform::Log::Error("Unknown step type: {}", stepType);
        Core::DebugExtension::ReportErrorAsException(fmt::format(
            "[StoryConfigRepository] Chapter '{}' step {}: unknown step type '{}'; the step completes at once",
            chapterId, index, stepType));
        step = std::make_unique<UnknownStepData>(stepType);
    }
    // The step reads its own fields first, so the index, id and replay target assigned below win
    // over anything it set. Element 3 of chapter "a" gets the id "a_3".
    step->ReadFields(StepFields(element));
    step->index = index;
    step->id = fmt::format("{}_{}", chapterId, index);
    // -1 remains when the element names no replay step.
    step->replayDependencyStepIndex = -1;
    if (auto replay = element.find("replayDependencyStepIndex"); replay != element.end()) {
        // The value is copied into an object with this single key, so StepFields does the
        // conversion but cannot pick up a differently spelled key from the element.
        const nlohmann::json exact{{"replayDependencyStepIndex", *replay}};
        StepFields(exact).Read("replayDependencyStepIndex", step->replayDependencyStepIndex);
    }
    return step;
}

std::unique_ptr<StepData> StoryConfigRepository::TryActivateStepType(const std::string& stepType) const {
    std::unique_ptr<StepData> step = _registry.Create(stepType);
    if (!step) platform::Log::Error("Couldn't find type: {}", stepType);
    return step;
}

} // namespace Orchardy::Scripts::Story
