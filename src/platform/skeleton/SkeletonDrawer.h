#pragma once
#include "platform/math/Affine2D.h"
#include "platform/math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::render {
class DrawList;
class ISpriteSource;
} // namespace platform::render

namespace platform::skeleton {

class Skeleton;

// Turns a posed skeleton into draw items: one sprite per visible slot, in
// slot order, all with the same sort keys so the list keeps that order.
class SkeletonDrawer {
public:
    struct Options {
        int sortingLayer = 0;
        int order = 0;
        uint8_t layer = 0;
        Color tint = Color::White();
    };

    // `toList` maps skeleton space into the list's space (a node's world
    // matrix for a camera pass, a canvas transform for UI). Attachments whose
    // sprite the atlas lacks are skipped, with one warning per sprite name.
    void Submit(const Skeleton& skeleton, const render::ISpriteSource* atlas, const Affine2D& toList,
                render::DrawList& list, const Options& options);

private:
    std::vector<std::string> warned_;
};

} // namespace platform::skeleton
