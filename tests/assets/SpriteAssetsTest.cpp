/*
 * Checks the picture files in the source tree's assets folder against the level database and the
 * attribution files. Load decodes a file into RGBA bytes or an error text and Coverage measures
 * how much of it is opaque, which together catch missing, undecodable, small, blank and duplicate
 * pictures. Tile, effect and background names come from LevelDatabase.json, while board and
 * interface sprites stand in a fixed list. The macro must be defined before stb_image.h is
 * included, as it makes the header supply the decoder's code here.
 */
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

// The root comes from a macro set at build time, not from the working directory.
const std::filesystem::path ASSETS = std::filesystem::path(ORCHARDINE_SOURCE_DIR) / "assets";

// A decoded picture with four bytes per pixel. After a failure error is set and rgba is empty;
// after a success it is the other way round.
struct Picture
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::string error;
};

Picture Load(const std::filesystem::path& path)
{
    Picture picture;
    // Receives the file's own channel count, which is not used: asking for 4 channels gives RGBA
    // whatever the file holds, with alpha 255 where it has none.
    int channels = 0;
    // stb_image allocates the pixels, so the pointer carries stbi_image_free as its deleter and
    // frees them on either return.
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(path.string().c_str(), &picture.width, &picture.height, &channels, 4), stbi_image_free);
    if (!data)
    {
        picture.error = path.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return picture;
    }
    // The cast makes the whole product a size_t; 1080x1920 gives 8,294,400 bytes.
    picture.rgba.assign(data.get(),
                        data.get() + static_cast<std::size_t>(picture.width) * picture.height * 4);
    return picture;
}

// Share of pixels that are more than half opaque.
double Coverage(const Picture& p)
{
    // Starting at 3 in steps of 4 reads just the alpha bytes. Alphas of 255, 128, 127 and 0 count
    // as 2 of 4, so 0.5.
    std::size_t solid = 0;
    for (std::size_t i = 3; i < p.rgba.size(); i += 4)
        solid += p.rgba[i] > 127;
    // A picture that failed to load gives 0.0 / 0, which is NaN, and the comparisons made with it
    // in the tests fail.
    return static_cast<double>(solid) / (p.rgba.size() / 4);
}

// Parses the file afresh on each call. A missing or malformed file makes parse throw, which fails
// the calling test.
nlohmann::json Database()
{
    std::ifstream in(ASSETS / "levels" / "LevelDatabase.json");
    return nlohmann::json::parse(in);
}

TEST(SpriteAssets, EveryTileKindHasItsOwnClearPicture)
{
    auto database = Database();
    // An empty list would run the loop zero times and pass.
    ASSERT_FALSE(database["tiles"].empty());
    std::map<std::size_t, std::string> seen; // picture content -> kind
    for (const auto& tile : database["tiles"])
    {
        std::string name = tile["name"], file = tile["picture"];
        EXPECT_EQ(file, "sprites/tiles/" + name + ".png") << "a kind and its picture file share one name";
        Picture picture = Load(ASSETS / file);
        // Ends the test here, since the checks below mean nothing without pixels.
        ASSERT_TRUE(picture.error.empty()) << name << ": " << picture.error;
        EXPECT_GE(picture.width, 128) << name;
        EXPECT_GE(picture.height, 128) << name;
        EXPECT_GT(Coverage(picture), 0.2) << name << " is mostly empty";
        // Hashes the decoded pixels and not the file, so two files that differ only in compression
        // or metadata still count as the same picture.
        std::size_t hash = std::hash<std::string>{}(std::string(picture.rgba.begin(), picture.rgba.end()));
        // emplace keeps the first entry, so on a duplicate it->second names the earlier kind.
        auto [it, fresh] = seen.emplace(hash, name);
        EXPECT_TRUE(fresh) << name << " looks exactly like " << it->second;
    }
}

