#pragma once
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "support/Timing.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace fwbench {

// A sprite as the bare baseline draws it: its texture's region and the rect
// on the surface it goes to.
struct PlacedSprite {
    const platform::render::Sprite* sprite;
    SDL_Rect destination;
};

// SDL_BlitScaled of each sprite's texture region to its rect on `target`,
// cleared first, `frames` times: the least a software frame of these sprites
// can cost, in nanoseconds a frame.
template <class Count>
double BareBlitNanos(SDL_Surface* target, const std::vector<PlacedSprite>& placed, Count frames) {
    for (const PlacedSprite& p : placed) SDL_SetSurfaceBlendMode(p.sprite->texture->Pixels(), SDL_BLENDMODE_BLEND);
    const auto start = std::chrono::steady_clock::now();
    for (Count i = 0; i < frames; ++i) {
        SDL_FillRect(target, nullptr, 0);
        for (const PlacedSprite& p : placed) {
            SDL_Rect source{static_cast<int>(p.sprite->rect.x), static_cast<int>(p.sprite->rect.y),
                            static_cast<int>(p.sprite->rect.width), static_cast<int>(p.sprite->rect.height)};
            SDL_Rect destination = p.destination;
            SDL_BlitScaled(p.sprite->texture->Pixels(), &source, target, &destination);
        }
        benchmark::ClobberMemory();
    }
    const auto end = std::chrono::steady_clock::now();
    return NanosPerIteration(start, end, static_cast<benchmark::IterationCount>(frames));
}

} // namespace fwbench
