/*
 * Checks text measuring, line breaking, alignment, glyph drawing, inline sprites, colour tags,
 * auto sizing and font loading. Exact widths are worked out by hand from a monospaced font, while
 * a proportional one serves where ratios or bounds are enough. In the cases built on TextTest,
 * SetUp loads both fonts and registers a sprite, MakeText puts a text under the shared canvas, and
 * the test reads the preferred size, the layout or the quads that Populate writes into a mesh. The
 * markup parser is tested alone, without the fixture.
 */
#include "UiFixture.h"

#include "platform/render/SpriteRegistry.h"
#include "platform/render/Texture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Font.h"
#include "platform/ui/InlineSprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMarkup.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fstream>

using namespace Orchardine::Platform;
using Orchardine::Testing::UiFixture;

namespace
{
// DejaVu Sans Mono: every glyph advances 1233 font units; ascender 1901, descender -483. At a font
// size of 23.84 units one font unit is 0.01 units, so a glyph is 12.33 wide.
constexpr const char* MONO_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// The font size counts from ascender to descender: 1901 + 483 = 2384 font units × 0.01 = 23.84. A
// single line is therefore exactly this tall.
constexpr float MONO_SIZE = 23.84f;
constexpr float MONO_ADVANCE = 12.33f;

// The check is non-fatal, since gtest's ASSERT macros cannot be used in a function that returns a
// value. A failed load puts the loader's message into the report.
std::shared_ptr<Font> LoadFont(const std::string& path)
{
    std::string error;
    std::shared_ptr<Font> font = Font::Load(path, &error);
    EXPECT_TRUE(font) << error;
    return font;
}

class TextTest : public UiFixture
{
protected:
    void SetUp() override
    {
        // The engine and the screen have to be ready before the canvas and the texture are made.
        UiFixture::SetUp();
        mono = LoadFont(MONO_FONT);
        gameFont = LoadFont(std::string(ORCHARDINE_SOURCE_DIR) + "/assets/fonts/Quicksand-Bold.ttf");
        canvas = MakeCanvas();
        // The picture is twice as wide as it is high, so tests can tell it by its width from the
        // square coin used for the alias.
        std::vector<std::uint8_t> pixels(64 * 32 * 4, 255);
        coins = std::make_shared<const Sprite>("Coins", Texture::FromRgba(64, 32, pixels, "coins"),
                                               PixelRect{0, 0, 64, 32});
        SpriteRegistry::Register(coins);
    }

    // Aliases and registered sprites are static and outlive a test; left in place, they would
    // change what a sprite tag means in the next one. They are cleared before the base class takes
    // the engine down.
    void TearDown() override
    {
        InlineSprites::ClearAliases();
        SpriteRegistry::Clear();
        UiFixture::TearDown();
    }

