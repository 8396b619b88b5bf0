#include "support/processes/ChildProcess.h"
#include "e2e/support/FixtureAssets.h"
#include "platform/audio/WavReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace Orchardine::Testing
{
namespace
{
using Platform::AudioClip;
using Platform::AudioClipPtr;

constexpr double FRAME = 1.0 / 60.0;

// The script: the menu with its music, the application paused for a second, then the level of
// three alike played tile by tile. The times below follow from it: a tap takes two frames (press,
// release) and the next wait starts in the frame after.
constexpr const char* SCRIPT = "wait 2\n"
                               "pause\n"
                               "wait 1\n"
                               "resume\n"
                               "wait 2\n"
                               "tap-object PlayButton\n"
                               "wait 3\n"
                               "tap-tile 0 0 0\n"
                               "wait 1\n"
                               "tap-tile 0 0 1\n"
                               "wait 1\n"
                               "tap-tile 1 1 1\n"
                               "wait 3\n"
                               "quit\n";
constexpr double PAUSE_SECONDS = 1.0;
// The tile taps, in seconds after the resume.
const double TILE_TAPS[] = {2.0 + 2 * FRAME + 3.0, 2.0 + 4 * FRAME + 4.0, 2.0 + 6 * FRAME + 5.0};
constexpr float MUSIC_LEVEL = 0.5f; // the track's own level at the default Music volume of 1

// The left channel of the stereo float file SDL's disk driver wrote.
std::vector<float> ReadLeft(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<float> left;
    float frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame))
        left.push_back(frame[0]);
    return left;
}

// The music track as the mixer plays it at `rate`: `frame` frames after it started.
float Music(const AudioClip& track, int rate, std::size_t frame)
{
    double length = static_cast<double>(track.FrameCount());
    double position = std::fmod(static_cast<double>(frame) * track.SampleRate() / rate, length);
    auto index = static_cast<std::size_t>(position);
    float t = static_cast<float>(position - static_cast<double>(index));
    float a = track.Sample(index, 0);
    float b = track.Sample((index + 1) % track.FrameCount(), 0);
    return a + (b - a) * t;
}

double Rms(const std::vector<float>& samples, std::size_t begin, std::size_t end)
{
    end = std::min(end, samples.size());
    if (begin >= end) return 0.0;
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(end - begin));
}

// The first run of at least `length` silent frames from `from` on: its first frame and its end.
std::optional<std::pair<std::size_t, std::size_t>> SilentRun(const std::vector<float>& samples,
                                                             std::size_t from, std::size_t length)
{
    for (std::size_t i = from; i < samples.size();)
    {
        if (samples[i] != 0.0f)
        {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < samples.size() && samples[end] == 0.0f)
            ++end;
        if (end - i >= length) return std::make_pair(i, end);
        i = end;
    }
    return std::nullopt;
}

// The normalised correlation of `clip` with `samples` from `start` on.
double Match(const std::vector<float>& samples, const std::vector<float>& clip, std::size_t start)
{
    if (start + clip.size() > samples.size()) return 0;
    double dot = 0, own = 0, theirs = 0;
    for (std::size_t i = 0; i < clip.size(); ++i)
    {
        dot += double(samples[start + i]) * clip[i];
        own += double(clip[i]) * clip[i];
        theirs += double(samples[start + i]) * samples[start + i];
    }
    return own > 0 && theirs > 0 ? dot / std::sqrt(own * theirs) : 0;
}

// `clip` resampled to `rate` as the mixer plays it at pitch 1, for its first `seconds`.
std::vector<float> Resampled(const AudioClip& clip, int rate, double seconds)
{
    std::vector<float> out;
    for (std::size_t frame = 0; frame < static_cast<std::size_t>(seconds * rate); ++frame)
    {
        double position = static_cast<double>(frame) * clip.SampleRate() / rate;
        auto index = static_cast<std::size_t>(position);
        if (index + 1 >= clip.FrameCount()) break;
        float t = static_cast<float>(position - static_cast<double>(index));
        out.push_back(clip.Sample(index, 0) + (clip.Sample(index + 1, 0) - clip.Sample(index, 0)) * t);
    }
    return out;
}

AudioClipPtr ReadClip(const std::string& name)
{
    std::filesystem::path folder = FixtureAssets::SourceAssets() / "sounds";
    std::filesystem::path vorbis = folder / (name + ".ogg"); // the long clips
    auto read =
        Platform::WavReader::ReadFile(std::filesystem::exists(vorbis) ? vorbis : folder / (name + ".wav"));
    EXPECT_TRUE(read.clip) << read.error;
    return read.clip;
}

} // namespace

