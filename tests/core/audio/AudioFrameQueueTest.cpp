/*
 * Checks a bounded queue of stereo frames that passes audio from a pushing side to a popping one.
 * Counts are in frames of two floats, Push returns how many frames were lost, and Pop fills its
 * whole buffer, waiting up to a limit and padding with silence.
 */
#include "platform/audio/AudioFrameQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using Orchardine::Platform::AudioFrameQueue;
using namespace std::chrono_literals;

namespace
{

// Frames whose two channels carry `first`, `first` + 1, ... and their negatives.
std::vector<float> Frames(int first, int count)
{
    std::vector<float> frames;
    for (int i = 0; i < count; ++i)
    {
        // Opposite signs make a swapped channel or a shift by one float visible: Frames(1, 2) is
        // 1, -1, 2, -2.
        frames.push_back(static_cast<float>(first + i));
        frames.push_back(-static_cast<float>(first + i));
    }
    return frames;
}

std::vector<float> Pop(AudioFrameQueue& queue, int count, std::chrono::milliseconds wait = 0ms)
{
    // Prefilled with 99, so a slot that Pop leaves unwritten cannot pass for silence.
    std::vector<float> out(2 * static_cast<std::size_t>(count), 99.0f);
    queue.Pop(out.data(), static_cast<std::size_t>(count), wait);
    return out;
}

TEST(AudioFrameQueue, HandsFramesOnInOrderAcrossTheRingsEnd)
{
    AudioFrameQueue queue(8);
    auto first = Frames(1, 6);
    EXPECT_EQ(queue.Push(first.data(), 6), 0u);
    EXPECT_EQ(Pop(queue, 4), Frames(1, 4));
    // Frames 5 and 6 are still queued, so five more make 7 of the 8 places.
    auto second = Frames(7, 5); // wraps round the ring
    EXPECT_EQ(queue.Push(second.data(), 5), 0u);
    EXPECT_EQ(queue.Size(), 7u);
    EXPECT_EQ(Pop(queue, 7), Frames(5, 7));
    EXPECT_EQ(queue.Size(), 0u);
}

TEST(AudioFrameQueue, WhenFullTheOldestFramesGiveWay)
{
    AudioFrameQueue queue(4);
    auto frames = Frames(1, 3);
    queue.Push(frames.data(), 3);
    auto more = Frames(4, 3);
    // 3 + 3 frames exceed 4 by two, so 1 and 2 go and 3 to 6 stay.
    EXPECT_EQ(queue.Push(more.data(), 3), 2u);
    EXPECT_EQ(Pop(queue, 4), Frames(3, 4));
    auto tooMany = Frames(10, 6);
    // The queue is empty here, so the loss falls on the push itself: 10 and 11 go, 12 to 15 stay.
    EXPECT_EQ(queue.Push(tooMany.data(), 6), 2u);
    EXPECT_EQ(Pop(queue, 4), Frames(12, 4));
}

TEST(AudioFrameQueue, WhatHasNotComeInTimeIsSilence)
{
    AudioFrameQueue queue(8);
    auto frames = Frames(1, 2);
    queue.Push(frames.data(), 2);
    std::vector<float> expected = Frames(1, 2);
    expected.resize(8, 0.0f);
    EXPECT_EQ(Pop(queue, 4, 10ms), expected);
}

TEST(AudioFrameQueue, APopWaitsForFramesPushedMeanwhile)
{
    AudioFrameQueue queue(8);
    std::thread producer(
        [&]
        {
            std::this_thread::sleep_for(20ms);
            auto frames = Frames(1, 4);
            queue.Push(frames.data(), 4);
        });
    // An ASSERT could return before the join, and destroying a joinable thread ends the program.
    EXPECT_EQ(Pop(queue, 4, 10s), Frames(1, 4));
    producer.join();
}

TEST(AudioFrameQueue, AfterClosingAPopTakesWhatIsThereAtOnce)
{
    AudioFrameQueue queue(8);
    auto frames = Frames(1, 1);
    queue.Push(frames.data(), 1);
    queue.Close();
    auto start = std::chrono::steady_clock::now();
    std::vector<float> expected = Frames(1, 1);
    expected.resize(4, 0.0f);
    EXPECT_EQ(Pop(queue, 2, 10s), expected);
    // The bound is loose for slow machines, yet well below the 10 s that an open queue could wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(queue.WaitUntilEmpty(0ms));
}

} // namespace
