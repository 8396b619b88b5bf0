/*
 * Keeps a process-wide table from tag names to sprite names and consults it before asking the
 * sprite registry. The table is created on first use, and its transparent comparison finds string
 * views without building a string.
 */
#include "platform/ui/InlineSprites.h"

#include "platform/render/SpriteRegistry.h"

#include <map>

namespace Orchardine::Platform
{

namespace
{
std::map<std::string, std::string, std::less<>>& Aliases()
{
    static std::map<std::string, std::string, std::less<>> aliases;
    return aliases;
}
} // namespace

void InlineSprites::SetAlias(std::string tagName, std::string spriteName)
{
    Aliases()[std::move(tagName)] = std::move(spriteName);
}

void InlineSprites::RemoveAlias(std::string_view tagName)
{
    if (auto found = Aliases().find(tagName); found != Aliases().end()) Aliases().erase(found);
}

void InlineSprites::ClearAliases()
{
    Aliases().clear();
}

SpritePtr InlineSprites::Resolve(std::string_view tagName)
{
    auto found = Aliases().find(tagName);
    // Only one step is followed: an alias that names another alias goes to the registry as it
    // stands.
    return SpriteRegistry::Get(found != Aliases().end() ? std::string_view(found->second) : tagName);
}

} // namespace Orchardine::Platform
