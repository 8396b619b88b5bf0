#pragma once

#include "core/tween/ScaleTweenBehavior.h"
#include "platform/core/Color.h"
#include "platform/ui/TextAnchor.h"

#include <glm/vec2.hpp>

#include <string>

namespace Orchardine
{
namespace Platform
{
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace Platform

// Builds the pieces every page is made of, in the canvas reference resolution (1080 x 1920).
class ScreenKit
{
public:
    static constexpr Platform::Color CREAM = Platform::Color::FromRgb(0xFFF6E5);
    static constexpr Platform::Color BARK = Platform::Color::FromRgb(0x6B4226);
    static constexpr Platform::Color LEAF = Platform::Color::FromRgb(0x5DBB46);
    static constexpr Platform::Color SKY = Platform::Color::FromRgb(0x4AA3DF);
    static constexpr Platform::Color BERRY = Platform::Color::FromRgb(0xE0545A);
    static constexpr Platform::Color SUN = Platform::Color::FromRgb(0xF7B538);
    static constexpr Platform::Color DIM = {0.0f, 0.0f, 0.0f, 0.55f};

    // A page root under the interface root: full-screen, with a canvas, a ray caster and a
    // transparency group.
    static Platform::GameObject* PageRoot(Platform::Transform& parent, const std::string& name,
                                          int sortingOrder);
    // A rectangle anchored at `anchor` (0..1 of the parent), centred on `position` from it.
    static Platform::GameObject* Node(Platform::Transform& parent, const std::string& name, glm::vec2 anchor,
                                      glm::vec2 position, glm::vec2 size);
    // A rectangle over the whole parent.
    static Platform::GameObject* Stretched(Platform::Transform& parent, const std::string& name);
    // A picture by sprite name (a plain tinted rectangle while the sprite is missing).
    static Platform::Image* AddImage(Platform::GameObject& object, const std::string& sprite,
                                     Platform::Color color, bool raycastTarget = false);
    static Platform::Text* AddText(Platform::GameObject& object, const std::string& text, float fontSize,
                                   Platform::Color color,
                                   Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);
    // A labelled button; its object carries the name that scripts and the bot tap.
    static Platform::Button* AddButton(Platform::Transform& parent, const std::string& name,
                                       const std::string& label, const std::string& sprite, glm::vec2 anchor,
                                       glm::vec2 position, glm::vec2 size = {520.0f, 170.0f});
    static constexpr const char* GREEN = "ui/button_green";
    static constexpr const char* BLUE = "ui/button_blue";
    static constexpr const char* RED = "ui/button_red";
    static constexpr const char* ORANGE = "ui/button_orange";
    // A gentle endless pulse of the object between its scale when the pulse first plays and `peak`,
    // one `period` a beat, on the real-time clock. It starts switched off: enable it to play it,
    // disable it to stop it.
    static ScaleTweenBehavior* AddPulse(Platform::GameObject& object, float peak, float period);
    // Plays the interface click.
    static void PlayButtonSound();
};

} // namespace Orchardine