    Text* MakeText(const std::string& value, glm::vec2 size, std::shared_ptr<Font> font, float fontSize)
    {
        RectTransform* rect =
            MakeRect("text", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        Text* text = Add<Text>(*rect);
        text->SetFont(std::move(font));
        text->SetFontSize(fontSize);
        text->SetText(value);
        return text;
    }

    // Widths are given in glyphs, so the wrapping table can be written as character counts. This
    // holds only for the monospaced font at MONO_SIZE.
    static std::vector<float> LineWidths(const Text& text)
    {
        std::vector<float> widths;
        for (const auto& line : text.Layout().Lines())
            widths.push_back(line.width / MONO_ADVANCE);
        return widths;
    }

    std::shared_ptr<Font> mono, gameFont;
    Canvas* canvas = nullptr;
    SpritePtr coins;
};

MATCHER_P(NearAll, expected, "")
{
    // The lengths are compared first because the loop uses one index for both lists; a missing or
    // extra line then counts as a mismatch.
    if (arg.size() != expected.size()) return false;
    for (size_t i = 0; i < arg.size(); ++i)
        if (std::abs(arg[i] - expected[i]) > 1e-3f) return false;
    return true;
}
} // namespace

TEST_F(TextTest, MeasuresAKnownStringFromTheFontMetrics)
{
    Text* text = MakeText("0123456789", {1000, 100}, mono, MONO_SIZE);
    text->SetWrapping(false);
    EXPECT_NEAR(text->PreferredWidth(), 10 * MONO_ADVANCE, 1e-3f);
    EXPECT_NEAR(text->PreferredHeight(), MONO_SIZE, 1e-3f);
    // The first line counts with the font size and the second adds the font's line height, which
    // need not be the same number.
    EXPECT_NEAR(text->Measure("0123456789\nab").y, MONO_SIZE + mono->LineHeight(MONO_SIZE), 1e-3f);

    // A proportional font: measures scale with the size, repeated letters add up.
    Text* game = MakeText("Level 12", {1000, 100}, gameFont, 40);
    float width40 = game->PreferredWidth();
    EXPECT_GT(width40, 0);
    game->SetFontSize(80);
    // Doubling the size must double the width, so advances rounded to whole units would show up
    // here.
    EXPECT_NEAR(game->PreferredWidth(), 2 * width40, 1e-3f);
    EXPECT_NEAR(game->Measure("iiii").x, 4 * game->Measure("i").x, 1e-3f);
    EXPECT_EQ(game->Measure(""), glm::vec2(0.0f));
}

struct WrapCase
{
    const char* text;
    // Limits that force a break end in .5, so float rounding cannot push a glyph over the edge.
    float widthInGlyphs;
    std::vector<float> lineWidths; // in glyphs
};

class TextWrapping : public TextTest, public ::testing::WithParamInterface<WrapCase>
{
};

TEST_P(TextWrapping, BreaksAtSpacesAndInsideOverlongWords)
{
    const WrapCase& c = GetParam();
    Text* text = MakeText(c.text, {c.widthInGlyphs * MONO_ADVANCE, 500}, mono, MONO_SIZE);
    EXPECT_THAT(LineWidths(*text), NearAll(c.lineWidths));
    float lines = float(c.lineWidths.size());
    // The height is one font size plus a line height for each further line. Blank lines count too,
    // so the case with an empty middle line has three.
    EXPECT_NEAR(text->PreferredHeight(), MONO_SIZE + (lines - 1) * mono->LineHeight(MONO_SIZE), 1e-3f);
}

// Spaces at a break belong to neither line: "aaa bbb" counts 7, and both spaces in the fifth case
// vanish. In "aa abcdefgh b" the long word first moves to a fresh line and is then cut into 4 and
// 4, after which b no longer fits behind efgh. A blank line stays with width 0, and a br tag
// breaks like a newline.
INSTANTIATE_TEST_SUITE_P(
    Table, TextWrapping,
    ::testing::Values(WrapCase{"aaa bbb ccc", 7.5f, {7, 3}}, WrapCase{"aaa bbb ccc", 100, {11}},
                      WrapCase{"abcdefghij", 4.5f, {4, 4, 2}}, WrapCase{"aa abcdefgh b", 4.5f, {2, 4, 4, 1}},
                      WrapCase{"aa  bb", 3.5f, {2, 2}}, WrapCase{"ab\n\ncd", 100, {2, 0, 2}},
                      WrapCase{"ab<br>cd", 100, {2, 2}}));

TEST_F(TextTest, AlignmentPlacesLinesInTheRectangle)
{
    struct Case
    {
        TextAnchor anchor;
        float expectedLeft; // of the line, in units from the rectangle's left edge (400 wide)
        float expectedTop;  // of the text block, from the rectangle's top edge (200 high)
    };
    // The four glyphs are 49.32 wide. Centred, they start at 200 - 24.66 = 175.34 from the left
    // and 100 - 11.92 = 88.08 from the top; at the lower right it is 350.68 and 176.16.
    for (Case c : {Case{TextAnchor::UpperLeft, 0, 0},
                   Case{TextAnchor::MiddleCenter, 200 - 2 * MONO_ADVANCE, 100 - MONO_SIZE / 2},
                   Case{TextAnchor::LowerRight, 400 - 4 * MONO_ADVANCE, 200 - MONO_SIZE}})
    {
        Text* text = MakeText("MMMM", {400, 200}, mono, MONO_SIZE);
        text->SetAlignment(c.anchor);
        UIMesh mesh;
        text->Populate(mesh, 1.0f);
        ASSERT_EQ(mesh.quads.size(), 4u);
        // Glyph pictures lie inside their advance cells and inside the ascender-descender band.
        UIRect rect = text->GetRectTransform().Rect();
        for (size_t i = 0; i < 4; ++i)
        {
            // positions[0] is the bottom left corner and positions[2] the top right. The expected
            // top is counted downwards, so it is taken off YMax.
            const UIQuad& quad = mesh.quads[i];
            float cellLeft = rect.x + c.expectedLeft + float(i) * MONO_ADVANCE;
            EXPECT_GE(quad.positions[0].x, cellLeft - 1);
            EXPECT_LE(quad.positions[2].x, cellLeft + MONO_ADVANCE + 1);
            float top = rect.YMax() - c.expectedTop;
            EXPECT_LE(quad.positions[2].y, top + 1);
            EXPECT_GE(quad.positions[0].y, top - MONO_SIZE - 1);
        }
        // The cases share one canvas, so each text is removed before the next is made.
        GameObject::DestroyImmediate(&text->GetGameObject());
    }
}

TEST_F(TextTest, GlyphsAreRasterisedIntoTheAtlasAtTheCanvasPixelSize)
{
    Text* text = MakeText("l", {400, 200}, gameFont, 40);
    text->SetColor(Color::Red());
    UIMesh mesh;
    text->Populate(mesh, 2.0f); // a canvas drawn at two pixels per unit
    ASSERT_EQ(mesh.quads.size(), 1u);
    const UIQuad& quad = mesh.quads[0];
    EXPECT_EQ(quad.color, Color::Red());
    Texture* page = Texture::Find(quad.texture);
    ASSERT_NE(page, nullptr);
    // The picture is about twice as tall in pixels as the glyph is in canvas units.
    float heightUnits = quad.positions[2].y - quad.positions[0].y;
    // v grows downwards like the rows of the picture, so the bottom corner has the larger v and
    // the difference is positive.
    float heightPixels = (quad.uvs[0].y - quad.uvs[2].y) * float(page->Height());
    EXPECT_NEAR(heightPixels, 2 * heightUnits, 0.5f);
    // The stroke of the "l" has full coverage in its middle.
    int x = int((quad.uvs[0].x + quad.uvs[2].x) * 0.5f * page->Width());
    int y = int((quad.uvs[0].y + quad.uvs[2].y) * 0.5f * page->Height());
    // The top byte of the pixel holds the coverage.
    EXPECT_GT(page->PixelAt(x, y) >> 24, 200u);
}

TEST_F(TextTest, SpriteTagsDrawTheNamedSpriteInline)
{
    float digits = MONO_ADVANCE * 2;
    // The name may be bare or in either kind of quotes, upper case in the tag makes no difference,
    // and the extra attribute does not disturb the result.
    for (const char* value :
         {"<sprite name=Coins>25", "<sprite name=\"Coins\">25", "<SPRITE name='Coins' tint=1>25"})
    {
        Text* text = MakeText(value, {1000, 200}, mono, MONO_SIZE);
        // The sprite is as tall as the font size and twice as wide: 47.68, plus 24.66 for two
        // digits, makes 72.34.
        EXPECT_NEAR(text->PreferredWidth(), 2 * MONO_SIZE + digits, 1e-3f) << value; // the sprite is 2:1
        UIMesh mesh;
        text->Populate(mesh, 1.0f);
        // Quads come in text order, so the sprite is first and the two digits follow from another
        // texture.
        ASSERT_EQ(mesh.quads.size(), 3u) << value;
        const UIQuad& sprite = mesh.quads[0];
        EXPECT_EQ(sprite.texture, coins->TextureId());
        EXPECT_NEAR(sprite.positions[2].y - sprite.positions[0].y, MONO_SIZE, 1e-3f);
        EXPECT_NEAR(sprite.positions[2].x - sprite.positions[0].x, 2 * MONO_SIZE, 1e-3f);
        EXPECT_EQ(sprite.uvs[0], coins->UvMin());
        EXPECT_NE(mesh.quads[1].texture, coins->TextureId());
        GameObject::DestroyImmediate(&text->GetGameObject());
    }
}

TEST_F(TextTest, TagNamesCanBeAliasesOfRegistryNames)
{
    std::vector<std::uint8_t> pixels(32 * 32 * 4, 255);
    auto coin =
        std::make_shared<const Sprite>("ui/coin", Texture::FromRgba(32, 32, pixels), PixelRect{0, 0, 32, 32});
    SpriteRegistry::Register(coin);
    InlineSprites::SetAlias("Coins", "ui/coin"); // the tag now shows the square coin, not the 2:1 sprite
    Text* text = MakeText("+5 <sprite name=Coins>", {1000, 200}, mono, MONO_SIZE);
    UIMesh mesh;
    text->Populate(mesh, 1.0f);
    // The space draws no quad, which leaves the plus, the five and the coin. It still counts in
    // the width: 3 × 12.33 + 23.84 = 60.83.
    ASSERT_EQ(mesh.quads.size(), 3u);
    EXPECT_EQ(mesh.quads[2].texture, coin->TextureId());
    EXPECT_NEAR(text->PreferredWidth(), 3 * MONO_ADVANCE + MONO_SIZE, 1e-3f);
    Text* direct = MakeText("<sprite name=ui/coin>", {1000, 200}, mono, MONO_SIZE);
    EXPECT_NEAR(direct->PreferredWidth(), MONO_SIZE, 1e-3f);
}

TEST_F(TextTest, UnknownSpritesAreReportedAndMalformedTagsStayText)
{
    Text* unknown = MakeText("<sprite name=Gems>7", {1000, 200}, mono, MONO_SIZE);
    // An unknown sprite takes up no width, so only the 7 is measured, and the log is where the
    // missing name shows.
    EXPECT_NEAR(unknown->PreferredWidth(), MONO_ADVANCE, 1e-3f);
    EXPECT_TRUE(log.Contains("Gems"));

    Text* literal = MakeText("<sprite>", {1000, 200}, mono, MONO_SIZE);
    // Without a name this is not a sprite tag, so its 8 characters are measured as text. Turning
    // rich text off does the same to the valid tag below, which is 19 characters long.
    EXPECT_NEAR(literal->PreferredWidth(), 8 * MONO_ADVANCE, 1e-3f);
    literal->SetText("<sprite name=Coins>");
    literal->SetRichText(false);
    EXPECT_NEAR(literal->PreferredWidth(), 19 * MONO_ADVANCE, 1e-3f);
}

TEST_F(TextTest, ColourTagsTintTheirRunAndKeepTheTextAlpha)
{
    // Colour tags nest: closing red returns to green for c, and closing green returns to the
    // text's own colour for d. A tag replaces the colour but not the alpha, which stays at the
    // text's 0.5.
    Text* text = MakeText("<color=#00FF00>a<color=red>b</color>c</color>d", {1000, 200}, mono, MONO_SIZE);
    text->SetColor(Color(1, 1, 1, 0.5f));
    UIMesh mesh;
    text->Populate(mesh, 1.0f);
    ASSERT_EQ(mesh.quads.size(), 4u);
    EXPECT_EQ(mesh.quads[0].color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(mesh.quads[1].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(mesh.quads[2].color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(mesh.quads[3].color, Color(1, 1, 1, 0.5f));
}

TEST_F(TextTest, AutoSizeShrinksTheFontUntilTheTextFits)
{
    Text* text = MakeText("A long caption that will not fit", {200, 60}, gameFont, 60);
    text->SetAutoSize(true);
    text->SetMinFontSize(8);
    EXPECT_LT(text->DrawnFontSize(), 60);
    EXPECT_GE(text->DrawnFontSize(), 8);
    EXPECT_LE(text->Layout().Size().x, 200.01f);
    EXPECT_LE(text->Layout().Size().y, 60.01f);
    // The fit has to start again from the font size that was set, not from the last shrunken one,
    // or a short text would stay small.
    text->SetText("Hi");
    EXPECT_EQ(text->DrawnFontSize(), 60); // fits at full size
}

TEST_F(TextTest, ASizeFitterTakesThePreferredSize)
{
    // At 7.5 glyphs the text wraps into two lines, so the fitter must raise the height from 10 to
    // a font size plus a line height.
    Text* text = MakeText("aaa bbb ccc", {7.5f * MONO_ADVANCE, 10}, mono, MONO_SIZE);
    auto* fitter = Add<ContentSizeFitter>(*text);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(text->GetRectTransform().Size().y, MONO_SIZE + mono->LineHeight(MONO_SIZE), 1e-3f);
    // At 11 glyphs wide the text needs a single line. One update must settle both axes, so the
    // width has to be applied before the preferred height is taken; otherwise the height of two
    // lines would remain.
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(text->GetRectTransform().Size().x, 11 * MONO_ADVANCE, 1e-3f);
    EXPECT_NEAR(text->GetRectTransform().Size().y, MONO_SIZE, 1e-3f);
}

TEST_F(TextTest, BadFontFilesGiveAClearMessage)
{
    Orchardine::Testing::TempDir dir;
    std::string error;
    EXPECT_EQ(Font::Load(dir.Path() / "missing.ttf", &error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("missing.ttf"));

    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir.Path() / "broken.ttf") << "definitely not a font";
    EXPECT_EQ(Font::Load(dir.Path() / "broken.ttf", &error), nullptr);
    EXPECT_THAT(error,
                ::testing::AllOf(::testing::HasSubstr("Not a TrueType"), ::testing::HasSubstr("broken.ttf")));
    // Three bytes are too few for a font header, and short data has to end in a null font as well.
    EXPECT_EQ(Font::FromMemory({0, 1, 0}, "tiny", &error), nullptr);
}

TEST(TextMarkupTest, DecodesUtf8AndReplacesBrokenBytes)
{
    std::vector<TextElement> elements;
    // The input holds sequences of one, two, three and four bytes, then a byte that cannot start a
    // sequence and a lead byte cut off by the end. Each of the last two yields one U+FFFD.
    TextMarkup::Parse("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\x8E\xFF\xC3", true, elements);
    std::vector<char32_t> codepoints;
    for (const TextElement& e : elements)
        codepoints.push_back(e.codepoint);
    EXPECT_THAT(codepoints,
                ::testing::ElementsAre(U'a', U'\u00E9', U'\u20AC', U'\U0001F34E', 0xFFFD, 0xFFFD));
    EXPECT_EQ(TextMarkup::PlainText("<color=red>caf\xC3\xA9</color> <sprite name=Coins>5"), "caf\xC3\xA9 5");
    // Only tags that are known and well formed are dropped. The b tag is not known and a colour of
    // two hex digits is not valid, so both stay in the text, closing tag included.
    EXPECT_EQ(TextMarkup::PlainText("<b>x</b> <color=#12>y"), "<b>x</b> <color=#12>y");
}
