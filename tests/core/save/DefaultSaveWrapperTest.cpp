/*
 * Lays out save files in a temporary folder, lets the wrapper load, write or delete, and checks
 * the result, the log and what is left on disk. A load prefers the current file; if that is
 * missing, a leftover .tmp or a legacy .json file is moved to the current name and used. An
 * unreadable current file is set aside under a free .corrupt name, while an unreadable legacy file
 * stays where it is. The shared fixture gives each test its own folder, wrapper and log capture.
 */
#include "core/save/DefaultSaveWrapper.h"
#include "core/save/SaveFile.h"
#include "platform/core/LogCapture.h"
#include "SaveFiles.h"
#include "TestSaveTypes.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Orchardine;
using namespace Orchardine::SaveTests;
using Orchardine::Platform::LogCapture;
using Orchardine::Platform::LogLevel;
using Orchardine::Testing::TempDir;

namespace
{
class DefaultSaveWrapperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The console switch is global, so TearDown turns it back on for the tests that follow.
        // The tests read the messages from the capture instead.
        Platform::Log::SetConsoleEnabled(false);
        wrapper.Init();
    }
    void TearDown() override { Platform::Log::SetConsoleEnabled(true); }

    std::filesystem::path File(const std::string& name) const { return folder / name; }
    // Counts entries of every level but Info, so a warning also breaks a check for zero.
    int Errors() const
    {
        int count = 0;
        for (const auto& entry : log.Entries())
            count += entry.level != LogLevel::Info;
        return count;
    }

    // The order of these members matters: the wrapper is built from the folder's path, so the
    // folder must be declared first, and it is then also destroyed after the wrapper.
    TempDir folder;
    DefaultSaveWrapper wrapper{folder.Path()};
    LogCapture log;
};

// Which files exist before a load, what it yields and what is on disk after it.
struct LoadCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::map<std::string, std::string> before;
    int loadedCount; // saveCount of the loaded file; 0 with no containers means a new empty file
    std::map<std::string, std::string> after; // file -> content ("" means it must not exist)
};

class DefaultSaveWrapperLoad : public DefaultSaveWrapperTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(DefaultSaveWrapperLoad, FindsTheNewestCompleteVersion)
{
    const LoadCase& c = GetParam();
    for (const auto& [file, text] : c.before)
        WriteText(File(file), text);

    auto loaded = wrapper.Load("save");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->SaveCount(), c.loadedCount);
    // A count of 0 stands for a new file without containers; the other rows expect the single
    // container their text holds.
    EXPECT_EQ(loaded->Containers().size(), c.loadedCount == 0 ? 0u : 1u);
    for (const auto& [file, text] : c.after)
    {
        if (text.empty())
            EXPECT_FALSE(Exists(File(file))) << file;
        else
            EXPECT_EQ(ReadText(File(file)), text) << file;
    }
    // Taking over a leftover or legacy file is ordinary recovery and must not be logged as a
    // problem.
    EXPECT_EQ(Errors(), 0);

    // A second load reads the same version from the current file.
    auto again = wrapper.Load("save");
    EXPECT_EQ(again->SaveCount(), c.loadedCount);
}

