#pragma once

#include "platform/core/Color.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Orchardine
{

class AssetReader;

// One authored chunk template of the level map: a picture with level buttons laid on it. Points are
// picture pixels from its top left corner, as the sprite tool draws them.
struct MapChunkData
{
    std::string name;
    std::string background;           // sprite name of the picture
    glm::vec2 size{1080.0f, 1920.0f}; // the picture's size in pixels
    std::string bottom;               // sprite of the decoration shown on the chunk of level 1
    glm::vec2 bottomPosition{0.0f};   // its centre
    glm::vec2 bottomSize{0.0f};
    std::vector<glm::vec2> levels; // the buttons' centres, in level order

    // A point of the picture in the chunk's local coordinates: its centre the origin, y upwards.
    glm::vec2 LocalPoint(glm::vec2 picturePoint) const;
};

// The level buttons' looks: text and circle colours of completed, current and locked levels.
struct MapLevelColors
{
    Platform::Color reachedText = Platform::Color::White();
    Platform::Color reachedCircle = Platform::Color::FromRgb(0xF7B538);
    Platform::Color openedText = Platform::Color::White();
    Platform::Color openedCircle = Platform::Color::FromRgb(0x5DBB46);
    Platform::Color closedText = Platform::Color::FromRgb(0x8A8173);
    Platform::Color closedCircle = Platform::Color::FromRgb(0xD9D2C3);
};

// The level map's settings (assets/map/MapData.json). Chunk number k uses template k mod the number
// of templates; at least one template with at least one button is required.
struct MapData
{
    std::vector<MapChunkData> chunks;
    bool adjustForWideScreenes = true;
    float currentLevelVerticalOffset = 0.4f;
    float firstChunkMaxLevelVerticalOffset = 0.2f;
    float lastLevelVerticalOffset = 0.7f;
    float levelButtonSize = 170.0f; // picture pixels
    MapLevelColors colors;

    static constexpr const char* ASSET_PATH = "map/MapData.json";
};

void ReadAsset(const AssetReader& in, MapChunkData& out);
void ReadAsset(const AssetReader& in, MapData& out);

} // namespace Orchardine
