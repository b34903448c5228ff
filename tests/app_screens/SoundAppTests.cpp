// The game's sound as a player hears it: the app in this process plays
// through SDL_mixer on SDL's "disk" driver, which writes what would reach the
// speakers to a file, and the test reads the samples back. The rest of the
// suite stays on the silent mixer.
#include "MergeScreenApp.h"

#include "story/settings/IMainMenuService.h"
#include "tower/screen/TowerScreen.h"
#include "ui/hud/TopPanelView.h"

#include "platform/audio/MixerAudioBackend.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <fstream>
#include <memory>
#include <vector>

namespace {

namespace Settings = Orchardy::Scripts::Story::Settings;

// The mixer's output: 16-bit stereo at 44.1 kHz, as the backend opens it.
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
// Below this a sample is the dither of silence, not sound.
constexpr int kAudible = 64;

// SDL's disk driver writes the device's stream to a file at the pace a
// speaker would play it; the file is read on from where the last look ended.
class DiskOutput {
public:
    explicit DiskOutput(std::filesystem::path file) : file_(std::move(file)) {}

    // Samples written since the last call.
    std::vector<int16_t> ReadNew() {
        std::ifstream in(file_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(offset_));
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t whole = bytes.size() / sizeof(int16_t) * sizeof(int16_t);
        offset_ += whole;
        std::vector<int16_t> samples(whole / sizeof(int16_t));
        if (whole > 0) std::memcpy(samples.data(), bytes.data(), whole);
        return samples;
    }

private:
    std::filesystem::path file_;
    size_t offset_ = 0;
};

bool Audible(const std::vector<int16_t>& samples) {
    for (int16_t s : samples)
        if (std::abs(static_cast<int>(s)) > kAudible) return true;
    return false;
}

// SDL_mixer on the disk driver, opened before the game and closed after it
// (the game's players stop their voices as its scenes go).
struct DiskMixer {
    explicit DiskMixer(const std::filesystem::path& output) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        mixer = std::make_unique<platform::audio::MixerAudioBackend>();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    std::unique_ptr<platform::audio::MixerAudioBackend> mixer;
};

// The device plays in real time while the game's frames step as fast as they
// can; so the wait for the device is bounded by the wall clock, the game's by frames.
struct SoundRun : DiskMixer, appscreens::MergeScreenApp {
    explicit SoundRun(const std::filesystem::path& output) : DiskMixer(output), MergeScreenApp({1080, 1920}), disk(output) {
        StartPlatform();
        engine.localPlatform()->UseAudio(mixer.get());
    }
    ~SoundRun() { EndRun(); }

    // True once `audible` (or silent, for false) output arrives, stepping the game meanwhile.
    bool WaitForOutput(bool audible, double seconds = 5.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Silence counts once a tenth of a second of it is written in a row.
        size_t silentRun = 0;
        while (std::chrono::steady_clock::now() < until) {
            StepFrames(1);
            const std::vector<int16_t> samples = disk.ReadNew();
            if (samples.empty()) continue;
            if (audible && Audible(samples)) return true;
            if (!audible) {
                silentRun = Audible(samples) ? 0 : silentRun + samples.size();
                if (silentRun >= kSampleRate * kChannels / 10) return true;
            }
        }
        return false;
    }

    Orchardy::Scripts::Tower::TowerScreen* towerScreen() {
        platform::scene::Scene* scene = engine.scenes().activeScene();
        for (platform::scene::Node* node : scene->GetRootNodes()) {
            platform::scene::Node* at = node->name() == "TowerScreen" ? node : node->FindChildRecursive("TowerScreen");
            if (auto* screen = at ? at->GetComponent<Orchardy::Scripts::Tower::TowerScreen>() : nullptr) return screen;
        }
        return nullptr;
    }

    DiskOutput disk;
};

// Music starts with the tower; with it turned down, a tap on a button of the
// tower's top panel and a tap on a generator each make a sound.
TEST(SoundInTheApp, TheTowerPlaysMusicAndAButtonAndAGeneratorAreHeard) {
    testsupport::TempDir scratch;
    SoundRun run(scratch.path() / "speaker.raw");
    ASSERT_TRUE(run.mixer->isOpen()) << "SDL's disk driver opened";
    ASSERT_TRUE(run.BootToGameplay());
    ASSERT_NE(run.towerScreen(), nullptr) << "the player is on the tower";
    EXPECT_TRUE(run.WaitForOutput(true)) << "the main theme plays on the tower";

    auto settings = run.boot->container().Resolve<Settings::IMainMenuService>();
    settings->musicVolumeRx().SetValue(0.0f);
    ASSERT_TRUE(run.WaitForOutput(false)) << "the music turned down leaves the speaker silent";

    platform::scene::Node* plus = nullptr;
    for (platform::scene::Node* node : run.engine.scenes().activeScene()->GetRootNodes())
        if (!plus) plus = node->FindChildRecursive("TopPanel") ? node->FindChildRecursive("TopPanel")->Find("Gems/Plus") : nullptr;
    ASSERT_NE(plus, nullptr) << "the top panel's gem plus";
    run.InProcessApp::Tap(appscreens::CentreOf(*plus));
    EXPECT_TRUE(run.WaitForOutput(true)) << "the button's click is heard";
    run.boot->container().Resolve<Orchardy::Scripts::Core::IWindowService>()->CloseAll("test");
    run.StepFrames(60);

    ASSERT_TRUE(run.engine.debugOptions().Press("Merge field", "Open the merge screen"));
    for (int frame = 0; frame < 600 && !run.OnMergeScreen(); ++frame) run.StepFrames(1);
    ASSERT_TRUE(run.OnMergeScreen());
    run.StepFrames(60);
    ASSERT_TRUE(run.WaitForOutput(false)) << "the merge screen is quiet before the tap";
    Orchardy::Scripts::MergeField::HexCell* generator = run.FirstGenerator();
    ASSERT_NE(generator, nullptr);
    const size_t empty = run.EmptyOpenCells().size();
    run.Tap(*generator);  // the first tap selects
    ASSERT_TRUE(run.WaitForOutput(false));
    run.Tap(*generator);
    ASSERT_EQ(run.EmptyOpenCells().size() + 1, empty) << "the second tap produced";
    EXPECT_TRUE(run.WaitForOutput(true)) << "the generator's new item is heard";
}

} // namespace
