/*
 * Checks the in-memory save file: parsing it from JSON, handing out one typed object per key,
 * serialising those objects on flush, stamping, and ordering two stamps. The fixture freezes the
 * wall clock at NOW and captures the log, so stamps and messages can be compared exactly. A test
 * usually gets its file from Read, changes objects through the shared pointers it was given, and
 * flushes before it looks at container texts. The table near the end fixes the order that decides
 * which of two copies is newer.
 */
#include "core/save/SaveFile.h"
#include "core/save/SaveFileMetadata.h"
#include "core/save/SimpleSave.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "TestSaveTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

using namespace Orchardine;
using namespace Orchardine::SaveTests;
using Orchardine::Platform::LogCapture;
using Orchardine::Platform::LogLevel;

namespace
{
constexpr std::int64_t NOW = 1700000123;

class SaveFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Log::SetConsoleEnabled(false);
        Platform::Time::SetWallClock(
            [] { return std::chrono::system_clock::time_point(std::chrono::seconds(NOW)); });
    }
    void TearDown() override
    {
        // Clock and console switch are global, not owned by the fixture, so both are undone here;
        // otherwise later tests in the same process would run with a frozen clock and a silent
        // console.
        Platform::Time::SetWallClock(nullptr);
        Platform::Log::SetConsoleEnabled(true);
    }

    // A file as read from disk.
    static std::shared_ptr<SaveFile> Read(const std::string& text)
    {
        // release() passes ownership from the unique pointer to the shared one. FromJson gives a
        // null pointer for the text "null", which Init would then dereference, so callers must
        // pass an object.
        auto file = std::shared_ptr<SaveFile>(SaveJson::FromJson<SaveFile>(text).release());
        file->Init();
        return file;
    }

    LogCapture log;
};

// The object texts of a file as it would be written now.
std::vector<std::pair<std::string, std::optional<std::string>>> Flushed(SaveFile& file)
{
    // Passing false serialises without stamping, so the helper leaves count and time alone. It
    // does clear the dirty flag, so check IsDirty before calling it.
    file.Flush(false);
    std::vector<std::pair<std::string, std::optional<std::string>>> texts;
    for (const auto& container : file.FlushedContainers())
        texts.emplace_back(container->Key(), container->Json());
    return texts;
}

// The odd spacing and the unknown member in "level" would both be lost if that text were parsed
// and written again. The old stamp differs from NOW, so an unwanted new stamp shows up too.
const char* const TWO_RECORDS =
    R"({"containers":[{"key":"level","json":"{ \"MaxReachedLevelIndex\" : 3, \"FromANewerVersion\": [1] }"},)"
    R"({"key":"Lives","json":"{\"LivesCount\":2,\"MaxLivesCount\":5}"}],"lastSavedUnix":1600000000,"saveCount":4})";
} // namespace

TEST_F(SaveFileTest, ContainersNeverAskedForAreWrittenBackUnchanged)
{
    auto file = Read(TWO_RECORDS);
    auto lives = file->GetSaveObject<LivesRecord>("Lives");
    EXPECT_EQ(lives->LivesCount, 2);
    EXPECT_EQ(lives->MaxLivesCount, 5);
    lives->liveCount = 1;

    auto texts = Flushed(*file);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].first, "level");
    EXPECT_EQ(texts[0].second, "{ \"MaxReachedLevelIndex\" : 3, \"FromANewerVersion\": [1] }");
    // Asking for the object makes its container be rewritten from the object: the stored text had
    // two members, the new one has all six.
    EXPECT_EQ(texts[1].second,
              "{\"LivesCount\":1,\"MaxLivesCount\":5,\"LifeLocked\":false,\"NewLifeDateBinary\":0,"
              "\"InfiniteLives\":false,\"InfiniteLivesDateBinary\":0}");
    EXPECT_EQ(lives->hookCalls, 1) << "OnBeforeSave runs right before the object is serialised";
}

TEST_F(SaveFileTest, TheWholeFileIsCompactJsonWithNestedTextsAsStrings)
{
    SaveFile file;
    file.Init();
    file.GetSaveObject<LevelRecord>("level")->MaxReachedLevelIndex = 12;
    file.GetSaveObject<SimpleStringSave>("name")->SetValue("Søren");
    // A stamping flush raises the count from 0 to 1 and takes the time from the frozen clock.
    file.Flush(true);
    EXPECT_EQ(SaveJson::ToJson(file),
              R"({"containers":[{"key":"level","json":"{\"MaxReachedLevelIndex\":12,\"RealLevelIndex\":0,)"
              R"(\"DisplayLevelIndex\":0,\"IsPlayingRandomLevel\":false,\"LastPlayerLevelIndex\":-1}"},)"
              R"({"key":"name","json":"{\"value\":\"Søren\"}"}],"lastSavedUnix":1700000123,"saveCount":1})");
}

