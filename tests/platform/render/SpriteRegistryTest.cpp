/*
 * Checks the way from picture files to drawable sprites: listing a folder, packing pictures into
 * atlas pages, decoding on demand, and looking sprites up by name. Tests write generated pictures
 * into a temporary folder, load it, and compare texture pixels with the values the generator must
 * have produced. The registry is static, so the fixture clears it before and after each test.
 * Failures are expected in the load report, in the captured log, or in both. AtlasBuilder, Sprite
 * and Texture are also tested directly, without files.
 */
#include "platform/core/LogCapture.h"
#include "platform/render/AtlasBuilder.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SpriteRegistry.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fstream>

using namespace Orchardine::Platform;
using Orchardine::Testing::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// A picture whose every pixel encodes its own coordinates and a tag, so that any misplaced,
// flipped or bled pixel shows.
ImageFile::Image Pattern(int width, int height, std::uint8_t tag)
{
    // The cast comes before the multiplication so that the byte count is computed as size_t.
    ImageFile::Image image{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Coordinates take one byte each, so a picture wider or higher than 256 pixels would
            // repeat its pattern and hide misplaced pixels.
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = tag;
            p[3] = 255;
        }
    return image;
}

// Must mirror the byte layout of Pattern: x = 3, y = 5, tag = 2 gives 0xFF020503. The two agree
// only for coordinates up to 255, because x is not cut to a byte here and would spill into y.
std::uint32_t PatternPixel(int x, int y, std::uint8_t tag)
{
    return static_cast<std::uint32_t>(x) | (static_cast<std::uint32_t>(y) << 8) |
           (static_cast<std::uint32_t>(tag) << 16) | 0xFF000000u;
}

void WritePattern(const std::filesystem::path& file, int width, int height, std::uint8_t tag)
{
    std::filesystem::create_directories(file.parent_path());
    auto image = Pattern(width, height, tag);
    std::string error;
    // A failed ASSERT returns from this helper only, and the calling test carries on.
    ASSERT_TRUE(ImageFile::WritePng(file, width, height, image.rgba.data(), error)) << error;
}

// Every pixel of the sprite's rectangle matches the source picture.
void ExpectShows(const Sprite& sprite, int width, int height, std::uint8_t tag)
{
    // The size is checked first, so the loops stay inside the rectangle. Reading a pixel also
    // makes a file-backed texture decode itself, so calling this changes what HasPixels reports.
    const auto& r = sprite.Rect();
    ASSERT_EQ(r.width, width);
    ASSERT_EQ(r.height, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(sprite.GetTexture()->PixelAt(r.x + x, r.y + y), PatternPixel(x, y, tag))
                << sprite.Name() << " at " << x << "," << y;
}

class SpriteRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Several tests provoke warnings on purpose. LogCapture still receives them with the
        // console off.
        Log::SetConsoleEnabled(false);
        SpriteRegistry::Clear();
    }
    void TearDown() override
    {
        SpriteRegistry::Clear();
        Log::SetConsoleEnabled(true);
    }

    // Both members are made anew for each test and outlive TearDown, so the registry is cleared
    // while they still exist.
    TempDir dir;
    LogCapture log;
};
} // namespace

