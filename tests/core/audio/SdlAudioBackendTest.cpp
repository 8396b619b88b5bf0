#include "platform/audio/SdlAudioBackend.h"
#include "core/audio/AudioController.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

using namespace Orchardine;
using namespace Orchardine::Platform;

namespace
{

// SDL's "disk" driver plays into a file: the whole path from a Play call through SDL's audio thread
// and the mixer to the output can be checked without a sound card. With no delay it writes as fast
// as it is fed, which on the game's clock is as fast as the frames come.
std::unique_ptr<SdlAudioBackend> OpenDisk(const std::filesystem::path& file, AudioClock clock, bool realTime,
                                          std::string& error)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    if (!realTime) setenv("SDL_DISKAUDIODELAY", "0", 1);
    auto backend = SdlAudioBackend::Open(clock, error);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    return backend;
}

// The left channel of the stereo float frames in `file`, from the first frame that is not silent
// (the device may write silence before it starts playing).
std::vector<float> SoundingFrames(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<float> left;
    float frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame))
        if (!left.empty() || frame[0] != 0.0f) left.push_back(frame[0]);
    return left;
}

// A looping clip at the device's rate whose every sample tells where in the clip it was read.
AudioClipPtr Ramp(int rate)
{
    std::vector<float> samples(static_cast<std::size_t>(rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.1f + 0.5f * static_cast<float>(i) / static_cast<float>(samples.size());
    return std::make_shared<AudioClip>("ramp", rate, 1, std::move(samples));
}

TEST(SdlAudioBackend, APlayedClipReachesTheDeviceOutput)
{
    Testing::TempDir dir;
    auto file = dir / "out.raw";
    std::string error;
    auto backend = OpenDisk(file, AudioClock::Device, true, error);
    if (!backend) GTEST_SKIP() << "SDL has no disk audio driver here: " << error;
    EXPECT_EQ(backend->Name(), "sdl:disk");

    auto clip = std::make_shared<AudioClip>("tone", backend->OutputRate(), 1, std::vector<float>(4800, 0.5f));
    VoiceId voice = backend->Play(clip, {0.5f, 1.0f, true});
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend->IsPlaying(voice));

    // Wait (bounded) until the device has written a few blocks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::error_code ec;
    while (std::chrono::steady_clock::now() < deadline &&
           (!std::filesystem::exists(file, ec) ||
            std::filesystem::file_size(file, ec) < 4 * 512 * 2 * sizeof(float)))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    backend.reset(); // closes the device and flushes the file

    std::vector<float> left = SoundingFrames(file);
    ASSERT_GE(left.size(), 1024u);
    int atLevel = 0;
    for (float s : left)
        atLevel += (s > 0.24f && s < 0.26f);
    EXPECT_GT(atLevel, 1000) << "the tone at 0.5 x volume 0.5 is in the output";
}

// On the game's clock the device plays exactly the time the frames advanced, in order, and a pause
// is silence for its length with the voices held: the voice goes on where it stopped. What was
// still queued at closing is played out.
TEST(SdlAudioBackend, OnTheGameClockTheOutputFollowsTheFramesAndPausesHoldVoices)
{
    Testing::TempDir dir;
    auto file = dir / "out.raw";
    std::string error;
    auto backend = OpenDisk(file, AudioClock::Game, false, error);
    if (!backend) GTEST_SKIP() << "SDL has no disk audio driver here: " << error;
    const int rate = backend->OutputRate();
    const std::size_t tenth = static_cast<std::size_t>(rate / 10);
    AudioClipPtr ramp = Ramp(rate);

    backend->Play(ramp, {1.0f, 1.0f, true});
    for (int frame = 0; frame < 6; ++frame)
        backend->Advance(1.0 / 60.0);
    backend->SetPaused(true);
    backend->Advance(0.2);
    backend->SetPaused(false);
    backend->Advance(0.1);
    backend.reset();

    std::vector<float> left = SoundingFrames(file);
    ASSERT_GE(left.size(), 4 * tenth) << "the device wrote " << left.size() << " frames";
    for (std::size_t i = 0; i < 4 * tenth; ++i)
    {
        float expected = 0.0f;
        if (i < tenth)
            expected = ramp->Sample(i, 0);
        else if (i >= 3 * tenth)
            expected = ramp->Sample(i - 2 * tenth, 0);
        ASSERT_NEAR(left[i], expected, 1e-6f) << "frame " << i;
    }
    for (std::size_t i = 4 * tenth; i < left.size(); ++i)
        ASSERT_EQ(left[i], 0.0f) << "only silence pads the last block, at frame " << i;
}

// The game's volume settings and the application's pause, as a player changes them, reach a real
// device: a muted type is silent, the music holds while the application is paused.
class GameClockOutputTest : public Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        std::string error;
        auto device = OpenDisk(file, AudioClock::Game, false, error);
        if (!device) GTEST_SKIP() << "SDL has no disk audio driver here: " << error;
        rate = device->OutputRate();
        AudioOutput::SetBackend(std::move(device));
        owner = GameObject::Create("Initializer");
        AudioSettings settings;
        settings.musicClip.clear();
        AudioController::Init(*owner, settings);
        Frames(1);
    }

    void TearDown() override
    {
        AudioController::Unload();
        AudioOutput::SetBackend(nullptr);
        EngineFixture::TearDown();
    }

    // A tenth of a second of frames, each moving the output on as the game session does.
    void Tenth()
    {
        for (int frame = 0; frame < 6; ++frame)
        {
            Frames(1);
            AudioOutput::Backend().Advance(1.0 / 60.0);
        }
    }

    Testing::TempDir dir;
    std::filesystem::path file = dir / "out.raw";
    int rate = 0;
    GameObject* owner = nullptr;
};

TEST_F(GameClockOutputTest, MutedTypesAreSilentAndPausedMusicGoesOnWhereItStopped)
{
    AudioClipPtr music = Ramp(rate);
    auto click = std::make_shared<AudioClip>("click", rate, 1, std::vector<float>(rate, 0.25f));
    AudioController::PlayMusic(music, 0.5f);
    Tenth();                                            // 1: music at half its level
    AudioController::SetVolume(AudioType::Music, 0.0f); // 2: muted, but its time runs on
    Tenth();
    AudioController::SetVolume(AudioType::Music, 1.0f); // 3: music back
    AudioController::SetVolume(AudioType::Sound, 0.0f);
    AudioController::PlaySound(click); //    a muted sound adds nothing
    Tenth();
    engine->SendApplicationPause(true); // 4: paused: silence
    AudioController::SetVolume(AudioType::Sound, 1.0f);
    AudioController::PlaySound(click); //    held until the resume
    Tenth();
    engine->SendApplicationPause(false); // 5: music and the held sound
    Tenth();
    AudioController::Unload();
    AudioOutput::SetBackend(nullptr);

    std::vector<float> left = SoundingFrames(file);
    const std::size_t tenth = static_cast<std::size_t>(rate / 10);
    ASSERT_GE(left.size(), 5 * tenth);
    auto musicAt = [&](std::size_t position)
    { return 0.5f * music->Sample(position % music->FrameCount(), 0); };
    for (std::size_t i = 0; i < 5 * tenth; ++i)
    {
        float expected = 0.0f;
        if (i < tenth)
            expected = musicAt(i);
        else if (i >= 2 * tenth && i < 3 * tenth)
            expected = musicAt(i);
        else if (i >= 4 * tenth)
            expected = musicAt(i - tenth) + 0.25f;
        ASSERT_NEAR(left[i], expected, 1e-5f) << "frame " << i << ", in tenth " << i / tenth + 1;
    }
}

} // namespace
