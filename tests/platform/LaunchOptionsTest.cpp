/*
 * Checks the command-line parser from both sides: a table of bad argument lists with the exact
 * error each must give, and one line that mixes the accepted forms. Parse fills the options passed
 * to it and returns a result with a success flag and an error text.
 */
#include "platform/app/LaunchOptions.h"

#include <gtest/gtest.h>

using Orchardine::Platform::LaunchOptions;

struct BadLine
{
    std::vector<std::string> args;
    const char* error;
};

class LaunchOptionsRejects : public ::testing::TestWithParam<BadLine>
{
};

TEST_P(LaunchOptionsRejects, WithAClearMessage)
{
    LaunchOptions options;
    auto result = LaunchOptions::Parse(GetParam().args, options);
    EXPECT_FALSE(result.ok);
    // The whole text is compared, so rewording a message or an option's placeholder, such as N or
    // WxH, means changing the table as well.
    EXPECT_EQ(result.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LaunchOptionsRejects,
    ::testing::Values(BadLine{{"--fly"}, "unknown option '--fly' (see --help)"},
                      BadLine{{"--frames"}, "--frames needs a value N"},
                      BadLine{{"--frames", "ten"}, "bad value 'ten' for --frames (expected N)"},
                      BadLine{{"--frames", "-3"}, "bad value '-3' for --frames (expected N)"},
                      BadLine{{"--size", "540"}, "bad value '540' for --size (expected WxH)"},
                      BadLine{{"--seconds", "nan"}, "bad value 'nan' for --seconds (expected S)"},
                      BadLine{{"--headless=yes"}, "--headless takes no value"},
                      BadLine{{"--cloud", "file:///tmp/saves"},
                              "bad value 'file:///tmp/saves' for --cloud (expected URL)"}));

TEST(LaunchOptions, ParsesEveryForm)
{
    LaunchOptions options;
    // Values are given both as the next argument and after an equals sign, as in --size=540x960,
    // which splits into width 540 and height 960.
    ASSERT_TRUE(
        LaunchOptions::Parse({"--headless", "--frames", "10", "--size=540x960", "--seed", "7", "--data-dir",
                              "/tmp/x", "--seconds", "2.5", "--cloud", "http://127.0.0.1:8080/"},
                             options)
            .ok);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(*options.frames, 10);
    EXPECT_EQ(options.width, 540);
    EXPECT_EQ(options.height, 960);
    EXPECT_EQ(*options.seed, 7u);
    EXPECT_EQ(options.dataDir, "/tmp/x");
    EXPECT_DOUBLE_EQ(*options.seconds, 2.5);
    EXPECT_EQ(options.cloudUrl, "http://127.0.0.1:8080/");
    // Fresh options keep the address parsed above from affecting this check.
    LaunchOptions localOnly;
    ASSERT_TRUE(LaunchOptions::Parse({"--cloud="}, localOnly).ok);
    EXPECT_EQ(localOnly.cloudUrl, "") << "an empty address turns the authored one off";
    EXPECT_NE(LaunchOptions::HelpText("orchardine").find("--data-dir DIR"), std::string::npos);
}