TEST_F(SpriteRegistryTest, LoadsAFolderIntoOneAtlasPageByName)
{
    WritePattern(dir / "tiles/apple.png", 20, 30, 1);
    WritePattern(dir / "tiles/cheese.png", 33, 17, 2);
    WritePattern(dir / "ui/button_green.png", 64, 24, 3);
    // The text file must be passed over silently: it is neither counted as loaded nor reported as
    // an error.
    std::ofstream(dir / "notes.txt") << "not a picture, not a PNG";

    auto report = SpriteRegistry::LoadFolder(dir.Path());
    EXPECT_TRUE(report.errors.empty());
    EXPECT_EQ(report.loaded, 3);
    EXPECT_EQ(report.pages, 1);
    // A name is the path below the loaded folder, with forward slashes and without the extension.
    EXPECT_THAT(SpriteRegistry::Names(), ElementsAre("tiles/apple", "tiles/cheese", "ui/button_green"));

    auto apple = SpriteRegistry::Get("tiles/apple");
    auto cheese = SpriteRegistry::Get("tiles/cheese");
    auto button = SpriteRegistry::Get("ui/button_green");
    ASSERT_TRUE(apple && cheese && button);
    EXPECT_EQ(apple->GetTexture(), cheese->GetTexture());
    EXPECT_EQ(apple->GetTexture(), button->GetTexture());
    ExpectShows(*apple, 20, 30, 1);
    ExpectShows(*cheese, 33, 17, 2);
    ExpectShows(*button, 64, 24, 3);
    EXPECT_EQ(apple->Pivot(), glm::vec2(0.5f, 0.5f));
    // No settings file is present, so the default of 100 pixels per unit applies: 20 x 30 pixels
    // give 0.2 x 0.3 units.
    EXPECT_EQ(apple->WorldSize(), glm::vec2(0.2f, 0.3f));
}

TEST_F(SpriteRegistryTest, DecodesNothingUntilAPageIsAskedForAndCanLetThePixelsGo)
{
    WritePattern(dir / "tiles/apple.png", 20, 30, 1);
    WritePattern(dir / "backgrounds/field.png", 90, 160, 2);
    SpriteLoadSettings settings;
    // The 90 x 160 picture exceeds 64 and gets its own texture, while the 20 x 30 one goes into an
    // atlas page. Two textures are needed to show that they decode independently.
    settings.ownTextureAbove = 64;
    SpriteRegistry::LoadFolder(dir.Path(), settings);
    auto apple = SpriteRegistry::Get("tiles/apple");
    auto field = SpriteRegistry::Get("backgrounds/field");
    ASSERT_TRUE(apple && field);
    EXPECT_NE(apple->GetTexture(), field->GetTexture()) << "the large picture has a texture of its own";
    EXPECT_FALSE(apple->GetTexture()->HasPixels()) << "only the sizes were read";
    EXPECT_FALSE(field->GetTexture()->HasPixels());
    EXPECT_EQ(field->GetTexture()->Width(), 90);

    // The pixel reads in here trigger the decoding of this texture.
    ExpectShows(*field, 90, 160, 2);
    EXPECT_FALSE(apple->GetTexture()->HasPixels()) << "each texture is decoded on its own";
    // Taking the pixels moves them out and leaves the texture as it was before decoding: 90 * 160
    // * 4 = 57600 bytes. The next read has to go back to the file, which must therefore still
    // exist.
    PixelBuffer taken = field->GetTexture()->TakePixels();
    EXPECT_EQ(taken.size(), 90u * 160u * 4u);
    EXPECT_FALSE(field->GetTexture()->HasPixels());
    ExpectShows(*field, 90, 160, 2); // made again from the file
    ExpectShows(*apple, 20, 30, 1);
}

TEST_F(SpriteRegistryTest, APictureThatGoesAwayAfterListingDrawsTransparentAndIsReported)
{
    WritePattern(dir / "tiles/apple.png", 8, 8, 1);
    WritePattern(dir / "tiles/pear.png", 8, 8, 2);
    SpriteRegistry::LoadFolder(dir.Path());
    // The order matters: the picture is already listed, so its name and size are known, but no
    // pixel has been read yet.
    std::filesystem::remove(dir / "tiles/pear.png");
    auto pear = SpriteRegistry::Get("tiles/pear");
    // The sprite is still handed out, and its area reads as zero, fully transparent. The failure
    // shows up only now, so it goes to the log and not into the report of LoadFolder.
    EXPECT_EQ(pear->GetTexture()->PixelAt(pear->Rect().x, pear->Rect().y), 0u);
    ExpectShows(*SpriteRegistry::Get("tiles/apple"), 8, 8, 1);
    EXPECT_TRUE(log.Contains("pear.png: cannot open the file"));
}

