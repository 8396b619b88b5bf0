/*
 * Drives an AudioMixer by hand: the tests play short generated mono clips, pull interleaved stereo
 * frames through the Mix helper and compare them with values worked out beforehand. No device or
 * audio thread takes part, so playback moves on only when a test asks for frames. Every mixer here
 * runs at 1000 Hz, so a 1000 Hz clip at pitch 1 is read one sample per output frame.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Orchardine::Platform;

namespace
{

AudioClipPtr Constant(const char* name, int rate, std::size_t frames, float value)
{
    return std::make_shared<AudioClip>(name, rate, 1, std::vector<float>(frames, value));
}

// A ramp 0, 1, 2, ... scaled by 1/1000: the mixed value tells where in the clip a frame was read.
AudioClipPtr Ramp(int rate, std::size_t frames)
{
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(i) / 1000.0f;
    return std::make_shared<AudioClip>("ramp", rate, 1, samples);
}

// Two floats are needed per frame, left then right, so frame i sits at out[2 * i] and out[2 * i +
// 1]. Each call goes on from where the last one left the voices.
std::vector<float> Mix(AudioMixer& mixer, std::size_t frames)
{
    std::vector<float> out(2 * frames, 123.0f); // garbage that Mix must replace
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, AppliesVolumeToBothChannelsAndEndsOneShots)
{
    AudioMixer mixer(1000);
    VoiceId voice = mixer.Play(Constant("c", 1000, 10, 0.5f), {0.5f, 1.0f, false});
    ASSERT_NE(voice, 0u);
    // Six frames more than the clip holds: ten come out at 0.5 x 0.5 = 0.25, the rest must be
    // silent, and the voice must have ended by the time Mix returns.
    auto out = Mix(mixer, 16);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_FLOAT_EQ(out[2 * i], 0.25f);
        EXPECT_FLOAT_EQ(out[2 * i + 1], 0.25f);
    }
    for (int i = 10; i < 16; ++i)
        EXPECT_FLOAT_EQ(out[2 * i], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST(AudioMixer, PitchAndSampleRateSetTheReadingSpeed)
{
    struct Case
    {
        int clipRate;
        float pitch;
        float secondFrame;
    };
    // Output at 1000 Hz: the second output frame reads the clip at rate/1000 x pitch frames in.
    for (Case c :
         {Case{1000, 1.0f, 1.0f}, Case{1000, 2.0f, 2.0f}, Case{2000, 1.0f, 2.0f}, Case{1000, 0.5f, 0.5f}})
    {
        // A fresh mixer for each case, or the voices of earlier cases would add to the sum.
        AudioMixer mixer(1000);
        mixer.Play(Ramp(c.clipRate, 100), {1.0f, c.pitch, false});
        auto out = Mix(mixer, 2);
        // out[2] is the left sample of the second frame. At pitch 0.5 the reading position is 0.5,
        // between samples 0 and 0.001, so the expected 0.0005 needs interpolation and not the
        // nearest sample.
        EXPECT_NEAR(out[2], c.secondFrame / 1000.0f, 1e-6) << c.clipRate << " Hz, pitch " << c.pitch;
    }
}

TEST(AudioMixer, LoopingVoiceWrapsUntilStopped)
{
    AudioMixer mixer(1000);
    VoiceId voice = mixer.Play(Ramp(1000, 4), {1.0f, 1.0f, true});
    auto out = Mix(mixer, 10);
    const float expected[] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(out[2 * i] * 1000.0f, expected[i], 1e-3) << i;
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.0f);
}

TEST(AudioMixer, VolumeChangesReachAPlayingVoice)
{
    AudioMixer mixer(1000);
    // Looping keeps the voice alive, so that only the volume can change the level: 0.5 x 0.2 =
    // 0.1, then 0.5 x 1 once 7 has been clamped.
    VoiceId voice = mixer.Play(Constant("c", 1000, 100, 0.5f), {1.0f, 1.0f, true});
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.5f);
    mixer.SetVolume(voice, 0.2f);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.1f);
    mixer.SetVolume(voice, 7.0f); // kept within 0..1
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.5f);
}

TEST(AudioMixer, ManyLoudVoicesStayWithinFullScale)
{
    AudioMixer mixer(1000);
    // Unlimited, the twelve voices would add up to 12 x 0.9 = 10.8.
    for (int i = 0; i < 12; ++i)
        mixer.Play(Constant("c", 1000, 50, 0.9f), {1.0f, 1.0f, false});
    auto out = Mix(mixer, 50);
    for (float s : out)
    {
        EXPECT_LE(s, 1.0f);
        EXPECT_GT(s, 0.9f); // limited, not cut to silence
    }
}

TEST(AudioMixer, WhenFullTheOldestOneShotGivesWayButLoopsStay)
{
    AudioMixer mixer(1000);
    // The loop is started first on purpose: it is the oldest voice of all, so it survives only if
    // loops are passed over when a slot is sought.
    VoiceId music = mixer.Play(Constant("music", 1000, 10, 0.1f), {1.0f, 1.0f, true});
    VoiceId first = mixer.Play(Constant("one", 1000, 10, 0.1f), {1.0f, 1.0f, false});
    // Counts from 2 because the music and the first one-shot already hold two slots. Nothing is
    // mixed in this test, so no voice can end by itself.
    for (std::size_t i = 2; i < AudioMixer::MAX_VOICES; ++i)
        mixer.Play(Constant("x", 1000, 10, 0.0f), {});
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::MAX_VOICES);
    VoiceId late = mixer.Play(Constant("late", 1000, 10, 0.0f), {});
    EXPECT_NE(late, 0u);
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(late));

    AudioMixer loops(1000);
    for (std::size_t i = 0; i < AudioMixer::MAX_VOICES; ++i)
        loops.Play(Constant("l", 1000, 10, 0.0f), {1, 1, true});
    // With nothing but loops there is no voice to displace, and Play reports the refusal with id
    // 0.
    EXPECT_EQ(loops.Play(Constant("one", 1000, 10, 0.0f), {}), 0u);
}

} // namespace
