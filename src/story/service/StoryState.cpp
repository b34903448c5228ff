/*
 * Reads a step's id and index from its record, giving an empty id and -1 without one.
 */
#include "story/service/StoryState.h"

#include "story/engine/StepData.h"

namespace Orchardy::Scripts::Story {

std::string StoryState::Step::id() const { return data ? data->id : std::string(); }

int StoryState::Step::index() const { return data ? data->index : -1; }

} // namespace Orchardy::Scripts::Story