TEST_F(SpriteRegistryTest, RepeatsEdgesIntoThePaddingSoFilteringNeverBleeds)
{
    WritePattern(dir / "a.png", 8, 8, 1);
    WritePattern(dir / "b.png", 8, 8, 2);
    SpriteRegistry::LoadFolder(dir.Path());
    for (const char* name : {"a", "b"})
    {
        auto sprite = SpriteRegistry::Get(name);
        const auto& r = sprite->Rect();
        std::uint8_t tag = name[0] == 'a' ? 1 : 2;
        const auto& texture = *sprite->GetTexture();
        // The pixel just left of the rectangle repeats column 0, and the one just right of it
        // repeats column 7. Filtering at an edge then blends a colour with itself and not with the
        // neighbouring picture.
        EXPECT_EQ(texture.PixelAt(r.x - 1, r.y), PatternPixel(0, 0, tag)) << name;
        EXPECT_EQ(texture.PixelAt(r.x + 8, r.y + 7), PatternPixel(7, 7, tag)) << name;
    }
}

TEST_F(SpriteRegistryTest, LooksUpAssetPathsAndWarnsOnceForUnknownNames)
{
    WritePattern(dir / "tiles/apple.png", 4, 4, 1);
    SpriteRegistry::LoadFolder(dir.Path());
    // Get also accepts the asset path form, dropping the leading "sprites/" and the extension.
    EXPECT_EQ(SpriteRegistry::Get("sprites/tiles/apple.png"), SpriteRegistry::Get("tiles/apple"));
    EXPECT_EQ(SpriteRegistry::Get("tiles/pear"), nullptr);
    EXPECT_EQ(SpriteRegistry::Get("tiles/pear"), nullptr);
    // Two failed lookups of one name leave a single warning, so code that asks every frame does
    // not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Sprites]: no sprite named 'tiles/pear'"), 1);
    // Find is the quiet lookup: it returns null for an unknown name without logging.
    EXPECT_EQ(SpriteRegistry::Find("tiles/plum"), nullptr);
    EXPECT_FALSE(log.Contains("tiles/plum"));
}

