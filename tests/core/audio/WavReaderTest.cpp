/*
 * Feeds WavReader with byte sequences built by WavBytes and with small files, and checks the
 * decoded clip or the error text. Two tables carry most of the work: one gives the sample formats
 * with their expected floats, the other gives damaged or unsupported input with the message it
 * must produce. The remaining tests cover chunk handling, Ogg Vorbis and the naming of clips and
 * errors after their file. A result has either a clip or an error, so success checks print the
 * error when they fail.
 */
#include "WavTestData.h"

#include "platform/audio/WavReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Orchardine;
using Orchardine::Platform::WavReader;
using Orchardine::Testing::WavBytes;

namespace
{

// One row of the format table. frameBytes is the raw body of the data chunk, so its length must be
// twice the sample size in bytes.
struct SampleCase
{
    const char* label;
    std::uint16_t format;
    std::uint16_t bits;
    std::vector<std::uint8_t> frameBytes; // two frames of one mono sample each
    float first;
    float second;
};

class WavSampleFormats : public ::testing::TestWithParam<SampleCase>
{
};

TEST_P(WavSampleFormats, DecodesToFloatsInUnitRange)
{
    const SampleCase& c = GetParam();
    auto bytes = WavBytes().Riff().Format(c.format, 1, 22050, c.bits).Chunk("data", c.frameBytes).Bytes();
    auto result = WavReader::ReadMemory(bytes, "probe");
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->SampleRate(), 22050);
    ASSERT_EQ(result.clip->FrameCount(), 2u);
    // The tolerance leaves room for rounding but is far smaller than an error from a wrong scale
    // or byte order.
    EXPECT_NEAR(result.clip->Sample(0, 0), c.first, 1e-4);
    EXPECT_NEAR(result.clip->Sample(1, 0), c.second, 1e-4);
}

// Samples are stored low byte first and divided by half their range: in "s16", 0x00 0x40 is 16384,
// and 16384 / 32768 = 0.5. In "u8" the values are unsigned around 128, so 0xC0 = 192 gives (192 -
// 128) / 128 = 0.5. The labels become test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, WavSampleFormats,
    ::testing::Values(SampleCase{"u8", 1, 8, {0x00, 0xC0}, -1.0f, 0.5f},
                      SampleCase{"s16", 1, 16, {0x00, 0x80, 0x00, 0x40}, -1.0f, 0.5f},
                      SampleCase{"s24", 1, 24, {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}, -1.0f, 0.5f},
                      SampleCase{"s32", 1, 32, {0, 0, 0, 0x80, 0, 0, 0, 0xC0}, -1.0f, -0.5f},
                      // 0.25f and a value beyond 1 that must be clamped
                      SampleCase{
                          "f32", 3, 32, {0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00, 0x40}, 0.25f, 1.0f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WavReader, StereoKeepsChannelsAndSkipsUnknownChunks)
{
    auto bytes = WavBytes()
                     .Riff()
                     .Chunk("LIST", {1, 2, 3}) // odd size: padded to even
                     .Format(1, 2, 44100, 16)
                     .Data16({16384, -16384, 0, 32767})
                     .Bytes();
    auto result = WavReader::ReadMemory(bytes, "stereo");
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->Channels(), 2);
    // Four values in two channels make two frames: (16384, -16384) and (0, 32767).
    ASSERT_EQ(result.clip->FrameCount(), 2u);
    EXPECT_NEAR(result.clip->Sample(0, 0), 0.5f, 1e-4);
    EXPECT_NEAR(result.clip->Sample(0, 1), -0.5f, 1e-4);
    // 32767 / 32768 is about 0.99997, just under 1 but within the tolerance.
    EXPECT_NEAR(result.clip->Sample(1, 1), 1.0f, 1e-4);
}

// One row of the failure table; message need only be a part of the reported error.
struct BrokenCase
{
    const char* label;
    std::vector<std::uint8_t> bytes;
    const char* message;
};

class WavBrokenFiles : public ::testing::TestWithParam<BrokenCase>
{
};

TEST_P(WavBrokenFiles, GiveNoClipAndSayWhy)
{
    auto result = WavReader::ReadMemory(GetParam().bytes, "broken");
    EXPECT_FALSE(result.clip);
    EXPECT_NE(result.error.find(GetParam().message), std::string::npos) << result.error;
}

