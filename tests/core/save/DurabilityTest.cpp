// The save files on a disk that loses power or fails: after a cut at any step of a write, a
// recovery or a migration, the save loads as the old or the new version, never empty or torn; a
// file that cannot be read is kept as it is and not written over.
#include "core/save/DefaultSaveWrapper.h"
#include "core/save/SaveFile.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/AtomicFile.h"
#include "PowerCutFileSystem.h"
#include "SaveFiles.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Orchardine;
using namespace Orchardine::SaveTests;
using Orchardine::Platform::LogCapture;
using Orchardine::Testing::TempDir;
using Call = PowerCutFileSystem::Call;
using Bytes = PowerCutFileSystem::Bytes;

namespace
{
const std::filesystem::path FOLDER = "/saves";

std::filesystem::path At(const std::string& name)
{
    return FOLDER / name;
}

// Version N of the save: one level record at N, saveCount N.
std::string Version(int n)
{
    return SaveFileText(n, n);
}

class QuietTest : public ::testing::Test
{
protected:
    void SetUp() override { Platform::Log::SetConsoleEnabled(false); }
    void TearDown() override { Platform::Log::SetConsoleEnabled(true); }
    LogCapture log;
};

// The version a fresh start finds on the disk: 0 for none, -1 when something torn was found (the
// load moved an unreadable file aside) or the record does not match its stamp.
int VersionAfterRestart(PowerCutFileSystem& disk)
{
    DefaultSaveWrapper wrapper(FOLDER, disk);
    wrapper.Init();
    auto file = wrapper.Load("save");
    for (const std::string& name : disk.Names())
        if (name.find(".corrupt") != std::string::npos) return -1;
    if (file->Containers().empty()) return 0;
    const int version = file->SaveCount();
    return file->Containers()[0]->Json() == "{\"MaxReachedLevelIndex\":" + std::to_string(version) + "}"
               ? version
               : -1;
}

struct PowerCutCase
{
    const char* name;
    std::vector<std::pair<std::string, std::string>> before; // durable files
    bool write;               // load, then write version 2; otherwise only load
    std::vector<int> allowed; // versions a cut may leave
    int landed;               // the version that must survive a cut after the last step
};
void PrintTo(const PowerCutCase& c, std::ostream* out)
{
    *out << c.name;
}

class PowerCut : public QuietTest, public ::testing::WithParamInterface<PowerCutCase>
{
protected:
    void Prepare(PowerCutFileSystem& disk) const
    {
        for (const auto& [name, text] : GetParam().before)
            disk.PutDurable(At(name), text);
    }
    // Runs the case's act; whether it reported success.
    bool Act(PowerCutFileSystem& disk) const
    {
        DefaultSaveWrapper wrapper(FOLDER, disk);
        wrapper.Init();
        wrapper.Load("save");
        return !GetParam().write || wrapper.SaveRaw("save", Version(2));
    }
};

TEST_P(PowerCut, AtEveryStepLeavesTheOldOrTheNewVersion)
{
    std::size_t total = 0;
    {
        PowerCutFileSystem disk;
        Prepare(disk);
        ASSERT_TRUE(Act(disk));
        total = disk.Steps();
        EXPECT_EQ(VersionAfterRestart(disk), GetParam().landed) << "without a cut";
    }
    ASSERT_GT(total, 0u);

    for (std::size_t cut = 0; cut <= total; ++cut)
        for (Bytes bytes : {Bytes::Lost, Bytes::Torn})
            for (std::size_t kept = 0;; ++kept)
            {
                PowerCutFileSystem disk;
                Prepare(disk);
                disk.CutAfter(cut);
                const bool reported = Act(disk);
                const std::size_t unsynced = disk.PendingNameChanges();
                disk.Restore({kept, bytes});
                SCOPED_TRACE("cut after step " + std::to_string(cut) + " of " + std::to_string(total) +
                             ", bytes " + (bytes == Bytes::Lost ? "lost" : "torn") + ", " +
                             std::to_string(kept) + " of " + std::to_string(unsynced) + " name changes kept");
                const int found = VersionAfterRestart(disk);
                if (cut == total)
                {
                    EXPECT_TRUE(reported);
                    EXPECT_EQ(found, GetParam().landed) << "a write reported as done was lost";
                }
                else
                    EXPECT_THAT(GetParam().allowed, ::testing::Contains(found));
                if (kept >= unsynced) break;
            }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PowerCut,
    ::testing::Values(
        PowerCutCase{"FirstWrite", {}, true, {0, 2}, 2},
        PowerCutCase{"ReplacingTheCurrentFile", {{"save.save", Version(1)}}, true, {1, 2}, 2},
        // A ".tmp" left by an earlier run and longer than the new text must not show through it.
        PowerCutCase{"OverALongerStaleTmp",
                     {{"save.save", Version(1)}, {"save.save.tmp", Version(123456789)}},
                     true,
                     {1, 2},
                     2},
        PowerCutCase{"MigratingTheLegacyFile", {{"save.json", Version(3)}}, false, {3}, 3},
        PowerCutCase{"RecoveringAnInterruptedWrite", {{"save.save.tmp", Version(2)}}, false, {2}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

std::string CallName(Call call)
{
    static const char* const names[] = {"OpenRead", "OpenWrite", "Read",   "Write",  "Sync",
                                        "Close",    "GetStatus", "Rename", "Remove", "SyncFolder"};
    return names[static_cast<int>(call)];
}

// A failure at any step of the migration's write keeps the earlier file.
class MigrationFailure : public QuietTest, public ::testing::WithParamInterface<Call>
{
};

TEST_P(MigrationFailure, KeepsTheLegacyFile)
{
    PowerCutFileSystem disk;
    disk.PutDurable(At("save.json"), Version(3));
    disk.Fail(GetParam(), EIO, -1);
    DefaultSaveWrapper wrapper(FOLDER, disk);
    wrapper.Init();
    EXPECT_EQ(wrapper.Load("save")->SaveCount(), 3);
    EXPECT_TRUE(log.Contains("[Save]: Failed to write save 'save': "));
    EXPECT_EQ(disk.Contents(At("save.json")), Version(3));

    disk.Heal();
    EXPECT_EQ(VersionAfterRestart(disk), 3);
}

INSTANTIATE_TEST_SUITE_P(Table, MigrationFailure,
                         ::testing::Values(Call::OpenWrite, Call::Write, Call::Sync, Call::Close,
                                           Call::Rename, Call::SyncFolder),
                         [](const auto& info) { return CallName(info.param); });

// A save that cannot be read is not a bad save: it stays as it is, is not written over in this
// run, and the next run reads it once the fault is gone.
struct UnreadableCase
{
    const char* name;
    std::vector<std::pair<std::string, std::string>> before;
    Call failing;
    int error;
    const char* logged;
    int version; // what the next run reads
};
void PrintTo(const UnreadableCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnreadableSave : public QuietTest, public ::testing::WithParamInterface<UnreadableCase>
{
};

TEST_P(UnreadableSave, IsKeptAndNotWrittenOverInThatRun)
{
    const UnreadableCase& c = GetParam();
    PowerCutFileSystem disk;
    for (const auto& [name, text] : c.before)
        disk.PutDurable(At(name), text);
    disk.Fail(c.failing, c.error);

    DefaultSaveWrapper wrapper(FOLDER, disk);
    wrapper.Init();
    EXPECT_TRUE(wrapper.Load("save")->Containers().empty());
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    EXPECT_TRUE(log.Contains("[Save]: 'save' could not be read and is kept as it is on disk; it is not "
                             "written over in this run."));
    EXPECT_TRUE(wrapper.IsHeld("save"));

    EXPECT_FALSE(wrapper.SaveRaw("save", Version(9)));
    EXPECT_TRUE(log.Contains("[Save]: Failed to write save 'save': the file on disk could not be read in "
                             "this run and is kept as it is"));
    std::vector<std::string> names;
    for (const auto& [name, text] : c.before)
    {
        names.push_back(name);
        EXPECT_EQ(disk.Contents(At(name)), text) << name;
    }
    EXPECT_THAT(disk.Names(), ::testing::UnorderedElementsAreArray(names)) << "nothing moved aside or added";

    disk.Heal();
    EXPECT_EQ(VersionAfterRestart(disk), c.version);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableSave,
    ::testing::Values(
        UnreadableCase{
            "PermissionDenied",
            {{"save.save", Version(5)}},
            Call::OpenRead,
            EACCES,
            "[Save]: Failed to read save 'save': Cannot open '/saves/save.save': Permission denied",
            5},
        UnreadableCase{
            "ReadError",
            {{"save.save", Version(5)}},
            Call::Read,
            EIO,
            "[Save]: Failed to read save 'save': Cannot read '/saves/save.save': Input/output error",
            5},
        UnreadableCase{
            "CannotTellWhetherItExists",
            {{"save.save", Version(5)}},
            Call::GetStatus,
            EACCES,
            "[Save]: Failed to read save 'save': Cannot examine '/saves/save.save': Permission denied",
            5},
        UnreadableCase{"InterruptedWriteCannotBePutInPlace",
                       {{"save.save.tmp", Version(6)}},
                       Call::Rename,
                       EIO,
                       "[Save]: Could not recover 'save' from .tmp: Input/output error",
                       6},
        UnreadableCase{
            "LegacyFileCannotBeOpened",
            {{"save.json", Version(7)}},
            Call::OpenRead,
            EACCES,
            "[Save]: Failed to read legacy save 'save': Cannot open '/saves/save.json': Permission "
            "denied",
            7}),
    [](const auto& info) { return std::string(info.param.name); });

// On the real file system: what stands at the save's name is not a regular file of a readable
// size. The load neither waits nor reads it whole, and nothing replaces it in this run.
struct NotAFileCase
{
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* logged;
};

void PrintTo(const NotAFileCase& c, std::ostream* out)
{
    *out << c.name;
}

class SaveThatIsNotAFile : public QuietTest, public ::testing::WithParamInterface<NotAFileCase>
{
};

TEST_P(SaveThatIsNotAFile, IsRefusedAndKept)
{
    TempDir folder;
    const std::filesystem::path path = folder / "save.save";
    GetParam().make(path);
    const auto type = std::filesystem::symlink_status(path).type();
    const auto size = std::filesystem::is_regular_file(path) ? std::filesystem::file_size(path) : 0;

    DefaultSaveWrapper wrapper(folder.Path());
    wrapper.Init();
    EXPECT_TRUE(wrapper.Load("save")->Containers().empty());
    EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().logged;
    EXPECT_FALSE(wrapper.SaveRaw("save", Version(1)));

    EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
    if (size)
    {
        EXPECT_EQ(std::filesystem::file_size(path), size);
    }
    EXPECT_FALSE(Exists(folder / "save.save.corrupt"));
    EXPECT_FALSE(Exists(folder / "save.save.tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveThatIsNotAFile,
    ::testing::Values(
        NotAFileCase{"Fifo", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
                     "': not a regular file"},
        NotAFileCase{"LinkToAnEndlessDevice",
                     [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); },
                     "': not a regular file"},
        NotAFileCase{"Folder", [](const auto& path) { std::filesystem::create_directory(path); },
                     "': not a regular file"},
        NotAFileCase{"LargerThanTheCap",
                     [](const auto& path)
                     {
                         WriteText(path, "{");
                         std::filesystem::resize_file(path, Platform::AtomicFile::MAX_READ_SIZE + 1);
                     },
                     "': larger than 16777216 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