TEST_F(SpriteRegistryTest, ReportsABrokenPictureByNameAndLoadsTheRest)
{
    WritePattern(dir / "tiles/apple.png", 4, 4, 1);
    std::filesystem::create_directories(dir / "tiles");
    // This file begins with the PNG signature but has no valid content after it, so checking the
    // signature alone would not catch it. The next file has no bytes at all.
    std::ofstream(dir / "tiles/broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\n truncated";
    std::ofstream(dir / "tiles/empty.png", std::ios::binary);

    auto report = SpriteRegistry::LoadFolder(dir.Path());
    EXPECT_EQ(report.loaded, 1);
    ASSERT_EQ(report.errors.size(), 2u);
    EXPECT_THAT(report.errors[0], HasSubstr("broken.png: not a readable picture"));
    EXPECT_THAT(report.errors[1], HasSubstr("empty.png"));
    EXPECT_TRUE(log.Contains("[Sprites]: "));
    EXPECT_NE(SpriteRegistry::Get("tiles/apple"), nullptr);
}

// Settings are keyed by sprite name. A malformed value costs only itself: it is reported and
// replaced by its default, and the sprite still loads.
TEST_F(SpriteRegistryTest, AppliesPerSpriteSettingsAndReportsMalformedOnes)
{
    WritePattern(dir / "ui/panel.png", 40, 40, 1);
    WritePattern(dir / "tiles/apple.png", 128, 128, 2);
    WritePattern(dir / "tiles/pear.png", 16, 16, 3);
    std::ofstream(dir / "sprites.json") << R"({
        "ui/panel": { "border": [10, 12, 10, 8], "pivot": [0, 1] },
        "tiles/apple": { "pixelsPerUnit": 128 },
        "tiles/pear": { "pixelsPerUnit": -4, "pivot": "centre" }
    })";
    auto report = SpriteRegistry::LoadFolder(dir.Path());
    EXPECT_EQ(report.loaded, 3);
    EXPECT_EQ(SpriteRegistry::Get("ui/panel")->Border(), glm::vec4(10, 12, 10, 8));
    EXPECT_EQ(SpriteRegistry::Get("ui/panel")->Pivot(), glm::vec2(0, 1));
    // 128 pixels at 128 pixels per unit make exactly one unit.
    EXPECT_EQ(SpriteRegistry::Get("tiles/apple")->WorldSize(), glm::vec2(1, 1));
    auto pear = SpriteRegistry::Get("tiles/pear");
    EXPECT_EQ(pear->PixelsPerUnit(), 100.0f);
    EXPECT_EQ(pear->Pivot(), glm::vec2(0.5f, 0.5f));
    // Both errors belong to the pear: a negative scale and a pivot that is text.
    EXPECT_EQ(report.errors.size(), 2u);
    EXPECT_TRUE(log.Contains("\"tiles/pear\".pixelsPerUnit is malformed"));

    // Opening the stream truncates the old settings, and the temporary closes at the end of the
    // statement, so the text is on disk before the folder is loaded again.
    std::ofstream(dir / "sprites.json") << "{ not json";
    report = SpriteRegistry::LoadFolder(dir.Path());
    EXPECT_EQ(report.loaded, 3) << "a broken settings file falls back to defaults";
    EXPECT_TRUE(log.Contains("not a JSON object of sprite settings"));
}

