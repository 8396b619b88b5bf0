/*
 * Checks how JSON files become typed values and what is reported when they do not fit. Loading a
 * Sample runs its ReadAsset overload, which names the fields and reaches the overloads for Part
 * and Shape through the nested list. The fixture points the loader's static root at a temporary
 * folder, where the tests put their files before loading them by relative name. They then compare
 * the loaded value, the file, field path and problem of the AssetError, or the log.
 */
#include "core/assets/AssetLoader.h"

#include "platform/core/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Orchardine
{
namespace
{

enum class Shape
{
    Round,
    Square
};

struct Part
{
    std::string name;
    Shape shape = Shape::Round;
};

// Accepts just the two listed spellings; other text fails with a message that names them in this
// order, as the "Oval" case below expects.
void ReadAsset(const AssetReader& in, Shape& out)
{
    in.ReadEnum(out, {{"Round", Shape::Round}, {"Square", Shape::Square}});
}

void ReadAsset(const AssetReader& in, Part& out)
{
    in.Field("name", out.name);
    // The third argument is the value for an absent field, so {"name": "stem"} yields Round, while
    // a field read with two arguments is required.
    in.Field("shape", out.shape, Shape::Round);
}

struct Sample
{
    std::int32_t count = 0;
    float speed = 0;
    bool enabled = false;
    std::string title;
    std::vector<Part> parts;
    Platform::Color tint;
    IntToggle timer;
};

// The defaults for speed and enabled (1.5 and true) differ from the initial values in Sample (0
// and false), so a test can tell a default that was applied from a member that was never touched.
void ReadAsset(const AssetReader& in, Sample& out)
{
    in.Field("count", out.count);
    in.Field("speed", out.speed, 1.5f);
    in.Field("enabled", out.enabled, true);
    in.Field("title", out.title);
    in.Field("parts", out.parts);
    in.Field("tint", out.tint, Platform::Color(0, 0, 0, 0.5f));
    in.Field("timer", out.timer, IntToggle{false, 60});
}

class AssetLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override { AssetLoader::SetRoot(dir.Path()); }
    // The root outlives the fixture because it is static; without the reset the next user of the
    // loader would start from this test's folder.
    void TearDown() override { AssetLoader::SetRoot({}); }

    // The unnamed stream dies at the end of the statement, which flushes and closes the file
    // before the loader opens it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    Testing::TempDir dir;
};

TEST_F(AssetLoaderTest, ReadsEveryFieldAndAppliesDefaults)
{
    // An unasked-for "_note" passes here, whereas the unasked-for "colour" in the error table is
    // refused.
    Write("sample.json", R"({"count": 3, "title": "Orchard", "_note": "ignored",
        "parts": [{"name": "stem"}, {"name": "leaf", "shape": "Square"}],
        "tint": [0.25, 0.5, 1], "timer": {"enabled": true, "value": 90}})");
    Sample sample = AssetLoader::Load<Sample>("sample.json");
    EXPECT_EQ(sample.count, 3);
    EXPECT_FLOAT_EQ(sample.speed, 1.5f);
    EXPECT_TRUE(sample.enabled);
    EXPECT_EQ(sample.title, "Orchard");
    ASSERT_EQ(sample.parts.size(), 2u);
    EXPECT_EQ(sample.parts[0].shape, Shape::Round);
    EXPECT_EQ(sample.parts[1].name, "leaf");
    EXPECT_EQ(sample.parts[1].shape, Shape::Square);
    // Three components give an alpha of 1, not the 0.5 of the default colour: a default replaces a
    // missing field as a whole and does not fill gaps in a present one.
    EXPECT_EQ(sample.tint, Platform::Color(0.25f, 0.5f, 1, 1));
    EXPECT_EQ(sample.timer, (IntToggle{true, 90}));
}

struct BadCase
{
    const char* text;
    const char* fieldPath;
    const char* problem;
};

class AssetLoaderErrors : public AssetLoaderTest, public ::testing::WithParamInterface<BadCase>
{
};

TEST_P(AssetLoaderErrors, NameTheFileTheFieldAndTheProblem)
{
    Write("bad.json", GetParam().text);
    try
    {
        AssetLoader::Load<Sample>("bad.json");
        FAIL() << "no error for " << GetParam().text;
    }
    catch (const AssetError& error)
    {
        // The error carries the full normalised path, not the relative name given to Load.
        EXPECT_EQ(error.File(), (dir.Path() / "bad.json").lexically_normal().string());
        EXPECT_EQ(error.FieldPath(), GetParam().fieldPath);
        EXPECT_EQ(error.Problem(), GetParam().problem);
    }
}

