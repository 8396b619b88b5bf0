// Writes every sound of the game into a folder (default assets/sounds): short clips as 16-bit WAV,
// long ones as Ogg Vorbis.
//   orchardine-sounds [--out DIR] [--list]

#include "SoundBook.h"
#include "VorbisWriter.h"
#include "WavWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>

using namespace Orchardine::Tools;

// Exits with 0 on success, 1 when a folder or clip can't be written and 2 on bad arguments.
int main(int argc, char** argv)
{
    std::filesystem::path out = std::filesystem::path(ORCHARDINE_SOURCE_DIR) / "assets" / "sounds";
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        if (arg == "--list")
        {
            // Returns before any folder is created or any sound is rendered.
            for (const auto& recipe : SoundBook())
                std::printf("%s\t%s\n", recipe.name.c_str(), recipe.description.c_str());
            return 0;
        }
        // A trailing --out without a folder fails this test and falls through to the usage
        // message.
        if (arg == "--out" && i + 1 < argc)
        {
            out = argv[++i];
            continue;
        }
        std::fprintf(stderr, "usage: %s [--out DIR] [--list]\n", argv[0]);
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec)
    {
        std::fprintf(stderr, "orchardine-sounds: cannot create %s: %s\n", out.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (const auto& recipe : SoundBook())
    {
        // The clip must be rendered before it is named, because its length picks the extension,
        // and the extension picks the writer.
        Signal signal = recipe.make();
        std::string error;
        auto path = out / SoundFileName(recipe.name, signal);
        bool vorbis = path.extension() == ".ogg";
        // The first failure ends the run; clips written before it stay in the folder.
        if (!(vorbis ? WriteVorbis(path, signal, error) : WriteWav(path, signal, error)))
        {
            std::fprintf(stderr, "orchardine-sounds: %s\n", error.c_str());
            return 1;
        }
        // Runs only after the new file is written, so a clip that crosses the length limit doesn't
        // remain in both forms. Having nothing to remove is normal, hence ec is not checked.
        std::filesystem::remove(out / (recipe.name + (vorbis ? ".wav" : ".ogg")), ec); // the clip's old form
        std::printf("%-24s %6.2f s  %s\n", recipe.name.c_str(), signal.Seconds(), recipe.description.c_str());
    }
    return 0;
}
