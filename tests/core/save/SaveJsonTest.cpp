/*
 * Fixes the JSON text that saves are made of, in both directions. Small structs with a static
 * Fields list drive the writer and the reader through ToJson, FromJson and Populate. Written texts
 * are compared as whole strings, so member order, spacing and number form are part of the contract
 * and a change to them breaks tests here. Three parameterised tables cover floats, read errors and
 * string escaping. On the reading side, missing members keep their values, unknown ones are
 * skipped, and a failure is a SaveJsonError that starts with the path of the member.
 */
#include "core/save/SaveJson.h"
#include "TestSaveTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Orchardine;
using namespace Orchardine::SaveTests;

namespace
{
// Written as its number, so Blue becomes 2; renumbering an enumerator would change the meaning of
// stored texts.
enum class Shade
{
    Red = 0,
    Green = 1,
    Blue = 2
};

// One member for each kind of value, with defaults picked so that a lossy conversion changes the
// text. The error table reads into this type as well, so its member names appear in the expected
// messages.
struct Kinds
{
    bool flag = true;
    std::int32_t small = -7;
    std::int64_t big = 9007199254740993; // 2^53 + 1: not representable as a double
    // Too large for a signed 64-bit integer; a writer that went through one would print -1.
    std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
    // Widened to double this would print as 0.10000000149011612, so the expected "0.1" shows that
    // floats are formatted as floats.
    float ratio = 0.1f;
    // Must keep its ".0" in the text, which marks it as a floating-point value.
    float whole = 3.0f;
    double precise = 0.1;
    Shade shade = Shade::Blue;
    std::string text = "Æble – 林檎 \"q\"\n";
    std::optional<int> none;
    std::vector<int> numbers{1, 2};
    // std::map sorts its keys, so "a" is written before "b" whatever the order here.
    std::map<std::string, int> counts{{"b", 2}, {"a", 1}};
    std::unique_ptr<VolumeEntry> missing;

    static constexpr auto Fields = SaveFieldList<Kinds>(
        Field("flag", &Kinds::flag), Field("small", &Kinds::small), Field("big", &Kinds::big),
        Field("huge", &Kinds::huge), Field("ratio", &Kinds::ratio), Field("whole", &Kinds::whole),
        Field("precise", &Kinds::precise), Field("shade", &Kinds::shade), Field("text", &Kinds::text),
        Field("none", &Kinds::none), Field("numbers", &Kinds::numbers), Field("counts", &Kinds::counts),
        Field("missing", &Kinds::missing));
};

struct Base
{
    int b1 = 1;
    int b2 = 2;
    static constexpr auto Fields = SaveFieldList<Base>(Field("b1", &Base::b1), Field("b2", &Base::b2));
};

struct Middle : Base
{
    int m1 = 3;
    // Lists only its own field; the second template argument links in the base's list, which is
    // written after it.
    static constexpr auto Fields = SaveFieldList<Middle, Base>(Field("m1", &Middle::m1));
};

// Adds no fields: written like its base.
struct Plain : Middle
{
    // Not in any field list, so it never reaches the text. Plain::Fields is simply the list
    // inherited from Middle.
    int notSaved = 9;
};

struct Leaf : Plain
{
    int l1 = 4;
    int l2 = 5;
    // Naming Plain as the base works although it declares no list: the lookup finds Middle's, so
    // m1, b1 and b2 each appear once.
    static constexpr auto Fields = SaveFieldList<Leaf, Plain>(Field("l1", &Leaf::l1), Field("l2", &Leaf::l2));
};

// Entry, list, array and pointer start with contents, so filling in place and replacing give
// different results.
struct Nested
{
    VolumeEntry entry{AudioKind::Sound, 0.5f};
    SaveList<int> list{7};
    std::vector<int> array{7};
    std::unique_ptr<VolumeEntry> pointer =
        std::make_unique<VolumeEntry>(VolumeEntry{AudioKind::Sound, 0.25f});
    std::optional<VolumeEntry> maybe;
    std::vector<VolumeEntry> entries;

    static constexpr auto Fields =
        SaveFieldList<Nested>(Field("entry", &Nested::entry), Field("list", &Nested::list),
                              Field("array", &Nested::array), Field("pointer", &Nested::pointer),
                              Field("maybe", &Nested::maybe), Field("entries", &Nested::entries));
};
} // namespace

TEST(SaveJsonFormat, WritesFieldsCompactlyInOrderWithTheValueConventions)
{
    EXPECT_EQ(SaveJson::ToJson(Kinds{}),
              "{\"flag\":true,\"small\":-7,\"big\":9007199254740993,\"huge\":18446744073709551615,"
              "\"ratio\":0.1,\"whole\":3.0,\"precise\":0.1,\"shade\":2,\"text\":\"Æble – 林檎 \\\"q\\\"\\n\","
              "\"none\":null,\"numbers\":[1,2],\"counts\":{\"a\":1,\"b\":2},\"missing\":null}");
}