// Paths join members with dots, index array elements from 0 and are empty for the document itself.
// Values are not converted: "3" and 2.5 are no integers, and 1 is no boolean. 3000000000 exceeds
// the 32-bit maximum of 2147483647, and -1e300 fits a double but not a float. The last two texts
// are ordinary literals because a raw string would not turn \n and \xF5 into single bytes. In the
// 1e400 case the parser's overflow is reported, not the unknown name "size".
INSTANTIATE_TEST_SUITE_P(
    Table, AssetLoaderErrors,
    ::testing::Values(
        BadCase{R"({"title": "t", "parts": []})", "count", "missing field"},
        BadCase{R"({"count": "3", "title": "t", "parts": []})", "count",
                "expected an integer, found the string \"3\""},
        BadCase{R"({"count": 2.5, "title": "t", "parts": []})", "count",
                "expected an integer, found the number 2.5"},
        BadCase{R"({"count": 3000000000, "title": "t", "parts": []})", "count",
                "integer 3000000000 is out of range"},
        BadCase{R"({"count": 1, "enabled": 1, "title": "t", "parts": []})", "enabled",
                "expected true or false, found the number 1"},
        BadCase{R"({"count": 1, "title": "t", "parts": {}})", "parts", "expected an array, found an object"},
        BadCase{R"({"count": 1, "title": "t", "parts": [{"name": "a"}, {"name": "b", "shape": "Oval"}]})",
                "parts[1].shape", "unknown value \"Oval\" (expected one of: Round, Square)"},
        BadCase{R"({"count": 1, "title": "t", "parts": [{"name": "a", "colour": 1}]})", "parts[0].colour",
                "unknown field"},
        BadCase{R"({"count": 1, "title": "t", "parts": [], "tint": [1, 2, 0]})", "tint[1]",
                "a colour component lies in 0..1, found 2"},
        BadCase{R"({"count": 1, "title": "t", "parts": [], "tint": [1, 1]})", "tint",
                "a colour has 3 or 4 components (r, g, b[, a]), found 2"},
        BadCase{R"({"count": 1, "title": "t", "parts": [], "timer": {"enabled": true}})", "timer.value",
                "missing field"},
        BadCase{R"([1, 2])", "", "expected an object, found an array"},
        BadCase{R"({"count": 1, "speed": -1e300, "title": "t", "parts": []})", "speed",
                "expected a number in the range of a float, found the number -1e+300"},
        BadCase{"{\"count\": 1, \"title\": \"t\",\n  \"parts\": [{\"name\": \"a\", \"size\": 1e400}]}",
                "parts[0].size", "invalid JSON: number overflow parsing '1e400' at line 2, column 35"},
        BadCase{"{\"count\": 1, \"title\": \"\xF5\x80\"}", "title",
                "invalid JSON: parse error at line 1, column 24: syntax error while parsing value - invalid "
                "string: ill-formed UTF-8 byte; last read: '\"?'"}));

TEST_F(AssetLoaderTest, BrokenJsonIsReportedWithItsLine)
{
    Write("broken.json", "{\n  \"count\": 1,\n  \"title\" \"t\"\n}");
    try
    {
        AssetLoader::ReadDocument("broken.json");
        FAIL();
    }
    catch (const AssetError& error)
    {
        EXPECT_EQ(error.FieldPath(), "title"); // the member being read when the text broke off
        EXPECT_TRUE(error.Problem().starts_with("invalid JSON: parse error at line 3, column "))
            << error.Problem();
    }
}

TEST_F(AssetLoaderTest, MissingFileIsReported)
{
    try
    {
        AssetLoader::Load<Sample>("nowhere/none.json");
        FAIL();
    }
    catch (const AssetError& error)
    {
        EXPECT_EQ(error.Problem(), "cannot open the file");
        EXPECT_NE(error.File().find("nowhere/none.json"), std::string::npos);
    }
}

TEST_F(AssetLoaderTest, TryLoadLogsAndKeepsTheOldValue)
{
    // The failure is expected, so it is kept off the console while the capture still receives it.
    // The checks that follow are EXPECTs, which carry on after a failure, so the last line still
    // turns the console back on.
    Platform::Log::SetConsoleEnabled(false);
    Platform::LogCapture log;
    Write("bad.json", R"({"count": true})");
    Sample sample;
    // 7 is neither the initial value nor one from the file, so finding it afterwards shows that
    // the failed load left the target's count alone.
    sample.count = 7;
    EXPECT_FALSE(AssetLoader::TryLoad("bad.json", sample));
    EXPECT_EQ(sample.count, 7);
    EXPECT_TRUE(log.Contains("[Assets]: "));
    EXPECT_TRUE(log.Contains("bad.json: count: expected an integer, found true"));
    Platform::Log::SetConsoleEnabled(true);
}

TEST_F(AssetLoaderTest, WrittenDocumentReadsBackAndLeavesNoTemporaryFile)
{
    // Each inner pair starts with a string, so the list becomes a JSON object. An ordered_json
    // compares its members in sequence, so the read-back check covers their order too.
    nlohmann::ordered_json document = {
        {"count", 4}, {"title", "x"}, {"parts", nlohmann::ordered_json::array()}};
    AssetLoader::WriteDocument("out.json", document);
    EXPECT_EQ(AssetLoader::ReadDocument("out.json"), document);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.json.tmp"));
    // Writing does not create missing folders; it throws instead.
    EXPECT_THROW(AssetLoader::WriteDocument("missing-folder/out.json", document), AssetError);
}

} // namespace
} // namespace Orchardine