TEST_F(SpriteRegistryTest, NumbersBeyondAFloatAreMalformedAndBeyondADoubleNamedWhereTheyStand)
{
    WritePattern(dir / "tiles/apple.png", 128, 128, 2);
    // 1e300 and -1e39 parse as doubles but exceed the float range of about 3.4e38. One bad
    // component discards the whole pivot, so the valid 0 is not kept.
    std::ofstream(dir / "sprites.json")
        << R"({"tiles/apple": {"pixelsPerUnit": 1e300, "pivot": [0, -1e39]}})";
    auto report = SpriteRegistry::LoadFolder(dir.Path());
    EXPECT_EQ(report.loaded, 1);
    EXPECT_EQ(SpriteRegistry::Get("tiles/apple")->PixelsPerUnit(), 100.0f);
    EXPECT_EQ(SpriteRegistry::Get("tiles/apple")->Pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_TRUE(log.Contains("\"tiles/apple\".pixelsPerUnit is malformed"));
    EXPECT_TRUE(log.Contains("\"tiles/apple\".pivot is malformed"));

    // 1e400 exceeds even a double, so the parser itself gives up and the defaults apply to the
    // whole file. The message names the key path, and column 35 is where the number starts.
    std::ofstream(dir / "sprites.json") << "{\"tiles/apple\": {\"pixelsPerUnit\": 1e400}}";
    report = SpriteRegistry::LoadFolder(dir.Path());
    EXPECT_EQ(report.loaded, 1);
    EXPECT_TRUE(log.Contains("sprites.json: tiles/apple.pixelsPerUnit: not a JSON object of sprite settings "
                             "(number overflow parsing '1e400' at line 1, column 35); defaults used"));
}

TEST_F(SpriteRegistryTest, MissingFolderIsReported)
{
    // A missing folder gives a report with one error and no exception.
    auto report = SpriteRegistry::LoadFolder(dir / "nowhere");
    EXPECT_EQ(report.loaded, 0);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_THAT(report.errors[0], HasSubstr("no such folder of sprites"));
}

TEST(AtlasBuilderTest, SpillsIntoMorePagesAndGivesLargePicturesTheirOwnTexture)
{
    std::vector<AtlasBuilder::Entry> entries;
    // The index serves as the tag, so two swapped sprites would fail the pixel check even though
    // they have the same size.
    for (int i = 0; i < 5; ++i)
        entries.push_back({"s" + std::to_string(i), Pattern(30, 30, std::uint8_t(i))});
    entries.push_back({"background", Pattern(200, 100, 9)});
    AtlasBuilder::Settings settings;
    // A 30-pixel picture leaves two pixels of its cell for padding. Four fit on the first page,
    // and the fifth opens a second.
    settings.pageSize = 64; // two 32-pixel cells a side: four a page
    settings.ownTextureAbove = 60;
    auto result = AtlasBuilder::Build(std::move(entries), settings);
    ASSERT_EQ(result.sprites.size(), 6u);
    EXPECT_EQ(result.pages.size(), 2u);
    ASSERT_EQ(result.ownTextures.size(), 1u);
    // Sprites come back in the order of the entries, whichever page or texture they ended up in.
    EXPECT_EQ(result.sprites[5]->GetTexture(), result.ownTextures[0]);
    for (int i = 0; i < 5; ++i)
        ExpectShows(*result.sprites[i], 30, 30, std::uint8_t(i));
    ExpectShows(*result.sprites[5], 200, 100, 9);
    for (const auto& page : result.pages)
    {
        EXPECT_LE(page->Width(), 64);
        EXPECT_LE(page->Height(), 64);
    }
}

TEST(SpriteTest, TextureCoordinatesCoverTheRectangleBottomUp)
{
    auto texture = Texture::FromRgba(100, 50, std::vector<std::uint8_t>(100 * 50 * 4, 255));
    Sprite sprite("s", texture, PixelRect{10, 20, 30, 10});
    // Pixel rows count from the top. The rectangle covers rows 20 to 30 of 50, so its bottom edge
    // is at v = 0.6 and its top edge at 0.4, which makes UvMin().y the larger of the two.
    EXPECT_EQ(sprite.UvMin(), glm::vec2(0.1f, 0.6f)) << "bottom left: v of the rectangle's lower row";
    EXPECT_EQ(sprite.UvMax(), glm::vec2(0.4f, 0.4f));
    // 90 + 20 reaches past the texture width of 100. The next line passes 3 bytes where 2 * 2 * 4
    // = 16 are needed.
    EXPECT_THROW(Sprite("bad", texture, PixelRect{90, 0, 20, 10}), std::invalid_argument);
    EXPECT_THROW(Texture::FromRgba(2, 2, std::vector<std::uint8_t>(3)), std::invalid_argument);
}

TEST(TextureTest, AlphaTexturesArePaintedWhiteAndChangesBumpTheVersion)
{
    const std::uint8_t coverage[4] = {0, 64, 128, 255};
    auto texture = Texture::FromAlpha(2, 2, coverage, "glyphs");
    // Coverage is stored row by row, so (1, 0) is the second value, 64 or 0x40. It becomes the
    // alpha of a white pixel.
    EXPECT_EQ(texture->PixelAt(1, 0), 0x40FFFFFFu);
    EXPECT_EQ(Texture::Find(texture->Id()), texture.get());
    unsigned version = texture->Version();
    const std::uint8_t more[1] = {7};
    texture->SetAlphaPixels(1, 1, 1, 1, more);
    EXPECT_EQ(texture->PixelAt(1, 1), 0x07FFFFFFu);
    EXPECT_GT(texture->Version(), version);
    // A width of 2 starting at column 1 would end past the two columns of the texture.
    EXPECT_THROW(texture->SetAlphaPixels(1, 1, 2, 1, more), std::out_of_range);
    // The id is saved first because the pointer is null after the reset. Find must not keep a
    // texture alive: once its last owner lets go, the id no longer resolves.
    std::uint32_t id = texture->Id();
    texture.reset();
    EXPECT_EQ(Texture::Find(id), nullptr);
}
