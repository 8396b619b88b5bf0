#include "SoundBook.h"
#include "platform/audio/WavReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace Orchardine::Tools;

namespace
{

const std::filesystem::path SOUNDS = std::filesystem::path(ORCHARDINE_SOURCE_DIR) / "assets" / "sounds";

// Each recipe rendered once for the whole suite (the music takes a while).
const Signal& Rendered(const std::string& name)
{
    static std::map<std::string, Signal> rendered;
    auto found = rendered.find(name);
    if (found != rendered.end()) return found->second;
    for (const SoundRecipe& recipe : SoundBook())
        if (recipe.name == name) return rendered.emplace(name, recipe.make()).first->second;
    throw std::invalid_argument("no recipe named " + name);
}

double Rms(const std::vector<float>& samples, std::size_t begin, std::size_t end)
{
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(end - begin));
}

// The value that `fraction` of `values` lie at or below.
float Percentile(std::vector<float> values, double fraction)
{
    auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * double(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// The music loops: its end must sound like its start, in loudness and in the waveform itself, or
// every pass ends in a fade or a click.
TEST(SoundBook, TheMusicLoopIsAsLoudAtItsEndAsAtItsStart)
{
    const std::vector<float>& music = Rendered("orchard_theme").Samples();
    const std::size_t second = Signal::SAMPLE_RATE;
    ASSERT_GT(music.size(), 4 * second);
    double first = Rms(music, 0, second);
    double last = Rms(music, music.size() - second, music.size());
    EXPECT_GT(first, 0.05);
    EXPECT_NEAR(last / first, 1.0, 0.2) << "first second RMS " << first << ", last second RMS " << last;
}

TEST(SoundBook, TheMusicLoopsWithoutAJumpInTheWaveform)
{
    const std::vector<float>& music = Rendered("orchard_theme").Samples();
    std::vector<float> steps;
    for (std::size_t i = 1; i < music.size(); ++i)
        steps.push_back(std::fabs(music[i] - music[i - 1]));
    float typical = Percentile(steps, 0.9);
    float seam = std::fabs(music.front() - music.back());
    EXPECT_LE(seam, typical) << "the step from the last sample to the first is larger than 9 steps in 10";
    // Nor does it bend: the first sample lies where the last two point to, as within the track.
    std::vector<float> bends;
    for (std::size_t i = 2; i < music.size(); ++i)
        bends.push_back(std::fabs(music[i] - 2 * music[i - 1] + music[i - 2]));
    float seamBend = std::fabs(music.front() - 2 * music.back() + music[music.size() - 2]);
    EXPECT_LE(seamBend, Percentile(bends, 0.9));
}

// The committed files are what the book makes today: a recipe changed without writing the files
// again fails here. A WAV holds the samples to the last bit; Ogg Vorbis is lossy, so a long clip
// must match the recipe as closely as its encoding allows (within 20 dB of error to signal).
class CommittedSound : public ::testing::TestWithParam<std::string>
{
};

TEST_P(CommittedSound, IsTheRecipesOutput)
{
    const Signal& signal = Rendered(GetParam());
    const std::string fileName = SoundFileName(GetParam(), signal);
    auto file = Orchardine::Platform::WavReader::ReadFile(SOUNDS / fileName);
    ASSERT_TRUE(file.clip) << file.error;
    ASSERT_EQ(file.clip->SampleRate(), Signal::SAMPLE_RATE);
    ASSERT_EQ(file.clip->Samples().size(), signal.Size()) << "run orchardine-sounds to write the files again";
    const std::vector<float>& stored = file.clip->Samples();
    if (fileName.ends_with(".ogg"))
    {
        double error = 0, power = 0;
        for (std::size_t i = 0; i < signal.Size(); ++i)
        {
            error += double(stored[i] - signal.Samples()[i]) * (stored[i] - signal.Samples()[i]);
            power += double(signal.Samples()[i]) * signal.Samples()[i];
        }
        EXPECT_LT(error, power / 100.0) << "run orchardine-sounds to write the files again";
        return;
    }
    std::size_t differing = 0;
    for (std::size_t i = 0; i < signal.Size(); ++i)
        differing += std::fabs(stored[i] - signal.Samples()[i]) > 2.0f / 32768.0f;
    EXPECT_EQ(differing, 0u) << "run orchardine-sounds to write the files again";
}

// Every file of the folder is a recipe's, in the form the book asks for.
TEST(SoundBook, TheFolderHoldsEachClipOnceInItsForm)
{
    std::vector<std::string> expected, found;
    for (const SoundRecipe& recipe : SoundBook())
        expected.push_back(SoundFileName(recipe.name, Rendered(recipe.name)));
    for (const auto& entry : std::filesystem::directory_iterator(SOUNDS))
        if (entry.path().extension() == ".wav" || entry.path().extension() == ".ogg")
            found.push_back(entry.path().filename().string());
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

std::vector<std::string> RecipeNames()
{
    std::vector<std::string> names;
    for (const SoundRecipe& recipe : SoundBook())
        names.push_back(recipe.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Assets, CommittedSound, ::testing::ValuesIn(RecipeNames()),
                         [](const auto& info) { return info.param; });

} // namespace
