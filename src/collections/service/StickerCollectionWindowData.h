#pragma once
#include "collections/model/StickerStates.h"

#include "core/windows/WindowData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Orchardy::Scripts::Collections {

// The album: every set of the collection.
struct StickerCollectionMainWindowData : Core::WindowData {};

// An opened pack shown card by card; the balance is the one before the pack,
// so its duplicates' stars can fly into the counter.
struct GrantStickerRewardWindowData : Core::WindowData {
    std::string packId;
    StickerStateList stickers;
    int32_t duplicatedStarsBefore = 0;
};

// A set that has just been completed, celebrated before its rewards.
struct StickerSetCompleteWindowData : Core::WindowData {
    std::shared_ptr<StickerSetStateData> setState;
};

// One set's page, where received stickers are placed.
struct StickerSetWindowData : Core::WindowData {
    std::shared_ptr<StickerSetStateData> setState;
};

// The how-to pages, opened from the album or by the collection's intro.
struct StickersHowToWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::Collections
