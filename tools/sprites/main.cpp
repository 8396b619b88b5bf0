// Draws the game's pictures into a folder (default assets/sprites): tile pictures taken from the
// colour emoji font, and the plates, overlays, interface sprites and backgrounds drawn from shapes.
//   orchardine-sprites [--out DIR] [--emoji-font FILE] [--text-font FILE] [--check] [GROUP...]
// GROUP is a folder of the output: tiles, board, effects, ui, backgrounds, map (default: all of them).
// Each group's folder is left holding exactly its pictures: the PNGs it no longer draws are removed.
// --check writes nothing and lists every picture that is missing, out of date or not drawn by the
// tool (exit 1 when there is one).

#include "FontRenderer.h"
#include "SpriteBook.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace Orchardine::Tools;

namespace
{
struct Group
{
    const char* folder;
    void (*draw)(SpriteContext&);
};

const Group GROUPS[] = {
    {"tiles", DrawTiles},
    {"board", DrawBoard},
    {"effects", DrawEffects},
    {"ui", DrawInterface},
    {"backgrounds", DrawBackgrounds},
    {"map", DrawMap},
};
} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path root = ORCHARDINE_SOURCE_DIR;
    std::filesystem::path out = root / "assets" / "sprites";
    std::filesystem::path emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::filesystem::path textFont = root / "assets" / "fonts" / "Quicksand-Bold.ttf";
    bool check = false;
    std::vector<const Group*> groups;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        auto group = std::find_if(std::begin(GROUPS), std::end(GROUPS),
                                  [&](const Group& g) { return arg == g.folder; });
        if (i + 1 < argc && arg == "--out")
            out = argv[++i];
        else if (i + 1 < argc && arg == "--emoji-font")
            emojiFont = argv[++i];
        else if (i + 1 < argc && arg == "--text-font")
            textFont = argv[++i];
        else if (arg == "--check")
            check = true;
        else if (group != std::end(GROUPS))
            groups.push_back(group);
        else
        {
            std::fprintf(stderr,
                         "usage: %s [--out DIR] [--emoji-font FILE] [--text-font FILE] [--check] "
                         "[tiles|board|effects|ui|backgrounds|map...]\n",
                         argv[0]);
            return 2;
        }
    }
    if (groups.empty())
        for (const Group& group : GROUPS)
            groups.push_back(&group);

    std::string error;
    auto emoji = FontRenderer::Open(emojiFont, error);
    if (!emoji)
    {
        std::fprintf(stderr, "orchardine-sprites: %s (install fonts-noto-color-emoji)\n", error.c_str());
        return 1;
    }
    auto text = FontRenderer::Open(textFont, error);
    if (!text)
    {
        std::fprintf(stderr, "orchardine-sprites: %s\n", error.c_str());
        return 1;
    }
    SpriteContext context{*emoji, *text, out, check, {}, {}, {}};
    for (const Group* group : groups)
    {
        group->draw(context);
        if (context.errors.empty()) context.Prune(group->folder); // a failed drawing must not empty a folder
    }
    if (!check)
        for (const auto& path : context.made)
            std::printf("%s\n", std::filesystem::relative(path, out).string().c_str());
    for (const auto& line : context.stale)
        std::printf("%s\n", line.c_str());
    for (const auto& e : context.errors)
        std::fprintf(stderr, "orchardine-sprites: %s\n", e.c_str());
    if (!context.stale.empty())
        std::fprintf(
            stderr,
            "orchardine-sprites: %zu pictures differ from what the tool draws; run it to redraw them\n",
            context.stale.size());
    return context.errors.empty() && context.stale.empty() ? 0 : 1;
}
