/*
 * Drives the static AudioController against a backend that makes no sound but records every play
 * with its clip, volume, pitch and loop flag. The fixture installs that backend before a test
 * initialises the controller, and the tests then compare the recorded plays, the captured log, the
 * volume events and the save object. Init is left to each test, so that the state before it can be
 * tested as well. Because controller, event and output are shared by the whole process, TearDown
 * has to clear all three.
 */
#include "core/audio/AudioController.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "WavTestData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

using namespace Orchardine;
using Platform::NullAudioBackend;

namespace
{

// Builds a constant signal of seconds * 1000 samples, so the default half second has 500.
Platform::AudioClipPtr Clip(const std::string& name, double seconds = 0.5)
{
    return std::make_shared<Platform::AudioClip>(
        name, 1000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.1f));
}

class AudioControllerTest : public Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        auto backend = std::make_unique<NullAudioBackend>();
        // Ownership moves to AudioOutput on the next line, so the raw pointer is taken first. It
        // is only borrowed and must not be used once TearDown has replaced the backend.
        output = backend.get();
        Platform::AudioOutput::SetBackend(std::move(backend));
        owner = Platform::GameObject::Create("Initializer");
    }

    void TearDown() override
    {
        AudioController::Unload();
        // Handlers capture a test's local variables by reference; one left subscribed would write
        // to dead variables when a later test changes a volume.
        AudioController::VolumeChanged.Clear();
        Platform::AudioOutput::SetBackend(nullptr);
        EngineFixture::TearDown();
    }

    // Settings come by value, so the caller's copy keeps its music clip. Without a sounds folder
    // the clip name is cleared, so no track is asked for at start and the recorded plays are just
    // those the test makes.
    void Init(std::shared_ptr<AudioSave> save = nullptr, SimpleCallback saveRequired = {},
              AudioSettings settings = {})
    {
        if (settings.soundsFolder.empty()) settings.musicClip.clear();
        AudioController::Init(*owner, settings, save, std::move(saveRequired));
    }

    NullAudioBackend* output = nullptr;
    Platform::GameObject* owner = nullptr;
};

TEST_F(AudioControllerTest, SoundPlaysAtItsVolumeTimesTheSoundVolume)
{
    Init();
    AudioController::RegisterClip("merge_sound", Clip("merge_sound"));
    AudioController::SetVolume(AudioType::Sound, 0.5f);
    AudioController::SetVolume(AudioType::Music, 0.1f); // no bearing on sound effects

    AudioController::PlaySound(AudioController::GetClip("merge_sound"), 0.5f, 1.15f, 0.3f);
    AudioController::PlaySound("merge_sound");

    ASSERT_EQ(output->Plays().size(), 2u);
    EXPECT_EQ(output->Plays()[0].clip, "merge_sound");
    // The call's volume times the type's volume: 0.5 * 0.5 = 0.25. The second play gives no volume
    // of its own and comes out at 0.5, so its own factor is 1.
    EXPECT_FLOAT_EQ(output->Plays()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(output->Plays()[0].pitch, 1.15f);
    EXPECT_FALSE(output->Plays()[0].loop);
    EXPECT_FLOAT_EQ(output->Plays()[1].volume, 0.5f);

    AudioController::SetVolume(AudioType::Sound, 0.0f);
    AudioController::PlaySound("merge_sound");
    EXPECT_EQ(output->Plays().size(), 2u) << "a muted sound is not started";
}

TEST_F(AudioControllerTest, UnknownClipIsNoneWithOneWarningAndPlaysNothing)
{
    Init();
    // The name is looked up three times, twice through GetClip and once through PlaySound, yet the
    // warning is expected once. The null clips passed to PlaySound are ignored.
    EXPECT_EQ(AudioController::GetClip("no_such_clip"), nullptr);
    AudioController::PlaySound(AudioController::GetClip("no_such_clip"));
    AudioController::PlaySound("no_such_clip");
    AudioController::PlaySound(Platform::AudioClipPtr{});
    EXPECT_TRUE(output->Plays().empty());
    EXPECT_EQ(
        log.Count(Platform::LogLevel::Warning, "[Audio Controller]: Clip 'no_such_clip' is not registered."),
        1);
}

TEST_F(AudioControllerTest, VolumeChangesAreClampedAnnouncedOnceAndSaved)
{
    // The save has no entries, so both types start at full volume. Of the four calls, Music 1 to 0
    // and Sound 1 to 0 (clamped from -2) are changes; the repeated 0 and the 3 clamped to 1 are
    // not. Hence two events and two save requests.
    auto save = std::make_shared<AudioSave>();
    int saveRequests = 0;
    Init(save, [&] { ++saveRequests; });
    std::vector<std::pair<AudioType, float>> events;
    AudioController::VolumeChanged.Subscribe([&](AudioType type, float volume)
                                             { events.emplace_back(type, volume); });

    AudioController::SetVolume(AudioType::Music, 0.0f);
    AudioController::SetVolume(AudioType::Music, 0.0f); // unchanged: no event, no save
    AudioController::SetVolume(AudioType::Sound, 3.0f); // already 1 after clamping
    AudioController::SetVolume(AudioType::Sound, -2.0f);

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_pair(AudioType::Music, 0.0f));
    EXPECT_EQ(events[1], std::make_pair(AudioType::Sound, 0.0f));
    EXPECT_EQ(saveRequests, 2);
    EXPECT_FALSE(AudioController::IsAudioTypeActive(AudioType::Music));
    EXPECT_FALSE(AudioController::IsAudioTypeActive(AudioType::Sound));
    // -1 lies outside the clamped range, so a 0 read here cannot be the argument handed back.
    EXPECT_FLOAT_EQ(save->GetVolume(AudioType::Music, -1), 0.0f);
    EXPECT_FLOAT_EQ(save->GetVolume(AudioType::Sound, -1), 0.0f);
}