TEST(SpriteAssets, EveryTilePictureBelongsToAKindAndNamesItsSource)
{
    auto database = Database();
    std::set<std::string> pictures;
    for (const auto& tile : database["tiles"])
        pictures.insert(tile["picture"].get<std::string>());
    std::ifstream in(ASSETS / "sprites" / "tiles" / "ATTRIBUTION.md");
    // The extra parentheses keep this from being read as a function declaration.
    std::string attribution((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ASSETS / "sprites" / "tiles"))
    {
        if (entry.path().extension() != ".png") continue;
        ++files;
        std::string file = entry.path().filename().string();
        EXPECT_TRUE(pictures.contains("sprites/tiles/" + file)) << file << " is no tile kind's picture";
        // Looks for the name as a whole table cell, so a mention in running text or inside a
        // longer name does not count.
        EXPECT_NE(attribution.find("| `" + file + "` |"), std::string::npos)
            << file << " missing from ATTRIBUTION.md";
    }
    // With each file found in the set, equal counts mean that no picture named by the database
    // lacks its file.
    EXPECT_EQ(files, pictures.size());
}

TEST(SpriteAssets, EffectAndBackgroundPicturesOfTheDatabaseExist)
{
    auto database = Database();
    std::vector<std::string> files;
    // Walks the effects by value, not by known keys, so a new picture field is covered without a
    // change here. A lone string counts if it ends in .png, while each string in an array is taken
    // as a file.
    for (const auto& effect : database["tileEffects"])
        for (const auto& [key, value] : effect.items())
        {
            if (value.is_string() && value.get<std::string>().ends_with(".png")) files.push_back(value);
            if (value.is_array())
                for (const auto& item : value)
                    if (item.is_string()) files.push_back(item);
        }
    // A floor on the count catches a change of layout that would leave the loop nothing to check.
    EXPECT_GE(files.size(), 6u);
    for (const auto& file : files)
    {
        Picture picture = Load(ASSETS / file);
        EXPECT_TRUE(picture.error.empty()) << picture.error;
        EXPECT_GE(picture.width, 64) << file;
    }
    for (const auto& background : database["backgroundData"])
    {
        std::string file = background["picture"];
        Picture picture = Load(ASSETS / file);
        ASSERT_TRUE(picture.error.empty()) << picture.error;
        EXPECT_GE(picture.width, 1080) << file;
        EXPECT_GE(picture.height, 1920) << file;
        // Exact equality works because the count is divided by itself when no pixel has an alpha
        // of 127 or less.
        EXPECT_DOUBLE_EQ(Coverage(picture), 1.0) << file << " must be opaque";
    }
}

TEST(SpriteAssets, BoardAndInterfaceSpritesDecode)
{
    const char* const files[] = {
        "board/tile_plate.png",
        "board/dock_slot.png",
        "board/dock_panel.png",
        "ui/button_green.png",
        "ui/panel.png",
        "ui/coin.png",
        "ui/heart.png",
        "ui/lock.png",
        "ui/star.png",
        "ui/close.png",
        "ui/settings.png",
        "ui/powerup_undo.png",
        "ui/powerup_shuffle.png",
        "ui/powerup_hint.png",
        "ui/powerup_extra_slot.png",
        "effects/particle_glow.png",
        "effects/slot_highlight.png",
    };
    for (const char* file : files)
    {
        Picture picture = Load(ASSETS / "sprites" / file);
        EXPECT_TRUE(picture.error.empty()) << picture.error;
        // The bar is 2% against the tiles' 20%, so a soft picture with a small solid core can
        // pass.
        EXPECT_GT(Coverage(picture), 0.02) << file << " is empty";
    }
}

TEST(SpriteAssets, EveryPictureFolderNamesItsSource)
{
    for (const char* folder : {"tiles", "board", "effects", "ui", "backgrounds"})
        EXPECT_TRUE(std::filesystem::exists(ASSETS / "sprites" / folder / "ATTRIBUTION.md")) << folder;
    for (const char* folder : {"tiles", "ui"}) // third-party art needs its licence beside it
        EXPECT_TRUE(std::filesystem::exists(ASSETS / "sprites" / folder / "LICENSE")) << folder;
    EXPECT_TRUE(std::filesystem::exists(ASSETS / "fonts" / "LICENSE-Quicksand.txt"));
}

} // namespace