TEST_F(SaveFileTest, OneKeyGivesOneObjectAndAnotherTypeIsAProgrammingError)
{
    auto file = Read(TWO_RECORDS);
    auto first = file->GetSaveObject<LevelRecord>("level");
    EXPECT_EQ(file->GetSaveObject<LevelRecord>("level"), first);
    EXPECT_EQ(first->MaxReachedLevelIndex, 3);
    auto fresh = file->GetSaveObject<SimpleIntSave>("new key");
    EXPECT_EQ(file->GetSaveObject<SimpleIntSave>("new key"), fresh);

    // The first request binds the key to its type. A later request for another type throws rather
    // than replacing the object, which other holders may still be using.
    EXPECT_THROW(file->GetSaveObject<LivesRecord>("level"), SaveTypeMismatchError);
    try
    {
        file->GetSaveObject<SimpleBoolSave>("new key");
        FAIL() << "no error for another type";
    }
    catch (const SaveTypeMismatchError& error)
    {
        EXPECT_STREQ(error.what(),
                     "[Save Manager]: The save object under 'new key' is Orchardine.SimpleIntSave, "
                     "not Orchardine.SimpleBoolSave.");
    }
}

TEST_F(SaveFileTest, FieldsAddedLaterKeepTheirConstructorValues)
{
    auto file = Read(TWO_RECORDS);
    auto level = file->GetSaveObject<LevelRecord>("level");
    EXPECT_EQ(level->MaxReachedLevelIndex, 3);
    // The stored text has no such member, and -1 can't come from zero-initialisation, so it shows
    // that the constructor's value survived the read.
    EXPECT_EQ(level->LastPlayerLevelIndex, -1);
    auto lives = file->GetSaveObject<LivesRecord>("Lives");
    EXPECT_FALSE(lives->LifeLocked);
}

TEST_F(SaveFileTest, UnreadableTextGivesAFreshObjectAndIsHandedOverBeforeItIsReplaced)
{
    // Three different cases: a text that is valid JSON but holds the wrong type, a JSON null in
    // place of a text, and a text that consists of the word null.
    auto file = Read(R"({"containers":[{"key":"level","json":"{\"MaxReachedLevelIndex\":\"three\"}"},)"
                     R"({"key":"nothing","json":null},{"key":"none","json":"null"}]})");
    std::vector<std::string> handed;
    // Must be set before the first GetSaveObject, because the container's text is read there. The
    // handler still sees the old text through the container, which is its chance to keep it.
    file->SetUnreadableHandler(
        [&](const SaveFileContainer& container, const std::string& type, const std::string&)
        { handed.push_back(container.Key() + " " + type + " " + container.Json().value_or("-")); });

    auto level = file->GetSaveObject<LevelRecord>("level");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->LastPlayerLevelIndex, -1);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[Save Manager]: Could not read 'level' as Orchardine.SaveTests.LevelRecord: "
                        "MaxReachedLevelIndex: expected an integer, found a string \"three\". "
                        "A fresh object is used instead."),
              1);
    EXPECT_THAT(handed, ::testing::ElementsAre(
                            "level Orchardine.SaveTests.LevelRecord {\"MaxReachedLevelIndex\":\"three\"}"));

    EXPECT_TRUE(file->GetSaveObject<SimpleIntSave>("nothing"));
    EXPECT_TRUE(
        log.Contains("Could not read 'nothing' as Orchardine.SimpleIntSave: the stored text is null"));
    EXPECT_EQ(handed.size(), 1u) << "a null text has nothing to keep";

    // Emptied so that the check for no entries covers the next request alone.
    log.Clear();
    EXPECT_TRUE(file->GetSaveObject<SimpleIntSave>("none"));
    EXPECT_TRUE(log.Entries().empty()) << "the literal null text is an empty object, not an error";
}

TEST_F(SaveFileTest, StampsOnlyWhenAskedAndNewKeysDoNotDirtyTheFile)
{
    auto file = Read(TWO_RECORDS);
    // Creating an object under a new key is not a change worth writing, so the file stays clean
    // until it is marked.
    file->GetSaveObject<SimpleBoolSave>("fresh");
    EXPECT_FALSE(file->IsDirty());
    file->MarkAsDirty();
    file->Flush(false);
    EXPECT_FALSE(file->IsDirty());
    EXPECT_EQ(file->SaveCount(), 4);
    EXPECT_EQ(file->LastSavedUnix(), 1600000000);
    file->Flush(true);
    EXPECT_EQ(file->SaveCount(), 5);
    EXPECT_EQ(file->LastSavedUnix(), NOW);
    EXPECT_EQ(file->LastSavedAt(), std::chrono::system_clock::time_point(std::chrono::seconds(NOW)));
    // A file that was never stamped reports the earliest time point, not 1970.
    EXPECT_EQ(SaveFile().LastSavedAt(), std::chrono::system_clock::time_point::min());
}

