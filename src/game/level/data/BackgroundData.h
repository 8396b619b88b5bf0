#pragma once

#include "platform/core/ObjectTemplate.h"

#include <cstdint>
#include <string>

namespace Orchardine
{

class AssetReader;

// One background: its picture, and from which level number (1-based, the player's highest
// reached) it is shown. The template that carries the background component is supplied at
// start-up by the level controller (SetTemplate); until then it is an empty template named after
// the background.
class BackgroundData
{
public:
    BackgroundData() = default;
    BackgroundData(std::string name, std::string picture, std::int32_t availableFromLevel,
                   std::int32_t collectionId);

    const std::string& Name() const { return name; }
    const std::string& Picture() const { return picture; }
    const Platform::ObjectTemplate& BackgroundTemplate() const { return backgroundTemplate; }
    void SetTemplate(Platform::ObjectTemplate value) { backgroundTemplate = std::move(value); }
    std::int32_t AvailableFromLevel() const { return availableFromLevel; }
    std::int32_t CollectionId() const { return collectionId; }

private:
    std::string name;
    std::string picture;
    Platform::ObjectTemplate backgroundTemplate;
    std::int32_t availableFromLevel = 0;
    std::int32_t collectionId = 0;
};

// {"name": "orchard_morning", "picture": "sprites/backgrounds/...", "availableFromLevel": 1, "collectionId":
// 0}
void ReadAsset(const AssetReader& in, BackgroundData& out);

} // namespace Orchardine
