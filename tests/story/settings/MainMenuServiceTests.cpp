/*
 * Checks that the settings service passes volumes and switches on to the audio and haptics
 * services and keeps them in its save record. Recording fakes stand in for those services, and
 * Start brings the service up by loading a record or the defaults and then calling Initialize.
 * Tests then change a reactive value and compare what reached the fake with what GetSave returns.
 * No frames are stepped, so a change has to take effect within the SetValue call.
 */
#include "story/settings/MainMenuService.h"

#include "core/audio/HapticPresetType.h"
#include "core/audio/IHapticService.h"
#include "core/audio/IMusicService.h"
#include "core/audio/ISoundService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace Audio = Orchardy::Scripts::Core::Audio;
using namespace Orchardy::Scripts::Story::Settings;

// Keeps each call in order. Tests read only the last volume, since how often it is set is left
// open, but compare played as a whole, so starting the theme twice would fail.
struct MusicFake final : Audio::IMusicService {
    void SetVolume(float v) override { volumes.push_back(v); }
    void Play(const std::string& path) override { played.push_back(path); }
    std::vector<float> volumes;
    std::vector<std::string> played;
};

// Only the volume matters to these tests, so playing and preloading do nothing.
struct SoundFake final : Audio::ISoundService {
    void SetVolume(float v) override { volumes.push_back(v); }
    void Play(const std::string&) override {}
    void Play(const std::string&, const task::CancellationToken&) override {}
    void Play(const std::string&, bool, const task::CancellationToken&) override {}
    void Preload(const std::string&) override {}
    std::vector<float> volumes;
};

struct HapticsFake final : Audio::IHapticService {
    bool HapticsEnabled() const override { return enabled; }
    void HapticsEnabled(bool on) override {
        enabled = on;
        ++switches;
    }
    task::Task<void> TryPlayMappedHaptic(const std::string&, const task::CancellationToken&) override { co_return; }
    void PlayHapticFromPreset(Audio::HapticPresetType) override {}
    void PlayTap(const Audio::HapticTap&) override {}
    // Starts off, so a true after the start proves that the service switched it on.
    bool enabled = false;
    int switches = 0;
};

// The fakes are declared before the service because members are built in that order and the
// service takes all three as arguments.
struct Start {
    std::shared_ptr<MusicFake> music = std::make_shared<MusicFake>();
    std::shared_ptr<SoundFake> sound = std::make_shared<SoundFake>();
    std::shared_ptr<HapticsFake> haptics = std::make_shared<HapticsFake>();
    std::shared_ptr<MainMenuService> service = std::make_shared<MainMenuService>(music, sound, haptics);

    // As the save service does at start: the stored record, or the defaults without one.
    explicit Start(std::optional<nlohmann::json> stored = std::nullopt) {
        if (stored) service->LoadSave(stored->get<MainMenuSaveData>(), 0);
        else service->LoadDefaults();
        // Whichever branch ran, the service holds its values before Initialize is called.
        service->Initialize();
    }
    nlohmann::json Stored() const { return nlohmann::json(*service->GetSave()); }
};

TEST(MainMenuService, ANewSavePlaysTheThemeAtFullVolumeWithVibrationAndNotificationsOn) {
    Start start;
    EXPECT_EQ(start.music->played, std::vector<std::string>{"MainThemeClip"});
    // Asserted, not expected: back() on an empty vector is undefined, so the test must stop here
    // if no volume was ever set.
    ASSERT_FALSE(start.music->volumes.empty());
    EXPECT_FLOAT_EQ(start.music->volumes.back(), 1.0f);
    ASSERT_FALSE(start.sound->volumes.empty());
    EXPECT_FLOAT_EQ(start.sound->volumes.back(), 1.0f);
    EXPECT_TRUE(start.haptics->enabled);
    EXPECT_TRUE(start.service->pushNotificationToggleRx().Value());
    EXPECT_TRUE(start.service->vibrationToggleRx().Value());
    // Comparing parsed JSON makes key order irrelevant, while a missing or an extra field still
    // fails.
    EXPECT_EQ(start.Stored(), nlohmann::json::parse(
                                  R"({"isPushNotificationOn": true, "isVibrationOn": true, "soundVolume": 1.0, "musicVolume": 1.0})"));
}

TEST(MainMenuService, AVolumeChangeIsAppliedAndWrittenIntoTheRecord) {
    Start start;
    start.service->musicVolumeRx().SetValue(0.5f);
    EXPECT_FLOAT_EQ(start.music->volumes.back(), 0.5f) << "the music service applies its own share";
    EXPECT_FLOAT_EQ(start.service->GetSave()->musicVolume, 0.5f);
    // Guards against one setting driving both services: music is at 0.5 now and sound must still
    // be at 1.
    EXPECT_FLOAT_EQ(start.sound->volumes.back(), 1.0f) << "the sound keeps its own volume";

    start.service->soundVolumeRx().SetValue(0.25f);
    EXPECT_FLOAT_EQ(start.sound->volumes.back(), 0.25f);
    EXPECT_FLOAT_EQ(start.service->GetSave()->soundVolume, 0.25f);

    start.service->pushNotificationToggleRx().SetValue(false);
    EXPECT_FALSE(start.service->GetSave()->isPushNotificationOn);
}

TEST(MainMenuService, VibrationOffSwitchesHapticsOffAndStaysOffAfterARestart) {
    Start first;
    first.service->vibrationToggleRx().SetValue(false);
    EXPECT_FALSE(first.haptics->enabled) << "at once";
    const nlohmann::json stored = first.Stored();

    // A restart is a second service with fresh fakes, fed only with the first one's JSON. The new
    // haptics fake starts off anyway, so it is the toggle and the record that show the stored
    // false was read.
    Start second(stored);
    EXPECT_FALSE(second.haptics->enabled);
    EXPECT_FALSE(second.service->vibrationToggleRx().Value());
    EXPECT_FALSE(second.service->GetSave()->isVibrationOn);
}

// A record from an older build or edited by hand must neither mute the game
// for good nor throw the start off.
TEST(MainMenuService, ARecordWithMissingOrBrokenFieldsFallsBackFieldByField) {
    struct Case {
        const char* record;
        float sound, music;
        bool vibration;
    };
    // The columns are the record, then the expected sound, music and vibration. Missing fields and
    // fields of the wrong type give the defaults of 1 and true. Numbers outside 0 to 1 end at the
    // nearer limit, 7 at 1 and -2 at 0, and a stored 0 is kept as a real choice.
    const Case cases[] = {
        {R"({})", 1, 1, true},
        {R"({"soundVolume": 0.3})", 0.3f, 1, true},
        {R"({"soundVolume": "loud", "musicVolume": 7, "isVibrationOn": "no"})", 1, 1, true},
        {R"({"soundVolume": -2, "musicVolume": 0, "isVibrationOn": false})", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Start start(nlohmann::json::parse(c.record));
        EXPECT_FLOAT_EQ(start.sound->volumes.back(), c.sound);
        EXPECT_FLOAT_EQ(start.music->volumes.back(), c.music);
        EXPECT_EQ(start.haptics->enabled, c.vibration);
    }
}

TEST(MainMenuService, WithoutAudioServicesTheSettingsStillHoldAndSave) {
    // All three services are null, so every place that passes a value on has to cope with that
    // while the record is still updated.
    MainMenuService service(nullptr, nullptr, nullptr);
    service.LoadDefaults();
    service.Initialize();
    service.soundVolumeRx().SetValue(0.4f);
    EXPECT_FLOAT_EQ(service.GetSave()->soundVolume, 0.4f);
}

} // namespace
