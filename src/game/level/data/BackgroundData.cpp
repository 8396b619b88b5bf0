/*
 * Builds a background record from its authored fields, going through the constructor so that the
 * template always carries the record's name.
 */
#include "game/level/data/BackgroundData.h"

#include "core/assets/AssetReader.h"

namespace Orchardine
{

// The parameter has been moved from by then, so the template reads this->name, which is
// initialised first because it is declared first.
BackgroundData::BackgroundData(std::string name, std::string picture, std::int32_t availableFromLevel,
                               std::int32_t collectionId)
    : name(std::move(name)), picture(std::move(picture)), backgroundTemplate(this->name, nullptr),
      availableFromLevel(availableFromLevel), collectionId(collectionId)
{
}

void ReadAsset(const AssetReader& in, BackgroundData& out)
{
    std::string name, picture;
    std::int32_t availableFromLevel = 0, collectionId = 0;
    in.Field("name", name);
    in.Field("picture", picture);
    in.Field("availableFromLevel", availableFromLevel);
    in.Field("collectionId", collectionId, 0);
    out = BackgroundData(std::move(name), std::move(picture), availableFromLevel, collectionId);
}

} // namespace Orchardine
