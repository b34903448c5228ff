/*
 * Gives each sorting group a distinct id and the layer and order its settings name, and counts
 * enabled groups across the whole process. SceneRenderer::SubmitWorld asks AnyEnabled() once per
 * pass and looks for parent groups only when the count is above zero.
 */
#include "platform/view/SortingGroup.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/view/SortingLayers.h"

#include <atomic>
#include <string>

namespace platform::view {
namespace {

std::atomic<uint32_t> nextId{1};
std::atomic<int> enabledCount{0};

} // namespace

SortingGroup::SortingGroup() : id_(nextId.fetch_add(1)) {}

SortingGroup::SortingGroup(scene::ComponentSettings& settings) : SortingGroup() {
    const std::string layer = settings.GetString("sortingLayer", std::string(SortingLayers::kDefault));
    // An unknown name is recorded as a problem and the layer stays 0.
    if (const auto value = SortingLayers::ValueOf(layer))
        sortingLayer_ = *value;
    else
        settings.AddProblem("sortingLayer", "unknown sorting layer \"" + layer + "\"");
    sortingOrder_ = settings.GetInt("sortingOrder", 0);
}

bool SortingGroup::AnyEnabled() { return enabledCount.load() > 0; }

void SortingGroup::OnEnable() { enabledCount.fetch_add(1); }
void SortingGroup::OnDisable() { enabledCount.fetch_sub(1); }

} // namespace platform::view