TEST(SaveJsonFormat, ValuesReadBackExactly)
{
    Kinds written;
    written.flag = false;
    // Its magnitude, 2^63, doesn't fit a positive 64-bit signed value, so a reader that parses the
    // digits first and negates afterwards would overflow.
    written.big = std::numeric_limits<std::int64_t>::min();
    written.ratio = 1.17549435e-38f;
    written.none = 5;
    written.missing = std::make_unique<VolumeEntry>(VolumeEntry{AudioKind::Sound, 0.7f});
    auto read = SaveJson::FromJson<Kinds>(SaveJson::ToJson(written));
    ASSERT_TRUE(read);
    // Comparing texts covers all listed fields at once. The checks below go to the values
    // themselves, in case writing loses the same detail both times.
    EXPECT_EQ(SaveJson::ToJson(*read), SaveJson::ToJson(written));
    EXPECT_EQ(read->big, written.big);
    EXPECT_EQ(read->huge, written.huge);
    EXPECT_EQ(read->text, written.text);
    ASSERT_TRUE(read->missing);
    EXPECT_EQ(read->missing->Volume, 0.7f);
}

TEST(SaveJsonFormat, DerivedFieldsComeBeforeTheirBases)
{
    EXPECT_EQ(SaveJson::ToJson(Middle{}), "{\"m1\":3,\"b1\":1,\"b2\":2}");
    EXPECT_EQ(SaveJson::ToJson(Plain{}), "{\"m1\":3,\"b1\":1,\"b2\":2}");
    EXPECT_EQ(SaveJson::ToJson(Leaf{}), "{\"l1\":4,\"l2\":5,\"m1\":3,\"b1\":1,\"b2\":2}");

    // The members come in an order unlike the written one and two are left out: b1 and l2 keep 1
    // and 5.
    auto leaf = SaveJson::FromJson<Leaf>("{\"b2\":20,\"l1\":40,\"m1\":30}");
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->b1, 1);
    EXPECT_EQ(leaf->b2, 20);
    EXPECT_EQ(leaf->m1, 30);
    EXPECT_EQ(leaf->l1, 40);
    EXPECT_EQ(leaf->l2, 5);
}

TEST(SaveJsonFormat, NonPublicFieldsAndConstructorsAreReached)
{
    auto secret = SaveJson::FromJson<SecretRecord>("{\"hidden\":11}");
    ASSERT_TRUE(secret);
    EXPECT_EQ(secret->Visible(), 11);
    EXPECT_EQ(SaveJson::ToJson(*secret), "{\"hidden\":11}");
}

struct FloatCase
{
    float value;
    // The expected value text, including the quotes for values that are written as strings.
    const char* text;
};

// Wraps a single float in a type with a field list.
struct FloatHolder
{
    float value = 0;
    static constexpr auto Fields = SaveFieldList<FloatHolder>(Field("value", &FloatHolder::value));
};

class SaveJsonFloats : public ::testing::TestWithParam<FloatCase>
{
};

TEST_P(SaveJsonFloats, ShortestFormThatReadsBackToTheSameFloat)
{
    FloatHolder holder{GetParam().value};
    std::string json = SaveJson::ToJson(holder);
    EXPECT_EQ(json, std::string("{\"value\":") + GetParam().text + "}");
    auto read = SaveJson::FromJson<FloatHolder>(json);
    ASSERT_TRUE(read);
    // NaN is unequal to itself, so it needs its own check. The others are compared bit by bit,
    // which also tells 0.0 from -0.0.
    if (std::isnan(GetParam().value))
        EXPECT_TRUE(std::isnan(read->value));
    else
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read->value), std::bit_cast<std::uint32_t>(GetParam().value));
}

// 1.17549435e-38 comes out one digit shorter as 1.1754944e-38, which still reads back to the same
// float. Whole values keep ".0", and exponents have at least two digits. JSON has no number for
// infinity or NaN, so those are written as strings and must be accepted as strings for a float.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveJsonFloats,
    ::testing::Values(FloatCase{0.1f, "0.1"}, FloatCase{0.3f, "0.3"}, FloatCase{1.0f, "1.0"},
                      FloatCase{-2.5f, "-2.5"}, FloatCase{0.0f, "0.0"}, FloatCase{16777216.0f, "16777216.0"},
                      FloatCase{123456.79f, "123456.79"}, FloatCase{1e-7f, "1e-07"},
                      FloatCase{3.4028235e38f, "3.4028235e+38"}, FloatCase{1.17549435e-38f, "1.1754944e-38"},
                      FloatCase{std::numeric_limits<float>::infinity(), "\"Infinity\""},
                      FloatCase{-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
                      FloatCase{std::numeric_limits<float>::quiet_NaN(), "\"NaN\""}));

