#pragma once

#include "platform/render/Sprite.h"

#include <string>
#include <string_view>

namespace Orchardine::Platform
{

// The names that `<sprite name=...>` tags of texts use. A tag name is looked up as an alias first
// ("Coins" for the sprite "ui/coin"), then as a sprite registry name. Main thread only.
class InlineSprites
{
public:
    static void SetAlias(std::string tagName, std::string spriteName);
    static void RemoveAlias(std::string_view tagName);
    static void ClearAliases();

    // The sprite a tag name shows; nullptr, with the registry's warning, when there is none.
    static SpritePtr Resolve(std::string_view tagName);
};

} // namespace Orchardine::Platform
