/*
 * Keeps controller entries sorted by rank and finds the one for a record by testing them in that
 * order. A record that is exactly a StepData skips the list and gets an entry held apart from it.
 */
#include "story/controllers/StepControllerRegistry.h"

#include "story/controllers/StepController.h"
#include "story/controllers/UnknownStepController.h"
#include "story/engine/StepData.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace Orchardy::Scripts::Story::StepControllers {

namespace {
// Far behind every kind of the game: nothing derives from the placeholder.
constexpr int UNKNOWN_STEP_RANK = 10000;
} // namespace

void StepControllerRegistry::Add(Entry entry) {
    // One search gives both the only spot where an equal rank can sit and the place that keeps the
    // order: with ranks 10 and 30 present, 20 goes in before 30.
    const auto at = std::lower_bound(_entries.begin(), _entries.end(), entry.rank,
                                     [](const Entry& e, int rank) { return e.rank < rank; });
    if (at != _entries.end() && at->rank == entry.rank)
        throw std::logic_error("step controller rank " + std::to_string(entry.rank) + " is taken by " + at->dataName +
                               ", cannot add " + entry.dataName);
    _entries.insert(at, std::move(entry));
}

// The result points into this registry, and a later Add may move the entries, so don't keep it
// across one.
const StepControllerRegistry::Entry* StepControllerRegistry::Find(const Data::StepData& stepData) const {
    // typeid asks for the exact type; a dynamic_cast to StepData would succeed for every derived
    // record too.
    if (typeid(stepData) == typeid(Data::StepData)) return &_baseStep;
    for (const Entry& entry : _entries)
        if (entry.matches(stepData)) return &entry;
    return nullptr;
}

StepControllerRegistry StepControllerRegistry::WithKnownKinds() {
    StepControllerRegistry registry;
    registry._baseStep = {0, Data::StepData::FULL_NAME,
                          [](const Data::StepData& data) { return typeid(data) == typeid(Data::StepData); },
                          [](di::Resolver& r) -> std::shared_ptr<IStepController> {
                              return Make<StepController<Data::StepData>>(r);
                          }};
    registry.Register<Data::UnknownStepData, UnknownStepController>(UNKNOWN_STEP_RANK);
    return registry;
}

} // namespace Orchardy::Scripts::Story::StepControllers