// The messages also fix which fault is named when there are several: "Adpcm" has 4-bit samples
// too, yet the format must be reported. "NoData" lacks the data chunk, while "NoSamples" has one
// with an empty body.
INSTANTIATE_TEST_SUITE_P(
    Table, WavBrokenFiles,
    ::testing::Values(
        BrokenCase{"Empty", {}, "not a RIFF/WAVE file"},
        BrokenCase{"NotRiff", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF/WAVE file"},
        BrokenCase{"NoFormat", WavBytes().Riff().Data16({1, 2}).Bytes(), "no format chunk"},
        BrokenCase{"NoData", WavBytes().Riff().Format(1, 1, 8000, 16).Bytes(), "no data chunk"},
        BrokenCase{"Adpcm", WavBytes().Riff().Format(2, 1, 8000, 4).Data16({1}).Bytes(),
                   "unsupported sample format 2"},
        BrokenCase{"SixChannels", WavBytes().Riff().Format(1, 6, 8000, 16).Data16({1, 2, 3, 4, 5, 6}).Bytes(),
                   "unsupported channel count 6"},
        BrokenCase{"TwelveBits", WavBytes().Riff().Format(1, 1, 8000, 12).Data16({1}).Bytes(),
                   "unsupported sample size of 12 bits"},
        BrokenCase{"ZeroRate", WavBytes().Riff().Format(1, 1, 0, 16).Data16({1}).Bytes(),
                   "implausible sample rate"},
        BrokenCase{"NoSamples", WavBytes().Riff().Format(1, 1, 8000, 16).Data16({}).Bytes(), "no samples"},
        BrokenCase{"TruncatedFormat",
                   []
                   {
                       auto b = WavBytes().Riff().Format(1, 1, 8000, 16).Bytes();
                       // The header takes 12 bytes and the format chunk 8 + 16, 36 in all. Cutting
                       // 6 leaves a chunk that promises 16 bytes but has only 10. The cut comes
                       // after Bytes(), so the stated sizes stay those of the whole file.
                       b.resize(b.size() - 6);
                       return b;
                   }(),
                   "truncated format chunk"}),
    [](const auto& info) { return std::string(info.param.label); });

// The long clips ship as Ogg Vorbis: a ".ogg" file decodes to float samples; one that is no
// Vorbis stream gives no clip and says so.
TEST(WavReader, ReadsOggVorbisFiles)
{
    // Reads a real asset of the game, so replacing that sound with one of another rate or channel
    // count fails here.
    auto music = WavReader::ReadFile(std::filesystem::path(ORCHARDINE_SOURCE_DIR) / "assets" / "sounds" /
                                     "level_complete.ogg");
    ASSERT_TRUE(music.clip) << music.error;
    EXPECT_EQ(music.clip->Name(), "level_complete");
    EXPECT_EQ(music.clip->SampleRate(), 44100);
    EXPECT_EQ(music.clip->Channels(), 1);
    EXPECT_GT(music.clip->LengthSeconds(), 1.0);

    Testing::TempDir dir;
    {
        // The inner block closes the stream, so that the text is on disk before the reader opens
        // the file.
        std::ofstream out(dir / "theme.ogg", std::ios::binary);
        // Starts with the mark of an Ogg page, so a check of the first four bytes alone would let
        // it pass.
        out << "OggS but nothing else";
    }
    auto broken = WavReader::ReadFile(dir / "theme.ogg");
    EXPECT_FALSE(broken.clip);
    // rfind from position 0 yields 0 only if the error begins with this text; what follows it is
    // left open.
    EXPECT_EQ(broken.error.rfind("theme.ogg: not an Ogg Vorbis stream", 0), 0u) << broken.error;
}

TEST(WavReader, FileErrorsNameTheFile)
{
    Testing::TempDir dir;
    auto missing = WavReader::ReadFile(dir / "absent.wav");
    EXPECT_FALSE(missing.clip);
    EXPECT_NE(missing.error.find("absent.wav"), std::string::npos);

    {
        std::ofstream out(dir / "noise.wav", std::ios::binary);
        out << "this is not audio";
    }
    auto broken = WavReader::ReadFile(dir / "noise.wav");
    EXPECT_FALSE(broken.clip);
    // Compared whole: the file name without its folder, then the same reason that ReadMemory
    // gives.
    EXPECT_EQ(broken.error, "noise.wav: not a RIFF/WAVE file");

    auto good = WavBytes().Riff().Format(1, 1, 8000, 16).Data16({100, 200}).Bytes();
    {
        std::ofstream out(dir / "tile_click.wav", std::ios::binary);
        out.write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    }
    auto read = WavReader::ReadFile(dir / "tile_click.wav");
    ASSERT_TRUE(read.clip) << read.error;
    // The clip is named after the file without its extension, the name by which game code asks for
    // it.
    EXPECT_EQ(read.clip->Name(), "tile_click");
}

} // namespace