// An offscreen run (`--headless --screenshot`) plays through the sound card, here SDL's disk driver
// writing as fast as the game runs. The written samples are the run's sound on the game's clock: the
// music track from its first sample at its level, silence while the application is paused and the
// track going on where it stopped, a tile's sound right after each tap, and the match's sound after
// the third. The null output writes nothing, and taps without sound leave the music alone.
TEST(SoundTrackTest, AnOffscreenRunPlaysTheMusicAndTheTapsThroughTheSoundCard)
{
    FixtureAssets assets(std::vector<nlohmann::ordered_json>{FixtureAssets::ThreeTileLevel()});
    TempDir folder;
    std::filesystem::path raw = folder / "sound.raw";
    std::filesystem::path script = folder / "play.txt";
    std::ofstream(script) << SCRIPT;
    ChildProcess game({ORCHARDINE_EXECUTABLE, "--headless", "--size", "270x480", "--screenshot",
                       (folder / "end.png").string(), "--script", script.string(), "--data-dir",
                       (folder / "data").string(), "--seconds", "30", "--seed", "5"},
                      folder / "game.log",
                      {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw.string(), "SDL_DISKAUDIODELAY=0",
                       "ORCHARDINE_ASSETS_DIR=" + assets.Root().string()});
    ASSERT_TRUE(game.Started()) << "cannot start " << ORCHARDINE_EXECUTABLE;
    const int exitCode = game.Wait();
    const std::string output = game.Output();
    ASSERT_EQ(exitCode, 0) << ChildProcess::Tail(output);
    std::smatch found;
    ASSERT_TRUE(
        std::regex_search(output, found, std::regex(R"(\[Audio\]: Sound through sdl:disk at (\d+) Hz)")))
        << "the run did not play through SDL's disk driver:\n"
        << ChildProcess::Tail(output);
    EXPECT_EQ(output.find("is dropped"), std::string::npos) << "the device kept up with the game";
    const int rate = std::stoi(found[1].str());
    const auto seconds = [rate](double s) { return static_cast<std::size_t>(s * rate); };

    std::vector<float> left = ReadLeft(raw);
    ASSERT_GT(left.size(), seconds(10)) << "only " << left.size() << " frames were written";
    AudioClipPtr theme = ReadClip("orchard_theme");
    ASSERT_TRUE(theme);

    // The music starts the sound and plays alone until the pause.
    auto start = std::find_if(left.begin(), left.end(), [](float s) { return s != 0.0f; });
    ASSERT_NE(start, left.end()) << "nothing but silence was written";
    const std::size_t musicStart = static_cast<std::size_t>(start - left.begin());
    auto pause = SilentRun(left, musicStart, seconds(PAUSE_SECONDS / 2));
    ASSERT_TRUE(pause) << "no silence where the application was paused";
    EXPECT_NEAR(double(pause->second - pause->first), double(seconds(PAUSE_SECONDS)), 2.0 * rate * FRAME);
    ASSERT_GT(pause->first - musicStart, seconds(0.5)) << "the music played for too short a time";

    // The expected music: held during the pause, going on after it.
    auto musicFrame = [&](std::size_t i)
    { return i < pause->first ? i - musicStart : i - (pause->second - pause->first) - musicStart; };
    std::vector<float> residual(left.size(), 0.0f);
    for (std::size_t i = musicStart; i < left.size(); ++i)
        residual[i] = (i >= pause->first && i < pause->second)
                          ? left[i]
                          : left[i] - MUSIC_LEVEL * Music(*theme, rate, musicFrame(i));
    double musicRms = Rms(left, musicStart, pause->first);
    EXPECT_GT(musicRms, 0.02) << "the music is too quiet";
    EXPECT_LT(Rms(residual, musicStart, pause->first), musicRms * 1e-3)
        << "before the pause the output is the music track at its level";
    EXPECT_LT(Rms(residual, pause->second, pause->second + seconds(1.5)), musicRms * 1e-3)
        << "after the pause the music goes on where it stopped";

    // Each tap's sound starts right after it, where only the music played a moment before.
    for (double tap : TILE_TAPS)
    {
        std::size_t at = pause->second + seconds(tap);
        SCOPED_TRACE("the tap " + std::to_string(tap) + " s after the resume");
        EXPECT_LT(Rms(residual, at - seconds(0.35), at - seconds(0.1)), 0.003) << "quiet before the tap";
        EXPECT_GT(Rms(residual, at - seconds(2 * FRAME), at + seconds(0.15)), 0.03) << "a sound at the tap";
    }
    // The third tile makes three alike: the match's sound follows once the tile has reached the dock.
    // Every sound starts where a frame's sound starts, so the frames' starts are the places to look.
    AudioClipPtr merge = ReadClip("merge_sound");
    ASSERT_TRUE(merge);
    std::vector<float> mergeStart = Resampled(*merge, rate, 0.2);
    const std::size_t third = pause->second + seconds(TILE_TAPS[2]);
    double best = 0, bestAt = 0;
    for (long frame = 0; frame < 60; ++frame)
    {
        auto at = static_cast<std::size_t>(std::lround(double(third) + frame * FRAME * rate));
        for (std::size_t near = at - 2; near <= at + 2; ++near)
            if (double match = Match(residual, mergeStart, near); match > best)
            {
                best = match;
                bestAt = double(near - third) / rate;
            }
    }
    EXPECT_GT(best, 0.95) << "the match's sound is in the second after the third tap (best at " << bestAt
                          << " s)";
}

// Without a usable sound device the run goes on silently and says why.
TEST(SoundTrackTest, WithoutASoundDeviceAnOffscreenRunPlaysSilentlyAndSaysSo)
{
    TempDir folder;
    std::filesystem::path shot = folder / "end.png";
    ChildProcess game({ORCHARDINE_EXECUTABLE, "--headless", "--size", "270x480", "--screenshot",
                       shot.string(), "--data-dir", (folder / "data").string(), "--seconds", "1"},
                      folder / "game.log", {"SDL_AUDIODRIVER=no-such-driver"});
    ASSERT_TRUE(game.Started()) << "cannot start " << ORCHARDINE_EXECUTABLE;
    const int exitCode = game.Wait();
    const std::string output = game.Output();
    EXPECT_EQ(exitCode, 0) << ChildProcess::Tail(output);
    EXPECT_NE(output.find("warning: [Audio]: No sound output (cannot start SDL audio: "), std::string::npos)
        << ChildProcess::Tail(output);
    EXPECT_NE(output.find("); playing silently."), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

} // namespace Orchardine::Testing
