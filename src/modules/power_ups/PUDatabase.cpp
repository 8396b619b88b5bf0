/*
 * Turns the power-up asset into a list of settings objects. For each entry the type is read first,
 * because it decides which class the factory makes; ReadAsset then fills that object. Any failure
 * stops the whole read, so a caller gets a complete database or none.
 */
#include "modules/power_ups/PUDatabase.h"

#include "core/assets/AssetLoader.h"
#include "core/assets/AssetReader.h"

#include <algorithm>

namespace Orchardine
{

PUDatabase PUDatabase::Load(const std::filesystem::path& relative, const SettingsFactory& makeSettings)
{
    nlohmann::ordered_json document = AssetLoader::ReadDocument(relative);
    return Read(AssetReader(document, AssetLoader::PathOf(relative).string()), makeSettings);
}

PUDatabase PUDatabase::Read(const AssetReader& in, const SettingsFactory& makeSettings)
{
    in.ExpectObject();
    PUDatabase database;
    in.Field("activateSound", database.activateSound, std::string());
    AssetReader list = in.Member("powerUps");
    list.ExpectArray();
    for (std::size_t i = 0; i < list.Size(); ++i)
    {
        AssetReader entry = list.Element(i);
        entry.ExpectObject();
        PUType type = PUType::Undo;
        AssetReader typeField = entry.Member("type");
        typeField.Read(type);
        // Compared with the entries already accepted, so the error falls on the later of two equal
        // types.
        bool repeated = std::any_of(database.powerUps.begin(), database.powerUps.end(),
                                    [type](const auto& settings) { return settings->type == type; });
        if (repeated) typeField.Fail("the power-up " + ToString(type) + " is listed twice");
        // An empty factory counts as one that knows no types, so the first entry fails.
        std::unique_ptr<PUSettings> settings = makeSettings ? makeSettings(type) : nullptr;
        if (!settings) typeField.Fail("the game has no power-up " + ToString(type));
        ReadAsset(entry, *settings);
        // This comes after ReadAsset, when the derived settings have read their own fields, such
        // as title.
        entry.RejectUnknownFields();
        database.powerUps.push_back(std::move(settings));
    }
    in.RejectUnknownFields();
    return database;
}

} // namespace Orchardine
