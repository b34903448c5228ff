/*
 * Holds the clip names as compile-time strings, plus functions that pick one clip out of a
 * numbered set. A name given to ISoundService::Play goes first to the haptic lookup and then to
 * the clip cache or loader, so the same text keys the sound, its preload and its vibration. The
 * preload list in SoundService.cpp and the tables in Haptics.cpp spell these names out again as
 * literals. A name changed here therefore has to change there too, and the compiler does not
 * notice a mismatch.
 */
#pragma once
#include <string>

namespace platform {
// A forward declaration is enough, since the functions below take the generator only by reference.
class Random;
}

namespace Orchardy::Scripts::Core::Audio {

// The game's sound clip names by feature. A name is also the clip's file
// name under assets/audio/, which is how the content service finds it.
struct AudioPaths {
    struct MusicGroup {
        static constexpr const char* MainThemeClip = "MainThemeClip";
    };
    // SoundService lists the two click clips, the error clip and the counter clip for preloading
    // when it is constructed. No name in this group has a haptic mapping.
    struct UIGroup {
        static constexpr const char* ClickClip = "ClickClip";
        static constexpr const char* CloseClickClip = "CloseClickClip";
        static constexpr const char* ErrorClip = "ErrorClip";
        static constexpr const char* PageTurnClip = "PageTurnClip";
        static constexpr const char* GenericCounterClip = "GenericCounterClip";
        static constexpr const char* OpenWindowClip = "OpenWindowClip";
        static constexpr const char* CloseWindowClip = "CloseWindowClip";
    };
    struct DayChangedGroup {
        static constexpr const char* MagicBellsClip = "MagicBellsClip";
        static constexpr const char* MagicDustClip = "MagicDustClip";
        static constexpr const char* WhooshClip = "WhooshClip";
        static constexpr const char* WindClip = "WindClip";
    };
    // Each clip here except FlaskExplosionClip has an exact haptic entry, so playing it with
    // haptics is felt as well as heard.
    struct ToolsGroup {
        static constexpr const char* CardClip = "CardClip";
        static constexpr const char* FlaskEatingClip = "FlaskEatingClip";
        static constexpr const char* FlaskExplosionClip = "FlaskExplosionClip";
        static constexpr const char* GlassBreakClip = "GlassBreakClip";
        static constexpr const char* GlassStressClip = "GlassStressClip";
        static constexpr const char* GlassTapClip = "GlassTapClip";
        static constexpr const char* ItemRevealClip = "ItemRevealClip";
        static constexpr const char* MortarClip = "MortarClip";
    };
    struct TowerGroup {
        // HapticAudioMappings tests for this same prefix, so a further numbered variant would get
        // the soft impact without an entry of its own.
        static constexpr const char* RoomUpdateClipBase = "RoomUpdateClip_";
        static constexpr const char* RoomUpdateClip_1 = "RoomUpdateClip_1";
        static constexpr const char* RoomUpdateClip_2 = "RoomUpdateClip_2";
        static constexpr const char* WallOpenClip = "WallOpenClip";
        // Mapped to the Warning preset, the one waveform made of several segments.
        static constexpr const char* WallStoneErrorClip = "WallStoneErrorClip";
        static constexpr const char* MagicWindowStarClip = "MagicWindowStarClip";
        static constexpr const char* MagicWindowWhooshClip = "MagicWindowWhooshClip";
        static constexpr const char* TowerSwipeWhooshClip = "TowerSwipeWhooshClip";
        static constexpr const char* AirPuffClip = "AirPuffClip";
        // One of the two room-update clips, evenly.
        static std::string GetRoomUpdateClip(platform::Random& random);
    };
    struct MetaGroup {
        static constexpr const char* LevelCompleteClip = "LevelCompleteClip";
    };
    struct RewardsGroup {
        static constexpr const char* CommonRewardClip_1 = "CommonRewardClip_1";
        static constexpr const char* CommonRewardClip_2 = "CommonRewardClip_2";
    };
    // The coin, gem, energy, reward-flying and generate-item clips are on the SoundService preload
    // list; the numbered merge and leaf clips are not.
    struct MergeGroup {
        // A prefix, completed with a level by GetMergeClipPath. The haptic lookup gives the light
        // impact to names that start with it.
        static constexpr const char* MergeClipBase = "MergeClip_";
        // Does not start with MergeClip_, so the haptic lookup tests for this prefix separately;
        // both lead to the light impact.
        static constexpr const char* MergeLowClipBase = "MergeLowClip_";
        // Completed with 1 or 2 by GetRemoveLeavesClip. Neither the exact haptic entries nor the
        // prefixes match it.
        static constexpr const char* RemoveLeavesClipBase = "RemoveLeavesClip_";
        static constexpr const char* RewardFlyingClip_1 = "RewardFlyingClip_1";
        static constexpr const char* RewardFlyingClip_2 = "RewardFlyingClip_2";
        static constexpr const char* CoinCollectClip = "CoinCollectClip";
        static constexpr const char* GemCollectClip = "GemCollectClip";
        static constexpr const char* EnergyCollectClip = "EnergyCollectClip";
        static constexpr const char* CauldronBubbleClip = "CauldronBubbleClip";
        static constexpr const char* ClaimBellClip = "ClaimBellClip";
        static constexpr const char* GenerateItemClip = "GenerateItemClip";
        static constexpr const char* SellGemsClip = "SellGemsClip";
        static constexpr const char* SellMoneyClip = "SellMoneyClip";
        static constexpr const char* MergeSectorUnlockClip = "MergeSectorUnlockClip";
        // Levels above 8 share the clip of level 8.
        static std::string GetMergeClipPath(int level);
        // Variant 1 for a draw above 0.5, else variant 2, so a draw of exactly 0.5 gives
        // RemoveLeavesClip_2.
        static std::string GetRemoveLeavesClip(platform::Random& random);
    };
    struct StickerCollectionGroup {
        static constexpr const char* StickerGlueClip = "StickerGlueClip";
        static constexpr const char* StickerPackClip_1 = "StickerPackClip_1";
        static constexpr const char* StickerPackClip_2 = "StickerPackClip_2";
        static constexpr const char* StickerSetCompletedClip = "StickerSetCompletedClip";
        static constexpr const char* StickerStarsAppearClip = "StickerStarsAppearClip";
    };
    struct MiniMergeGroup {
        // The value differs from the constant's name: the asset is found as DoorKnob1, not as
        // DoorKnobClip.
        static constexpr const char* DoorKnobClip = "DoorKnob1";
    };
    struct StarlightCupGroup {
        static constexpr const char* StarlightCupProgressClip = "StarlightCupProgressClip";
        static constexpr const char* StarlightCupWinClip = "StarlightCupWinClip";
    };
    struct SeasonPassGroup {
        static constexpr const char* PopCauldronClip = "PopCauldronClip";
    };
    struct VitrageGroup {
        static constexpr const char* VitrageFullClip = "VitrageFullClip";
        static constexpr const char* VitragePieceClip = "VitragePieceClip";
    };
    struct ChainPromoGroup {
        static constexpr const char* CardsChangeClip = "CardsChangeClip";
        static constexpr const char* PeppersCounterClip = "PeppersCounterClip";
    };
    struct DiscoPartyGroup {
        static constexpr const char* DiscoFinalSlotClip = "DiscoFinalSlotClip";
        static constexpr const char* DiscoSlotHitClip = "DiscoSlotHitClip";
    };
};

} // namespace Orchardy::Scripts::Core::Audio
