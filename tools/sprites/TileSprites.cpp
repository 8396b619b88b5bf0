#include "SpriteBook.h"

namespace Orchardine::Tools
{

namespace
{

struct TileEmoji
{
    const char* name;   // the tile kind's picture name
    char32_t codepoint; // the emoji drawn for it
};

// In kind order; each kind is named for what its emoji shows (see ATTRIBUTION.md). No tomato: at
// board size it reads as the apple, so the vegetable kind after the peach is a cucumber.
const TileEmoji TILE_EMOJI[] = {
    {"apple", 0x1F34E},       {"cheese", 0x1F9C0},        {"pear", 0x1F350},      {"cherry", 0x1F352},
    {"strawberry", 0x1F353},  {"grapes", 0x1F347},        {"lemon", 0x1F34B},     {"carrot", 0x1F955},
    {"blueberries", 0x1FAD0}, {"orange", 0x1F34A},        {"mushroom", 0x1F344},  {"pumpkin", 0x1F383},
    {"chestnut", 0x1F330},    {"bread", 0x1F35E},         {"corn", 0x1F33D},      {"egg", 0x1F95A},
    {"honey_pot", 0x1F36F},   {"leaf", 0x1F341},          {"peach", 0x1F351},     {"cucumber", 0x1F952},
    {"potted_fern", 0x1FAB4}, {"teapot", 0x1FAD6},        {"eggplant", 0x1F346},  {"pie", 0x1F967},
    {"peanut", 0x1F95C},      {"glass_of_milk", 0x1F95B}, {"sunflower", 0x1F33B}, {"garlic", 0x1F9C4},
};

} // namespace

void DrawTiles(SpriteContext& context)
{
    for (const auto& tile : TILE_EMOJI)
    {
        std::string error;
        auto picture = context.emoji.Emoji(tile.codepoint, 136, error);
        if (!picture)
        {
            context.errors.push_back(std::string(tile.name) + ": " + error);
            continue;
        }
        context.Save(*picture, std::string("tiles/") + tile.name + ".png");
    }
}

} // namespace Orchardine::Tools
