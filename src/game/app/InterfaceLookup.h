#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace Orchardine
{

// Finds shown interface objects by name, for scripts and the autoplay bot.
class InterfaceLookup
{
public:
    // The screen point (pixels, bottom-left origin) of the centre of the active, shown interface
    // object of that name; none when there is none.
    static std::optional<glm::vec2> ScreenCenter(const std::string& name);
    // The same, only when the object carries a button that can be pressed now.
    static std::optional<glm::vec2> PressableButton(const std::string& name);
    // The centre of a button of the shown test advertisement: "reward" (GET REWARD) or "close"
    // (CLOSE); none when no test advertisement with that button is shown.
    static std::optional<glm::vec2> AdButton(const std::string& button);
    // The centre of the shown button of the power-up named by its type ("Undo", "ExtraSlot"); none
    // with `error` saying why (an unknown name, or the button is not shown).
    static std::optional<glm::vec2> PowerUpButton(const std::string& name, std::string& error);
};

} // namespace Orchardine
