/*
 * Holds the C library versions of number parsing and formatting to the results of the default
 * ones. Parsing is compared over a table of valid and malformed texts. Formatting is checked by
 * reading the text back and by limiting its length, and fixed decimals must match character for
 * character.
 */
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using Orchardine::Platform::NumberText;

namespace
{

// The C library forms serve where <charconv> has no floating point (the browser build); they must
// take and give what <charconv> takes and gives, which this machine's library has.
struct ParseCase
{
    const char* text;
};
class FloatingText : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(FloatingText, TheCLibraryAcceptsWhatCharconvAccepts)
{
    std::string text = GetParam().text;
    double charconv = -1, library = -1;
    bool byCharconv = NumberText::Parse(text, charconv);
    bool byLibrary = NumberText::ParseWithCLibrary(text, library);
    EXPECT_EQ(byLibrary, byCharconv) << text;
    // Values are compared only when both parsers accept the text. NaN is left out because it never
    // equals itself, so the comparison would fail even on agreement.
    if (byCharconv && byLibrary && !std::isnan(charconv))
    {
        EXPECT_EQ(library, charconv) << text;
    }
    float charconvFloat = -1, libraryFloat = -1;
    // For float only the verdicts are compared, not the parsed values.
    EXPECT_EQ(NumberText::ParseWithCLibrary(text, libraryFloat), NumberText::Parse(text, charconvFloat))
        << text;
}

INSTANTIATE_TEST_SUITE_P(Table, FloatingText,
                         ::testing::Values(ParseCase{"0"}, ParseCase{"1.5"}, ParseCase{"-2.25"},
                                           ParseCase{".5"}, ParseCase{"1e3"}, ParseCase{"2.5E-3"},
                                           ParseCase{"inf"}, ParseCase{"nan"}, ParseCase{""}, ParseCase{"-"},
                                           ParseCase{"+1"}, ParseCase{" 1"}, ParseCase{"1 "},
                                           ParseCase{"0x10"}, ParseCase{"1e"}, ParseCase{"1e999"},
                                           ParseCase{"12abc"}, ParseCase{"--1"}));

TEST(NumberText, TheCLibraryWritesTheShortestTextThatReadsBack)
{
    const double doubles[] = {
        0.0,  -0.0,     1.0,   0.1,  1.0 / 3.0, 123456789.0, 1e20,
        1e-7, 2.5e-300, -4.75, 1e16, 3.14159,   600.0,       std::numeric_limits<double>::max()};
    for (double value : doubles)
    {
        std::string library, charconv;
        NumberText::AppendWithCLibrary(library, value);
        NumberText::Append(charconv, value);
        double read = 0;
        // The text is read back by the default parser, so a mistake shared by the C library's
        // writer and reader cannot hide.
        ASSERT_TRUE(NumberText::Parse(library, read)) << library;
        EXPECT_EQ(read, value) << library;
        // -0.0 equals 0.0, so the comparison above would miss a lost minus sign.
        EXPECT_EQ(std::signbit(read), std::signbit(value)) << library;
        // As short as the shortest form, give or take the exponent's spelling.
        EXPECT_LE(library.size(), charconv.size() + 2) << library << " against " << charconv;
    }
    const float floats[] = {0.1f, 1.0f / 3.0f, 16777216.0f, 1e-30f, 0.3f};
    for (float value : floats)
    {
        std::string library;
        NumberText::AppendWithCLibrary(library, value);
        float read = 0;
        ASSERT_TRUE(NumberText::Parse(library, read)) << library;
        EXPECT_EQ(read, value) << library;
        // A float written with a double's precision would fail here: 0.1f would become
        // 0.10000000149011612, which is 19 characters.
        EXPECT_LE(library.size(), 12u) << library << " is longer than a float needs";
    }
}

TEST(NumberText, TheCLibraryWritesFixedDecimalsAsCharconvDoes)
{
    // The amounts the currency format shows: quotients of 1000 with one or two decimals.
    const float floats[] = {1.234f, 1.5f, 12.345f, 2.147483647f, 9.995f, 0.125f, 99.95f, 999.999f};
    // Some values sit on rounding edges. 0.125 is stored exactly and is a tie at two decimals, as
    // 1.5 is at none, so both versions must break ties alike. 999.999 rounds up to 1000 at each of
    // the three settings, gaining a digit.
    for (float value : floats)
        for (int decimals : {0, 1, 2})
        {
            std::string library, charconv;
            NumberText::AppendFixedWithCLibrary(library, value, decimals);
            NumberText::AppendFixed(charconv, value, decimals);
            EXPECT_EQ(library, charconv) << value << " with " << decimals << " decimals";
        }
}

} // namespace
