#include "platform/audio/WavReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

using Orchardine::Platform::WavReader;

namespace
{

const std::filesystem::path SOURCE_DIR = ORCHARDINE_SOURCE_DIR;
const std::filesystem::path SOUNDS = SOURCE_DIR / "assets" / "sounds";

// Every clip the game asks for by name: those the game's rules name, and the authored ones
// (power-up activation, life restored, flying coins, the music track).
const char* const GAME_CLIPS[] = {
    "tile_click",         "tile_click_blocked",     "merge_sound",         "level_complete",
    "level_failed",       "button_sound",           "crate_crack_sound",   "ice_crack_sound",
    "rubber_sound",       "powerup_activate_sound", "undo_sound",          "shuffle_sound",
    "hint_sound",         "extra_slot_sound",       "life_received_sound", "coin_appear_sound",
    "coin_collect_sound", "orchard_theme",
};
const char* const MUSIC_CLIP = "orchard_theme";

// A clip's file: the long ones are Ogg Vorbis, the short ones WAV.
std::filesystem::path ClipFile(const std::string& name)
{
    std::filesystem::path vorbis = SOUNDS / (name + ".ogg");
    return std::filesystem::exists(vorbis) ? vorbis : SOUNDS / (name + ".wav");
}

float Peak(const Orchardine::Platform::AudioClip& clip)
{
    float peak = 0;
    for (float s : clip.Samples())
        peak = std::max(peak, std::fabs(s));
    return peak;
}

class GameClip : public ::testing::TestWithParam<const char*>
{
};

TEST_P(GameClip, ExistsDecodesAndIsAudibleWithoutClipping)
{
    std::string name = GetParam();
    auto result = WavReader::ReadFile(ClipFile(name));
    ASSERT_TRUE(result.clip) << result.error;
    const auto& clip = *result.clip;
    EXPECT_EQ(clip.Name(), name);
    float peak = Peak(clip);
    EXPECT_GT(peak, 0.25f) << "too quiet";
    EXPECT_LT(peak, 0.95f) << "too close to full scale";
    if (name == MUSIC_CLIP)
    {
        EXPECT_GT(clip.LengthSeconds(), 10.0);
        // A loop must join without a click: its last and first samples lie close together.
        float seam = std::fabs(clip.Samples().back() - clip.Samples().front());
        EXPECT_LT(seam, 0.02f);
    }
    else
    {
        EXPECT_LT(clip.LengthSeconds(), 2.5) << "sound effects stay short";
        EXPECT_LT(std::fabs(clip.Samples().back()), 0.01f) << "ends in silence, not with a click";
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, GameClip, ::testing::ValuesIn(GAME_CLIPS),
                         [](const auto& info) { return std::string(info.param); });

// Any clip that game code names with a literal must be in the folder; this catches a misspelt name
// the moment it is written.
TEST(SoundAssets, EveryClipNamedInTheSourcesExists)
{
    const std::regex call(R"((?:GetClip|PlaySound)\s*\(\s*"([^"]+)\")");
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SOURCE_DIR / "src"))
    {
        auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        for (std::sregex_iterator it(content.begin(), content.end(), call), end; it != end; ++it)
            named.insert((*it)[1].str());
    }
    std::set<std::string> known(std::begin(GAME_CLIPS), std::end(GAME_CLIPS));
    for (const auto& name : named)
    {
        EXPECT_TRUE(std::filesystem::exists(ClipFile(name))) << name << " is played but has no clip";
        EXPECT_TRUE(known.count(name)) << name << " is played: add it to GAME_CLIPS";
    }
}

} // namespace