TEST_F(SaveFileTest, TheCountStopsAtItsLargestValueAndStaysNewerThanSmallerCounts)
{
    // The count is the largest 32-bit signed value, and the time in seconds is too large for the
    // system clock's finer ticks.
    auto file = Read(R"({"containers":[],"lastSavedUnix":9000000000000000000,"saveCount":2147483647})");
    EXPECT_EQ(file->LastSavedAt(), std::chrono::system_clock::time_point::max()); // beyond the clock's range
    file->Flush(true);
    // One more would wrap to a negative count, and the file would then look older than every other
    // copy. Only the time moves on, to NOW.
    EXPECT_EQ(file->SaveCount(), 2147483647);
    const SaveFileMetadata stamp(file->LastSavedUnix(), file->SaveCount());
    EXPECT_TRUE(stamp.IsNewerThan(SaveFileMetadata(NOW, 2147483646)));
    EXPECT_FALSE(SaveFileMetadata(NOW, 5).IsNewerThan(stamp));
}

TEST_F(SaveFileTest, RepeatedKeysKeepBothContainersAndTheLaterWinsTheIndex)
{
    auto file =
        Read(R"({"containers":[{"key":"k","json":"{\"value\":1}"},{"key":"k","json":"{\"value\":2}"}]})");
    EXPECT_EQ(file->GetSaveObject<SimpleIntSave>("k")->Value(), 2);
    EXPECT_EQ(Flushed(*file).size(), 2u);

    // Removes both containers stored under the key, not just the one the index points to, as the
    // empty flush below shows.
    file->RemoveContainer("k");
    EXPECT_TRUE(file->IsDirty());
    EXPECT_TRUE(Flushed(*file).empty());
    file->GetSaveObject<SimpleIntSave>("a");
    // Leaves one container and a cleared dirty flag, so the flag checked below must come from
    // Clear.
    file->Flush(false);
    file->Clear();
    EXPECT_TRUE(file->IsDirty());
    EXPECT_TRUE(file->Containers().empty());
}

TEST_F(SaveFileTest, InfoListsTheStampAndEveryContainer)
{
    auto file = Read(TWO_RECORDS);
    file->GetSaveObject<LivesRecord>("Lives");
    file->Info();
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 3u);
    // Only the shape is matched, because the printed time depends on the machine's time zone.
    EXPECT_THAT(entries[0].message,
                ::testing::MatchesRegex(R"(Last Saved: [0-9]{2}/[0-9]{2}/20[0-9]{2} [0-9:]{8})"));
    EXPECT_EQ(entries[1].message, "Key: level | SaveObject: none");
    EXPECT_EQ(entries[2].message, "Key: Lives | SaveObject: Orchardine.SaveTests.LivesRecord");
}

struct NewerCase
{
    SaveFileMetadata self;
    // Empty when there is no other copy to compare with.
    std::optional<SaveFileMetadata> other;
    bool newer;
};

class SaveFileMetadataNewer : public ::testing::TestWithParam<NewerCase>
{
};

TEST_P(SaveFileMetadataNewer, CountDecidesAndTimeBreaksTies)
{
    EXPECT_EQ(GetParam().self.IsNewerThan(GetParam().other), GetParam().newer);
}

// Stamps are written as {time, count}. In the first row the count 5 beats 4 although the other
// time, 900, is later; with equal counts 101 beats 100. Equal stamps are not newer than each
// other, so a tie gives false from both sides. Even an empty stamp is newer than no copy at all.
INSTANTIATE_TEST_SUITE_P(Table, SaveFileMetadataNewer,
                         ::testing::Values(NewerCase{{100, 5}, SaveFileMetadata{900, 4}, true},
                                           NewerCase{{900, 4}, SaveFileMetadata{100, 5}, false},
                                           NewerCase{{101, 5}, SaveFileMetadata{100, 5}, true},
                                           NewerCase{{100, 5}, SaveFileMetadata{101, 5}, false},
                                           NewerCase{{100, 5}, SaveFileMetadata{100, 5}, false},
                                           NewerCase{{0, 0}, std::nullopt, true}));

TEST(SaveFileMetadataText, ShowsCountAndLocalShortDate)
{
    // Day and hour depend on the time zone, but this moment lies in mid-November, so the year is
    // 2023 everywhere.
    EXPECT_THAT(SaveFileMetadata(1700000000, 12).ToString(),
                ::testing::MatchesRegex(
                    R"(SaveFileMetadata\(count=12, time=[0-9]{2}/[0-9]{2}/2023 [0-9]{2}:[0-9]{2}\))"));
    // An unset time has a fixed text that no time zone shifts.
    EXPECT_EQ(SaveFileMetadata().ToString(), "SaveFileMetadata(count=0, time=01/01/0001 00:00)");
}
