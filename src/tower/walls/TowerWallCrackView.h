#pragma once
#include "ui/views/InnerView.h"

#include <cstdint>

namespace platform::view {
class SortingGroup;
class SpriteRenderer;
}

namespace Orchardy::Scripts::Tower {

struct TowerWallCrackViewData {
    int32_t sortingOrder = 0;

    bool operator==(const TowerWallCrackViewData&) const = default;
};

// The crack that spreads over a wall about to open; its shader reveals it by "_AppearEdge".
class TowerWallCrackView : public Core::InnerView<TowerWallCrackViewData> {
public:
    // Found by name in the template when not set: a "SortingGroup" on the
    // root, the sprite renderer of the "Crack" child, the "ClickHint" child.
    platform::view::SortingGroup* _sortingGroup = nullptr;
    platform::view::SpriteRenderer* _crackSr = nullptr;
    platform::scene::Node* _clickHint = nullptr;

    void Setup(const TowerWallCrackViewData& data) override;
    void PlayCrackAppear(float duration);
    void ShowClickHint();

    float appearEdge() const;

protected:
    void Awake() override;

private:
    uint16_t _appearEdgeId;

public:
    TowerWallCrackView();
};

} // namespace Orchardy::Scripts::Tower
