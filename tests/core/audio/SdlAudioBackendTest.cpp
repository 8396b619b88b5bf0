#include "platform/audio/SdlAudioBackend.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

using namespace Orchardine::Platform;

namespace
{

// SDL's "disk" driver plays into a file at the device's pace: the whole path from a Play call
// through SDL's audio thread and the mixer to the output can be checked without a sound card.
TEST(SdlAudioBackend, APlayedClipReachesTheDeviceOutput)
{
    Orchardine::Testing::TempDir dir;
    auto file = dir / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::string error;
    auto backend = SdlAudioBackend::Open(error);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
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

    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float value;
    while (in.read(reinterpret_cast<char*>(&value), sizeof value))
        samples.push_back(value);
    ASSERT_GE(samples.size(), 2048u);
    int atLevel = 0;
    for (float s : samples)
        atLevel += (s > 0.24f && s < 0.26f);
    EXPECT_GT(atLevel, 1000) << "the tone at 0.5 x volume 0.5 is in the output";
}

} // namespace
