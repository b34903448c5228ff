/*
 * Keeps each world's enabled drawables in one list and reads the sorting settings they share.
 * Enabling appends to the list, disabling blanks the entry, and Enabled() closes the gaps before
 * handing the list out. A drawable's stored index must match its place there, since removal writes
 * straight to it.
 */
#include "platform/view/Drawable.h"

#include "platform/core/Log.h"
#include "platform/core/WorldContext.h"
#include "platform/render/MaterialInstance.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/view/SortingLayers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace platform::view {

// One world's enabled drawables. Removal leaves a hole that the next read
// closes up, so enabling and disabling stay O(1) with thousands of sprites
// and the rest keep their order (ties in sorting draw in it).
struct Drawable::EnabledSet {
    // A null entry is a drawable that was unlisted since the last compaction.
    std::vector<Drawable*> list;
    bool holes = false;
};

Drawable::~Drawable() { Unlist(); }

bool Drawable::setSortingLayerName(std::string_view name) {
    const auto value = SortingLayers::ValueOf(name);
    if (!value) {
        Log::Warning("[View] {}: unknown sorting layer \"{}\"", node().path(), name);
        return false;
    }
    sortingLayer_ = *value;
    return true;
}

std::string_view Drawable::sortingLayerName() const { return SortingLayers::NameOf(sortingLayer_); }

void Drawable::ReadSorting(scene::ComponentSettings& settings) {
    // A bad value is reported and leaves the layer as it was; the order below is still read, with
    // 0 when left out.
    if (const nlohmann::json* raw = settings.GetRaw("sortingLayer")) {
        if (raw->is_number_integer()) {
            setSortingLayer(raw->get<int32_t>());
        } else if (raw->is_string()) {
            if (const auto value = SortingLayers::ValueOf(raw->get<std::string>())) setSortingLayer(*value);
            else settings.AddProblem("sortingLayer", "unknown sorting layer \"" + raw->get<std::string>() + "\"");
        } else {
            settings.AddProblem("sortingLayer", "expected a layer name or an integer");
        }
    }
    setSortingOrder(settings.GetInt("sortingOrder", 0));
}

std::shared_ptr<render::MaterialInstance> Drawable::ReadMaterial(scene::ComponentSettings& settings) {
    return ui::Graphic::ReadMaterial(settings);
}

std::span<Drawable* const> Drawable::Enabled(WorldContext& world) {
    EnabledSet* found = world.Find<EnabledSet>();
    if (!found) return {};
    EnabledSet& set = *found;
    if (set.holes) {
        size_t kept = 0;
        // Slides live entries down in place, which is sound because kept never passes the entry
        // being read. [A, null, C] becomes [A, C], and C's index goes from 2 to 1.
        for (Drawable* d : set.list) {
            if (!d) continue;
            d->listIndex_ = kept;
            set.list[kept++] = d;
        }
        set.list.resize(kept);
        set.holes = false;
    }
    // Disabling a drawable while this span is in use nulls its entry, and enabling one may
    // reallocate the storage under it.
    return set.list;
}

void Drawable::OnEnable() {
    if (set_) return;
    set_ = &node().world().Get<EnabledSet>();
    listIndex_ = set_->list.size();
    set_->list.push_back(this);
}

void Drawable::OnDisable() { Unlist(); }

void Drawable::Unlist() {
    if (!set_) return;
    set_->list[listIndex_] = nullptr;
    set_->holes = true;
    set_ = nullptr;
}

// All four corners are needed because a rotation can make any of them the extreme one. A 2 by 1
// box at the origin, turned 90 degrees counterclockwise, spans (-1, 0) to (0, 2).
Rect Drawable::BoundsThrough(const Affine2D& m, const Rect& local) {
    const Vector2 corners[4] = {m.TransformPoint(local.min()), m.TransformPoint({local.x + local.width, local.y}),
                                m.TransformPoint(local.max()), m.TransformPoint({local.x, local.y + local.height})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::MinMax(lo, hi);
}

} // namespace platform::view