// A .tmp counts only when the current file is missing: with both present the current one wins,
// although its count is 7 against 8, and the .tmp stays. A literal null is valid JSON and gives a
// new empty file, so it is not set aside as unreadable.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultSaveWrapperLoad,
    ::testing::Values(
        LoadCase{"NoFiles", {}, 0, {{"save.save", ""}}},
        LoadCase{"OnlyCurrent", {{"save.save", SaveFileText(1, 7)}}, 7, {{"save.save", SaveFileText(1, 7)}}},
        LoadCase{"OnlyTmp",
                 {{"save.save.tmp", SaveFileText(2, 8)}},
                 8,
                 {{"save.save", SaveFileText(2, 8)}, {"save.save.tmp", ""}}},
        LoadCase{"CurrentAndTmp",
                 {{"save.save", SaveFileText(1, 7)}, {"save.save.tmp", SaveFileText(2, 8)}},
                 7,
                 {{"save.save", SaveFileText(1, 7)}, {"save.save.tmp", SaveFileText(2, 8)}}},
        LoadCase{"OnlyLegacy",
                 {{"save.json", SaveFileText(3, 9)}},
                 9,
                 {{"save.save", SaveFileText(3, 9)}, {"save.json", ""}}},
        LoadCase{"OnlyLegacyTmp",
                 {{"save.json.tmp", SaveFileText(3, 9)}},
                 9,
                 {{"save.save", SaveFileText(3, 9)}, {"save.json", ""}, {"save.json.tmp", ""}}},
        LoadCase{"CurrentWinsOverLegacy",
                 {{"save.save", SaveFileText(1, 7)}, {"save.json", SaveFileText(3, 9)}},
                 7,
                 {{"save.json", SaveFileText(3, 9)}}},
        LoadCase{
            "LiteralNull", {{"save.save", "null"}}, 0, {{"save.save", "null"}, {"save.save.corrupt", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefaultSaveWrapperTest, UnreadableCurrentFileIsMovedAsideKeepingEarlierCopies)
{
    // Occupies the first name for unreadable copies, so the next one must go to .corrupt.1 and not
    // overwrite this text.
    WriteText(File("save.save.corrupt"), "an earlier casualty");
    // Cut off in the middle of a container, as an interrupted write could leave it, so the logged
    // error points at containers[0].json.
    WriteText(File("save.save"), "{\"containers\":[{\"key\":\"level\",\"json\":");

    auto loaded = wrapper.Load("save");
    EXPECT_TRUE(loaded->Containers().empty());
    EXPECT_TRUE(log.Contains("[Save]: Failed to read save 'save': containers[0].json: not valid JSON ("));
    EXPECT_FALSE(Exists(File("save.save")));
    EXPECT_EQ(ReadText(File("save.save.corrupt")), "an earlier casualty");
    EXPECT_EQ(ReadText(File("save.save.corrupt.1")), "{\"containers\":[{\"key\":\"level\",\"json\":");

    // The next write creates a fresh current file and leaves both copies alone.
    ASSERT_TRUE(wrapper.SaveRaw("save", SaveFileText(1, 1)));
    EXPECT_EQ(ReadText(File("save.save.corrupt.1")), "{\"containers\":[{\"key\":\"level\",\"json\":");
}

TEST_F(DefaultSaveWrapperTest, WrongShapeAndEmptyFilesCountAsUnreadable)
{
    for (const std::string text : {"{\"containers\":5}", "", "[]", "{\"saveCount\":\"many\"}"})
    {
        // Can be written anew each round because the load before it moved the unreadable file
        // away.
        WriteText(File("save.save"), text);
        // Cleared so that the message found below belongs to this text and not to an earlier
        // round.
        log.Clear();
        EXPECT_TRUE(wrapper.Load("save")->Containers().empty());
        EXPECT_TRUE(log.Contains("[Save]: Failed to read save 'save': ")) << text;
        EXPECT_FALSE(Exists(File("save.save"))) << text;
    }
    // Four unreadable files take the names .corrupt, .corrupt.1, .corrupt.2 and .corrupt.3, so the
    // last one proves that none was overwritten.
    EXPECT_TRUE(Exists(File("save.save.corrupt.3")));
}

TEST_F(DefaultSaveWrapperTest, UnreadableLegacyFileIsLeftUntouched)
{
    WriteText(File("save.json"), "{broken");
    auto loaded = wrapper.Load("save");
    EXPECT_TRUE(loaded->Containers().empty());
    EXPECT_TRUE(log.Contains("[Save]: Failed to read legacy save 'save': not valid JSON"));
    EXPECT_EQ(ReadText(File("save.json")), "{broken");
    // Nothing may appear under the current name, since a current file would win over the legacy
    // one in later loads.
    EXPECT_FALSE(Exists(File("save.save")));
}

TEST_F(DefaultSaveWrapperTest, SaveRawReplacesTheCurrentFileAndLeavesNoTmp)
{
    ASSERT_TRUE(wrapper.SaveRaw("save", SaveFileText(1, 1)));
    // The first write creates the current file, this one has to replace it.
    ASSERT_TRUE(wrapper.SaveRaw("save", SaveFileText(2, 2)));
    EXPECT_EQ(ReadText(File("save.save")), SaveFileText(2, 2));
    EXPECT_FALSE(Exists(File("save.save.tmp")));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(DefaultSaveWrapperTest, FailedWriteIsLoggedAndLeavesTheTargetAsItWas)
{
    // A folder standing where the current file should be cannot be replaced by a file.
    std::filesystem::create_directory(File("save.save"));
    // The file inside shows that the failed write did not clear the folder to make room.
    WriteText(File("save.save") / "inside", "kept");
    EXPECT_FALSE(wrapper.SaveRaw("save", SaveFileText(1, 1)));
    EXPECT_TRUE(log.Contains("[Save]: Failed to write save 'save': "));
    EXPECT_EQ(ReadText(File("save.save") / "inside"), "kept");
    // A failed write must remove its own .tmp, or a later load without a current file would take
    // it for the save.
    EXPECT_FALSE(Exists(File("save.save.tmp")));
}

TEST_F(DefaultSaveWrapperTest, DeleteRemovesEveryNamingButKeepsUnreadableCopies)
{
    for (const char* name :
         {"save.save", "save.save.tmp", "save.json", "save.json.tmp", "save.save.corrupt", "other.save"})
        WriteText(File(name), "x");
    // All four names must go, because a load would adopt whichever one was left and bring the
    // deleted save back.
    wrapper.Delete("save");
    for (const char* name : {"save.save", "save.save.tmp", "save.json", "save.json.tmp"})
        EXPECT_FALSE(Exists(File(name))) << name;
    EXPECT_TRUE(Exists(File("save.save.corrupt")));
    EXPECT_TRUE(Exists(File("other.save")));
}

TEST_F(DefaultSaveWrapperTest, PathsFollowTheNamingAndTheFolderIsCreated)
{
    TempDir root;
    DefaultSaveWrapper nested(root.Path() / "a" / "b");
    // Neither a nor b exists yet, so the write below can succeed only if the wrapper creates both
    // levels.
    nested.Init();
    EXPECT_EQ(nested.JsonPath("progress"), root.Path() / "a" / "b" / "progress.save");
    EXPECT_EQ(nested.LegacyJsonPath("progress"), root.Path() / "a" / "b" / "progress.json");
    EXPECT_TRUE(nested.SaveRaw("progress", "{}"));
    EXPECT_TRUE(nested.UseThreads());
}
} // namespace
