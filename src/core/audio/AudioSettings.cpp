/*
 * Places the default sounds folder wherever AssetLoader resolves the name "sounds".
 */
#include "core/audio/AudioSettings.h"

#include "core/assets/AssetLoader.h"

namespace Orchardine
{

std::filesystem::path AudioSettings::DefaultSoundsFolder()
{
    return AssetLoader::PathOf("sounds");
}

} // namespace Orchardine
