/*
 * Checks small runtime helpers without a shared fixture: the number form of dates, texts filled
 * from durations or numbered values, and an event that takes listeners from several threads at
 * once.
 */
#include "core/runtime/AtomicEvent.h"
#include "core/runtime/TextFormat.h"
#include "core/runtime/TimeUtils.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Orchardine;

TEST(BinaryDate, HoldsTheUtcInstantInTicksSinceYearOneWithTheLocalKindBit)
{
    DateTime date{std::chrono::seconds(1718100000)}; // 2024-06-11 10:00:00 UTC
    std::int64_t binary = TimeUtils::ToBinary(date);
    // Compared as unsigned, because the kind bit is the top bit and makes the signed value
    // negative.
    EXPECT_EQ(static_cast<std::uint64_t>(binary), (std::uint64_t{1} << 63) | 638536968000000000ull);
    EXPECT_EQ(TimeUtils::FromBinary(binary), date);
    EXPECT_EQ(TimeUtils::FromBinary(0), DateTime(TimeSpan(-TimeUtils::EPOCH_TICKS)))
        << "never set: 0001-01-01";
    // Zero stays zero without gaining the kind bit, so a date that was never set is still
    // recognised after being written back.
    EXPECT_EQ(TimeUtils::ToBinary(TimeUtils::FromBinary(0)), 0);
    // A stored date without the kind bit (a UTC date) reads the same instant.
    EXPECT_EQ(TimeUtils::FromBinary(638536968000000000ll), date);
    // Spans past the representable years are cut, never wrapped.
    EXPECT_EQ(TimeUtils::FromBinary(TimeUtils::ToBinary(date + TimeUtils::Seconds(1e300)))
                  .time_since_epoch()
                  .count(),
              TimeUtils::MAX_TICKS - TimeUtils::EPOCH_TICKS);
}

struct DurationCase
{
    float minutes;
    const char* rule;
    const char* text;
};
class DurationText : public ::testing::TestWithParam<DurationCase>
{
};

TEST_P(DurationText, ReplacesTotalsBeforeComponents)
{
    EXPECT_EQ(TimeUtils::GetFormatedTime(GetParam().minutes, GetParam().rule), GetParam().text);
}

// Doubled letters give totals, single ones the part left over: 1501.5 minutes are 1 day, 1 hour, 1
// minute and 30 seconds, so the single letters give 1:1:30. Totals are cut to whole units, so 90
// minutes are 1 hour.
INSTANTIATE_TEST_SUITE_P(
    Table, DurationText,
    ::testing::Values(DurationCase{90, "{hh} hr", "1 hr"}, DurationCase{60, "{mm} min", "60 min"},
                      DurationCase{60, "{hh}hrs", "1hrs"}, DurationCase{1501.5f, "{h}:{m}:{s}", "1:1:30"},
                      DurationCase{90, "{ss}s or {mm}m", "5400s or 90m"}, DurationCase{5, "soon", "soon"}));

TEST(TextFormat, FillsNumberedPlaces)
{
    EXPECT_EQ(TextFormat::Fill("x{0}", {"25"}), "x25");
    EXPECT_EQ(TextFormat::Fill("<sprite name={0}>{1}", {"Coins", "7"}), "<sprite name=Coins>7");
    EXPECT_EQ(TextFormat::Fill("{0}{0} {1}", {"a"}), "aa {1}");
}

TEST(AtomicEvent, ListenersAddedFromManyThreadsAreAllKept)
{
    AtomicEvent<int> event;
    std::atomic<int> heard{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 100; ++i)
                {
                    int id = event.Subscribe([&](int value) { heard += value; });
                    // Odd rounds drop their own listener, so 50 of each thread's 100 remain and 4
                    // * 50 = 200 of them add 1.
                    if (i % 2) event.Unsubscribe(id);
                }
            });
    // All threads must have ended before the event is raised, or listeners still being added could
    // be missed.
    for (std::thread& thread : threads)
        thread.join();
    event.Invoke(1);
    EXPECT_EQ(heard.load(), 200);
}
