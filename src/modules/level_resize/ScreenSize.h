#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace Orchardine
{

// One authored screen-size preset: the screen it is meant for and the board layout values an
// author chose for it.
class ScreenSize
{
public:
    ScreenSize() = default;
    ScreenSize(float width, float height, float aspectRatio)
        : width(width), height(height), aspectRatio(aspectRatio)
    {
    }

    std::string note;      // free text
    float width = 0;       // screen pixels
    float height = 0;      // screen pixels
    float aspectRatio = 0; // long side ÷ short side
    glm::vec3 dockPosition{0.0f};
    glm::vec2 areaSize{0.0f};
    glm::vec3 areaPosition{0.0f};

    const std::string& Note() const { return note; }
    float Width() const { return width; }
    float Height() const { return height; }
    float AspectRatio() const { return aspectRatio; }
    glm::vec3 DockPosition() const { return dockPosition; }
    glm::vec2 AreaSize() const { return areaSize; }
    glm::vec3 AreaPosition() const { return areaPosition; }
};

} // namespace Orchardine
