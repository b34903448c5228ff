/*
 * Follows one real clip through the content-backed loader: first load, return of the reference,
 * second load, and a name that does not exist. The content system's reference count is the measure
 * of ownership, while the returned clip pointer shows whether the audio system reused what it
 * already had. Each load is given one frame to complete before its result is read.
 */
#include "data/content/ContentClipLoader.h"

#include "data/content/ContentService.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/task/Scheduler.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Orchardy::Scripts::Core;
namespace fs = std::filesystem;

// The game's own short clips, loaded from the real sounds folder.
TEST(ContentClipLoader, LoadsAShippedClipThroughTheContentServiceAndHoldsItsReference) {
    // Declared first so that it is destroyed last, after the content system that was given a path
    // inside it.
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    const fs::path assets = testsupport::SourceDir() / "assets";
    auto system = std::make_shared<platform::content::ContentSystem>(loop, platform::content::ContentSettings{}, assets,
                                                                     dir / "data", nullptr);
    ContentService content(system);
    platform::audio::SilentAudioBackend backend(loop);
    platform::audio::AudioSystem audio(backend, loop, platform::audio::AudioSystem::FolderResolver(assets / "audio"));
    Audio::ContentClipLoader loader(content, audio);

    auto click = loader.Load("ClickClip");
    loop.Step(1);
    ASSERT_TRUE(click.IsCompleted());
    ASSERT_NE(click.Result().clip, nullptr);
    EXPECT_GT(click.Result().clip->length(), 0.0);
    // The loader turned the bare clip name into an address under audio/. The count stays at 1 for
    // as long as the caller keeps the handle.
    EXPECT_EQ(system->ReferenceCount("audio/ClickClip"), 1);
    // Disposing the handle gives back the content reference, yet the clip pointer in the result
    // stays valid and is compared again below.
    click.Result().handle.Dispose();
    EXPECT_EQ(system->ReferenceCount("audio/ClickClip"), 0);

    // Played again: the audio system's own clip, with no content reference to give back.
    auto again = loader.Load("ClickClip");
    loop.Step(1);
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result().clip, click.Result().clip);
    // The handle is invalid on a repeat load, so a caller has to cope with a clip that comes
    // without one.
    EXPECT_FALSE(again.Result().handle.IsValid());
    EXPECT_EQ(system->ReferenceCount("audio/ClickClip"), 0);

    // A name with no asset still completes within a frame, with a null clip as the sign of
    // failure.
    auto missing = loader.Load("NoSuchClip");
    loop.Step(1);
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_EQ(missing.Result().clip, nullptr);
}

} // namespace
