// Draws the game's pictures into a folder (default assets/sprites): tile pictures taken from the
// colour emoji font, and the plates, overlays, interface sprites and backgrounds drawn from shapes.
//   orchardine-sprites [--out DIR] [--emoji-font FILE] [--text-font FILE]

#include "FontRenderer.h"
#include "SpriteBook.h"

#include <cstdio>
#include <string>

using namespace Orchardine::Tools;

int main(int argc, char** argv)
{
    std::filesystem::path root = ORCHARDINE_SOURCE_DIR;
    std::filesystem::path out = root / "assets" / "sprites";
    std::filesystem::path emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::filesystem::path textFont = root / "assets" / "fonts" / "Quicksand-Bold.ttf";
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        if (i + 1 < argc && arg == "--out")
            out = argv[++i];
        else if (i + 1 < argc && arg == "--emoji-font")
            emojiFont = argv[++i];
        else if (i + 1 < argc && arg == "--text-font")
            textFont = argv[++i];
        else
        {
            std::fprintf(stderr, "usage: %s [--out DIR] [--emoji-font FILE] [--text-font FILE]\n", argv[0]);
            return 2;
        }
    }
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
    SpriteContext context{*emoji, *text, out, {}, {}};
    DrawTiles(context);
    DrawBoard(context);
    DrawEffects(context);
    DrawInterface(context);
    DrawBackgrounds(context);
    for (const auto& path : context.written)
        std::printf("%s\n", std::filesystem::relative(path, out).string().c_str());
    for (const auto& e : context.errors)
        std::fprintf(stderr, "orchardine-sprites: %s\n", e.c_str());
    return context.errors.empty() ? 0 : 1;
}
