/*
 * Ties each power-up type to its settings class and its behaviour, so that the database can create
 * entries without naming those classes itself. Load passes MakeSettings to the database as the
 * factory for them.
 */
#include "game/power_ups/GamePowerUps.h"

#include "game/power_ups/PUExtraSlotBehavior.h"
#include "game/power_ups/PUExtraSlotSettings.h"
#include "game/power_ups/PUHintBehavior.h"
#include "game/power_ups/PUHintSettings.h"
#include "game/power_ups/PUShuffleBehavior.h"
#include "game/power_ups/PUShuffleSettings.h"
#include "game/power_ups/PUUndoBehavior.h"
#include "game/power_ups/PUUndoSettings.h"
#include "platform/core/GameObject.h"

namespace Orchardine
{

namespace
{
template <class Settings, class Behavior> std::unique_ptr<PUSettings> Make(PUType type)
{
    auto settings = std::make_unique<Settings>();
    settings->type = type;
    // The lambda captures nothing, because the behaviour class is fixed by the template argument;
    // it therefore stays valid after this call returns.
    settings->behaviorTemplate = Platform::ObjectTemplate(ToString(type), [](Platform::GameObject& root)
                                                          { root.AddComponent<Behavior>(); });
    return settings;
}
} // namespace

std::unique_ptr<PUSettings> GamePowerUps::MakeSettings(PUType type)
{
    // There is no default label, so a compiler can warn when a new type lacks its case. A value
    // that matches none ends in the null below.
    switch (type)
    {
    case PUType::Undo:
        return Make<PUUndoSettings, PUUndoBehavior>(type);
    case PUType::Shuffle:
        return Make<PUShuffleSettings, PUShuffleBehavior>(type);
    case PUType::Hint:
        return Make<PUHintSettings, PUHintBehavior>(type);
    case PUType::ExtraSlot:
        return Make<PUExtraSlotSettings, PUExtraSlotBehavior>(type);
    }
    return nullptr;
}

PUDatabase GamePowerUps::Load(const std::filesystem::path& relative)
{
    return PUDatabase::Load(relative, &GamePowerUps::MakeSettings);
}

} // namespace Orchardine
