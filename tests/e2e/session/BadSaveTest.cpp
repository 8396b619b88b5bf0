#include "e2e/session/GameTest.h"

#include "core/audio/AudioController.h"
#include "e2e/support/SaveOnDisk.h"
#include "game/screens/UIMainMenu.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Orchardine::Testing
{
using namespace Platform;

namespace
{
// A container of the save file: the key and the record's own JSON text, escaped as the file holds it.
std::string Container(const std::string& key, const std::string& record)
{
    return "{\"key\":\"" + key + "\",\"json\":" + nlohmann::ordered_json(record).dump() + "}";
}

// A good audio record next to the bad part, which must survive it.
const std::string AUDIO = Container("audio", R"({"VolumeDatas":[{"AudioType":0,"Volume":0.25}]})");

std::string SaveText(const std::string& containers, const std::string& stamp = "1700000000",
                     const std::string& count = "3")
{
    return "{\"containers\":[" + containers + "],\"lastSavedUnix\":" + stamp + ",\"saveCount\":" + count +
           "}";
}

std::string LevelRecord(const std::string& members)
{
    return Container("level", "{" + members + "}");
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

enum class Kept
{
    Nothing,   // the file is read; a value in it is repaired
    WholeFile, // the unreadable file is moved aside as it was
    Record     // the unreadable record is kept in a side file, the rest is read
};

struct BadSaveCase
{
    const char* name;
    std::string text;   // save.save as the game finds it
    std::string logged; // the line (or its start) that names the problem
    Kept kept;
    int playedLevel; // the level number the menu's play button starts
};

class BadSaveTest : public GameTest, public ::testing::WithParamInterface<BadSaveCase>
{
};

// The game starts on every bad file, says what was wrong, keeps what it could not read and plays.
TEST_P(BadSaveTest, TheGameStartsNamesTheProblemAndKeepsWhatItCouldNotRead)
{
    const BadSaveCase& c = GetParam();
    {
        std::ofstream(data / SaveOnDisk::FILE_NAME, std::ios::binary) << c.text;
    }
    UseLevels({FixtureAssets::ThreeTileLevel(), FixtureAssets::SevenKindLevel(0)});
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(ReachMenu());
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;

    const std::filesystem::path aside = data / "save.save.corrupt";
    switch (c.kept)
    {
    case Kept::Nothing:
        EXPECT_FALSE(std::filesystem::exists(aside));
        break;
    case Kept::WholeFile:
        EXPECT_EQ(ReadFile(aside), c.text);
        break;
    case Kept::Record:
    {
        // The side file is a save file of its own, holding the one record.
        std::filesystem::create_directory(data / "kept");
        std::filesystem::copy_file(aside, data / "kept" / SaveOnDisk::FILE_NAME);
        SaveOnDisk kept = SaveOnDisk::Read(data / "kept");
        ASSERT_TRUE(kept.read) << kept.problem;
        EXPECT_EQ(kept.Keys(), std::vector<std::string>{"level"});
        EXPECT_NE(c.text.find(kept.file["containers"][0]["json"].dump()), std::string::npos)
            << "the record's text is kept as it was";
        break;
    }
    }
    // The good record next to a bad one is read.
    if (c.kept != Kept::WholeFile)
    {
        EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioType::Music), 0.25f);
    }

    ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    ASSERT_TRUE(WaitForBoardInput());
    EXPECT_EQ(LevelController::LoadedLevelIndex(), c.playedLevel);
    EXPECT_FALSE(LevelController::GetBoardTiles().empty());
}

const std::string OVERFLOW_REASON = "not valid JSON (number overflow parsing '1e400'";
const std::string BAD_UTF8 =
    "[Save]: Failed to read save 'save': containers[1].key: not valid JSON (parse error";
constexpr int LARGEST = 2147483646; // LevelSave::MAX_LEVEL_INDEX

INSTANTIATE_TEST_SUITE_P(
    Table, BadSaveTest,
    ::testing::Values(
        BadSaveCase{"CutShort", "{\"containers\":[" + AUDIO + ",{\"key\":\"le",
                    "[Save]: Failed to read save 'save': containers[1].key: not valid JSON (",
                    Kept::WholeFile, 0},
        BadSaveCase{"NumberTooLargeInTheFile", SaveText(AUDIO, "1e400"),
                    "[Save]: Failed to read save 'save': lastSavedUnix: " + OVERFLOW_REASON, Kept::WholeFile,
                    0},
        BadSaveCase{"NumberTooLargeInARecord",
                    SaveText(LevelRecord("\"MaxReachedLevelIndex\":1e400") + "," + AUDIO),
                    "[Save Manager]: Could not read 'level' as Orchardine.LevelSave: MaxReachedLevelIndex: " +
                        OVERFLOW_REASON,
                    Kept::Record, 0},
        BadSaveCase{"OverlongUtf8", SaveText(AUDIO + ",{\"key\":\"\xC0\xAF\",\"json\":null}"), BAD_UTF8,
                    Kept::WholeFile, 0},
        BadSaveCase{"Utf8AboveTheLastCodePoint",
                    SaveText(AUDIO + ",{\"key\":\"\xF4\x90\x80\x80\",\"json\":null}"), BAD_UTF8,
                    Kept::WholeFile, 0},
        BadSaveCase{"Utf8LeadByteF5", SaveText(AUDIO + ",{\"key\":\"\xF5\x80\x80\x80\",\"json\":null}"),
                    BAD_UTF8, Kept::WholeFile, 0},
        BadSaveCase{"Utf8ByteFF", SaveText(AUDIO + ",{\"key\":\"\xFF\",\"json\":null}"), BAD_UTF8,
                    Kept::WholeFile, 0},
        BadSaveCase{"Utf8Surrogate", SaveText(AUDIO + ",{\"key\":\"\xED\xA0\x80\",\"json\":null}"), BAD_UTF8,
                    Kept::WholeFile, 0},
        BadSaveCase{
            "RandomLevelBeyondTheDatabase",
            SaveText(LevelRecord("\"MaxReachedLevelIndex\":1,\"RealLevelIndex\":99999,"
                                 "\"DisplayLevelIndex\":1,\"IsPlayingRandomLevel\":true") +
                     "," + AUDIO),
            "[Level]: The saved RealLevelIndex 99999 is none of the game's levels; -1 is used instead.",
            Kept::Nothing, 1},
        BadSaveCase{"RandomLevelNegative",
                    SaveText(LevelRecord("\"MaxReachedLevelIndex\":5,\"RealLevelIndex\":-7,"
                                         "\"DisplayLevelIndex\":5,\"IsPlayingRandomLevel\":true") +
                             "," + AUDIO),
                    "[Level]: The saved RealLevelIndex -7 is none of the game's levels; -1 is used instead.",
                    Kept::Nothing, 5},
        BadSaveCase{"NegativeLevelReached",
                    SaveText(LevelRecord("\"MaxReachedLevelIndex\":-7") + "," + AUDIO),
                    "[Level]: The saved MaxReachedLevelIndex -7 is no level number; 0 is used instead.",
                    Kept::Nothing, 0},
        BadSaveCase{
            "LargestLevelReached", SaveText(LevelRecord("\"MaxReachedLevelIndex\":2147483647") + "," + AUDIO),
            "[Level]: The saved MaxReachedLevelIndex 2147483647 is no level number; 2147483646 is used "
            "instead.",
            Kept::Nothing, LARGEST}),
    [](const auto& info) { return std::string(info.param.name); });

// A file written 2^31 - 1 times stays at that count instead of wrapping to a negative one, which
// would make it older than any other copy; the win it records reaches the disk.
TEST_F(GameTest, ASaveCountAtItsLargestStaysThereAndTheWinIsWritten)
{
    {
        std::ofstream(data / SaveOnDisk::FILE_NAME, std::ios::binary)
            << SaveText(AUDIO, "1700000000", "2147483647");
    }
    UseLevels({FixtureAssets::ThreeTileLevel(), FixtureAssets::SevenKindLevel(0)});
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    ASSERT_TRUE(WaitForBoardInput());
    ASSERT_TRUE(PlayToWin(20.0));
    WaitForSaveWrites();

    SaveOnDisk won = SaveOnDisk::Read(data.Path());
    ASSERT_TRUE(won.read) << won.problem;
    EXPECT_EQ(won.file.value("saveCount", 0), 2147483647);
    EXPECT_EQ(won.Record("level").value("MaxReachedLevelIndex", -1), 1);
    EXPECT_EQ(won.Record("audio")["VolumeDatas"][0].value("Volume", 0.0), 0.25);
}

} // namespace
} // namespace Orchardine::Testing
