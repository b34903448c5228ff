#pragma once
// A window's own counters (coins, gems, energy) belong to its panel: a strip
// drawn outside it lies over the top panel the window dims, one set of
// counters over another.
#include "ui/hud/BaseCurrencyView.h"

#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace appscreens {

struct WorldBox {
    float left, bottom, right, top;
    bool Overlaps(const WorldBox& o) const {
        return left < o.right - 0.5f && right > o.left + 0.5f && bottom < o.top - 0.5f && top > o.bottom + 0.5f;
    }
    bool Inside(const WorldBox& o) const {
        return left >= o.left - 0.5f && right <= o.right + 0.5f && bottom >= o.bottom - 0.5f && top <= o.top + 0.5f;
    }
};

inline WorldBox WorldBoxOf(const platform::scene::Node& node) {
    platform::Vector3 c[4];
    node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Every shown counter of `window` inside the panel at `panelPath`, over none of
// the panel's other pictures and texts; returns how many counters it checked.
inline int ExpectCountersInsideThePanel(platform::scene::Node& window, const std::string& panelPath = "Content/Panel") {
    platform::scene::Node* panel = window.Find(panelPath);
    EXPECT_NE(panel, nullptr) << window.name() << " has no " << panelPath;
    if (!panel) return 0;
    const WorldBox panelBox = WorldBoxOf(*panel);
    int counters = 0;
    for (auto* counter : window.GetComponentsInChildren<Orchardy::Scripts::UI::BaseCurrencyView>()) {
        platform::scene::Node& node = counter->node();
        ++counters;
        const WorldBox box = WorldBoxOf(node);
        EXPECT_TRUE(box.Inside(panelBox)) << node.path() << " lies outside the window's panel";
        // The panel's other parts: any picture or text not of this counter's own strip.
        platform::scene::Node* strip = &node;
        while (strip->parent() && strip->parent() != panel) strip = strip->parent();
        for (auto* graphic : panel->GetComponentsInChildren<platform::ui::Graphic>()) {
            platform::scene::Node& part = graphic->node();
            if (&part == panel || !part.GetComponent<platform::ui::RectTransform>()) continue;
            bool own = false;
            for (platform::scene::Node* up = &part; up && up != panel; up = up->parent()) own = own || up == strip;
            if (own) continue;
            EXPECT_FALSE(box.Overlaps(WorldBoxOf(part))) << node.path() << " lies over " << part.path();
        }
    }
    return counters;
}

} // namespace appscreens