TEST_F(AudioControllerTest, VolumesComeBackFromTheSave)
{
    auto save = std::make_shared<AudioSave>();
    save->VolumeDatas = {{AudioType::Sound, 0.25f}}; // no Music entry: full volume
    Init(save);
    EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioType::Sound), 0.25f);
    EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioType::Music), 1.0f);
    EXPECT_TRUE(AudioController::IsAudioTypeActive(AudioType::Music));
}

TEST_F(AudioControllerTest, MusicLoopsOnItsSourceAndFollowsTheMusicVolume)
{
    Init();
    AudioController::PlayMusic(Clip("orchard_theme", 0.1), 0.5f);
    Platform::AudioSource* source = AudioController::MusicSource();
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(output->Plays().size(), 1u);
    EXPECT_TRUE(output->Plays()[0].loop);
    EXPECT_FLOAT_EQ(output->Plays()[0].volume, 0.5f);

    // One second is ten times the clip's 0.1 s.
    Seconds(1.0); // far past the clip's length: a looping track goes on
    EXPECT_TRUE(source->IsPlaying());

    AudioController::SetVolume(AudioType::Music, 0.5f);
    // The track keeps the 0.5 it was started with, and the new music volume multiplies it: 0.5 *
    // 0.5 = 0.25 on the source that is already playing.
    EXPECT_FLOAT_EQ(source->Volume(), 0.25f);

    AudioController::StopMusic();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioControllerTest, RegistersTheReadableClipsOfTheFolderAndStartsTheTrack)
{
    Testing::TempDir dir;
    auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        // Binary mode keeps the bytes as they are; text mode may translate line-end bytes on some
        // platforms.
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    auto wav = Testing::WavBytes().Riff().Format(1, 1, 8000, 16).Data16({1000, -1000, 500}).Bytes();
    write("tile_click.wav", wav);
    write("theme.wav", wav);
    // One unreadable file must not stop the others: it costs a logged error, and both good clips
    // are still registered.
    write("broken.wav", {'n', 'o', 'p', 'e'});
    write("notes.txt", {'x'});

    AudioSettings settings;
    settings.soundsFolder = dir.Path();
    settings.musicClip = "theme";
    settings.musicVolume = 0.4f;
    // The folder is set, so the helper leaves musicClip alone and the controller starts the track
    // itself.
    Init(nullptr, {}, settings);

    // Names lose their extension and come back in alphabetical order, although tile_click was
    // written first. The .txt file is not registered.
    EXPECT_EQ(AudioController::ClipNames(), (std::vector<std::string>{"theme", "tile_click"}));
    EXPECT_EQ(log.Count(Platform::LogLevel::Error,
                        "[Audio Controller]: Could not load clip broken.wav: not a RIFF/WAVE file"),
              1);
    ASSERT_EQ(output->Plays().size(), 1u);
    EXPECT_EQ(output->Plays()[0].clip, "theme");
    EXPECT_FLOAT_EQ(output->Plays()[0].volume, 0.4f);
}

TEST_F(AudioControllerTest, MissingSoundsFolderIsReported)
{
    AudioSettings settings;
    settings.soundsFolder = "/nonexistent/sounds";
    Init(nullptr, {}, settings);
    EXPECT_TRUE(log.Contains("[Audio Controller]: Sounds folder '/nonexistent/sounds' not found."));
    EXPECT_TRUE(AudioController::ClipNames().empty());
}

TEST_F(AudioControllerTest, BeforeInitEveryOperationLogsAndDoesNothing)
{
    AudioController::PlaySound("tile_click");
    AudioController::SetVolume(AudioType::Sound, 0.5f);
    EXPECT_EQ(AudioController::GetClip("tile_click"), nullptr);
    // Before initialisation the volume reads 0, not the full volume that an initialised controller
    // starts with.
    EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioType::Sound), 0.0f);
    EXPECT_TRUE(output->Plays().empty());
    // One error for each of the four calls above.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "[Audio Controller]: Not initialized."), 4);
}

TEST_F(AudioControllerTest, ApplicationPauseHoldsTheOutput)
{
    Init();
    Frames(1);
    engine->SendApplicationPause(true);
    // The output as a whole is paused and resumed within the call, with no frame run in between.
    EXPECT_TRUE(output->Paused());
    engine->SendApplicationPause(false);
    EXPECT_FALSE(output->Paused());
}

} // namespace