TEST(SaveJsonRead, MissingMembersKeepConstructorValuesAndUnknownOnesAreIgnored)
{
    auto level = SaveJson::FromJson<LevelRecord>("{\"RealLevelIndex\":4,\"RemovedLongAgo\":[1,2],\"x\":{}}");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->RealLevelIndex, 4);
    EXPECT_EQ(level->LastPlayerLevelIndex, -1);
    EXPECT_FALSE(level->IsPlayingRandomLevel);
}

TEST(SaveJsonRead, ListsAndObjectsFillInPlaceWhileArraysAreReplaced)
{
    Nested nested;
    // Each value leaves something out, so the checks can tell an object that was filled from one
    // that was made anew.
    ASSERT_TRUE(SaveJson::Populate("{\"entry\":{\"Volume\":0.75},\"list\":[8,9],\"array\":[8,9],"
                                   "\"pointer\":{\"Volume\":1.0},\"maybe\":{\"AudioType\":1},"
                                   "\"entries\":[{\"Volume\":0.2},{}]}",
                                   nested));
    EXPECT_EQ(nested.entry.AudioType, AudioKind::Sound) << "the nested object was filled, not remade";
    EXPECT_EQ(nested.entry.Volume, 0.75f);
    // The elements read are appended: 7 was there, 8 and 9 follow. A type whose constructor puts
    // elements in such a list keeps them in addition to those in the text.
    EXPECT_THAT(nested.list, ::testing::ElementsAre(7, 8, 9));
    EXPECT_THAT(nested.array, ::testing::ElementsAre(8, 9));
    ASSERT_TRUE(nested.pointer);
    EXPECT_EQ(nested.pointer->AudioType, AudioKind::Sound);
    EXPECT_EQ(nested.pointer->Volume, 1.0f);
    ASSERT_TRUE(nested.maybe);
    EXPECT_EQ(nested.maybe->AudioType, AudioKind::Sound);
    // The optional was empty, so a new entry was made and its volume is the constructor's 1.0. The
    // empty object in "entries" gets the same value.
    EXPECT_EQ(nested.maybe->Volume, 1.0f);
    ASSERT_EQ(nested.entries.size(), 2u);
    EXPECT_EQ(nested.entries[0].Volume, 0.2f);
    EXPECT_EQ(nested.entries[1].Volume, 1.0f);

    // An explicit null clears the pointer and the optional, whereas a missing member would have
    // left them alone.
    ASSERT_TRUE(SaveJson::Populate("{\"pointer\":null,\"maybe\":null}", nested));
    EXPECT_FALSE(nested.pointer);
    EXPECT_FALSE(nested.maybe);
}

TEST(SaveJsonRead, LiteralNullGivesNothing)
{
    // Null is a valid answer and not an error, so callers must test the pointer before using it.
    EXPECT_EQ(SaveJson::FromJson<LevelRecord>("null"), nullptr);
    EXPECT_EQ(SaveJson::FromJson<LevelRecord>("  null \n"), nullptr);
}

struct ErrorCase
{
    const char* json;
    const char* message;
};

class SaveJsonErrors : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(SaveJsonErrors, NameTheMemberAndTheReason)
{
    try
    {
        SaveJson::FromJson<Kinds>(GetParam().json);
        FAIL() << "no error for " << GetParam().json;
    }
    catch (const SaveJsonError& error)
    {
        // Only the start is compared, so a row can stop before the detail that the JSON library
        // adds.
        EXPECT_THAT(error.what(), ::testing::StartsWith(GetParam().message));
    }
}

// The prefix is the path to the value: "numbers[1]" for an element, "missing.Volume" for a nested
// member, "counts.a" for a map key, and none when the top level itself is wrong. Nothing is
// rounded or converted to fit: 3000000000 is above the 32-bit limit of 2147483647, 1.5 is not
// whole, and 1 is not a boolean. The byte rows are overlong forms, an encoded surrogate, code
// points above U+10FFFF and a byte that UTF-8 never uses; the last row escapes a lone surrogate.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveJsonErrors,
    ::testing::Values(
        ErrorCase{"{\"small\":\"x\"}", "small: expected an integer, found a string \"x\""},
        ErrorCase{"{\"small\":3000000000}",
                  "small: expected an integer in the field's range, found an integer"},
        ErrorCase{"{\"small\":1.5}", "small: expected a whole number in the field's range"},
        ErrorCase{"{\"huge\":-1}", "huge: expected an integer in the field's range"},
        ErrorCase{"{\"flag\":1}", "flag: expected a boolean, found an integer 1"},
        ErrorCase{"{\"ratio\":1e300}", "ratio: expected a number in the range of a float"},
        ErrorCase{"{\"numbers\":[1,\"a\"]}", "numbers[1]: expected an integer, found a string"},
        ErrorCase{"{\"numbers\":{}}", "numbers: expected an array, found an object"},
        ErrorCase{"{\"missing\":{\"Volume\":\"loud\"}}", "missing.Volume: expected a number, found a string"},
        ErrorCase{"{\"counts\":{\"a\":true}}", "counts.a: expected an integer, found a boolean"},
        ErrorCase{"[1]", "expected an object, found an array"},
        ErrorCase{"{\"flag\":tru", "flag: not valid JSON"}, ErrorCase{"", "not valid JSON"},
        // Whatever the JSON library refuses is a read error at the member where it stopped.
        ErrorCase{"{\"small\":1e400}",
                  "small: not valid JSON (number overflow parsing '1e400' at line 1, column 10)"},
        ErrorCase{"{\"numbers\":[1,-1e999]}", "numbers[1]: not valid JSON (number overflow parsing '-1e999'"},
        ErrorCase{"{\"text\":\"\xC0\x80\"}", "text: not valid JSON (parse error at line 1, column 10: "},
        ErrorCase{"{\"text\":\"\xE0\x80\xAF\"}", "text: not valid JSON (parse error"},
        ErrorCase{"{\"text\":\"\xED\xA0\x80\"}", "text: not valid JSON (parse error"},
        ErrorCase{"{\"text\":\"\xF4\x90\x80\x80\"}", "text: not valid JSON (parse error"},
        ErrorCase{"{\"text\":\"\xF5\x80\x80\x80\"}", "text: not valid JSON (parse error"},
        ErrorCase{"{\"text\":\"\xFF\"}", "text: not valid JSON (parse error"},
        ErrorCase{"{\"text\":\"\\udc00\"}", "text: not valid JSON (parse error"}));

TEST(SaveJsonRead, WholeNumbersWrittenWithAFractionAreAcceptedForIntegers)
{
    // 4.0e3 is exactly 4000, so no information is lost; 1.5 for the same kind of field is an error
    // in the table above.
    auto kinds = SaveJson::FromJson<Kinds>("{\"small\":-3.0,\"big\":4.0e3}");
    ASSERT_TRUE(kinds);
    EXPECT_EQ(kinds->small, -3);
    EXPECT_EQ(kinds->big, 4000);
}

struct StringCase
{
    // A std::string rather than a C string, since one row holds a NUL byte in the middle.
    std::string text;
    std::string json;
};

class SaveJsonStrings : public ::testing::TestWithParam<StringCase>
{
};

TEST_P(SaveJsonStrings, EscapeOnlyWhatJsonRequiresAndReplaceInvalidUtf8)
{
    std::string out;
    SaveJson::AppendString(out, GetParam().text);
    EXPECT_EQ(out, GetParam().json);
    // Whatever was written parses back; valid text comes back unchanged.
    auto parsed = SaveJson::Parse(out).get<std::string>();
    // EF BF BD is the replacement character. Where it is expected, the original bytes are gone and
    // can't come back, so those rows only show that the output parses.
    if (GetParam().json.find("\xEF\xBF\xBD") == std::string::npos)
    {
        EXPECT_EQ(parsed, GetParam().text);
    }
}

// Control characters below 0x20 are escaped, by short forms where JSON has them, while 0x7F,
// slashes and non-ASCII text pass through unchanged. Each invalid byte gets a replacement of its
// own: the cut sequence E6 9E gives two, the encoded surrogate three. The explicit lengths matter
// for the NUL row, where the constructor would otherwise stop after "nul".
INSTANTIATE_TEST_SUITE_P(
    Table, SaveJsonStrings,
    ::testing::Values(
        StringCase{"plain / text", "\"plain / text\""}, StringCase{"q\"b\\s", "\"q\\\"b\\\\s\""},
        StringCase{"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        StringCase{std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
        StringCase{std::string("nul\0x", 5), "\"nul\\u0000x\""}, StringCase{"Æble 林檎 🍎", "\"Æble 林檎 🍎\""},
        StringCase{"bad \xff byte", "\"bad \xEF\xBF\xBD byte\""},
        StringCase{"cut \xE6\x9E", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
        StringCase{"overlong \xC0\xAF", "\"overlong \xEF\xBF\xBD\xEF\xBF\xBD\""},
        StringCase{"surrogate \xED\xA0\x80", "\"surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}));
