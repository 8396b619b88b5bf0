/*
 * Builds one behaviour per database entry and routes each use, purchase, grant and arming to it by
 * type. Init must run before InitBehaviors, since it fills the list that InitBehaviors activates.
 * The static operations go through the shared instance pointer and look the type up with Find,
 * whose null result ends them early. A direct use and a use on a board element both finish in
 * OnUsed, which spends one and tells the panel and the listeners. Amounts live in the settings'
 * save records, so the controller keeps only raw pointers and the armed power-up.
 */
#include "modules/power_ups/PUController.h"

#include "core/audio/AudioController.h"
#include "core/haptic/Haptic.h"
#include "core/save/SaveController.h"
#include "modules/currency/CurrencyController.h"
#include "modules/power_ups/PUBehavior.h"
#include "modules/power_ups/PUDatabase.h"
#include "modules/power_ups/PUSettings.h"
#include "modules/power_ups/PUUIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <stdexcept>

namespace Orchardine
{

PUController::PUController(PUDatabase& database) : database(&database)
{
    instance = this;
}

PUController::~PUController()
{
    // A controller that a newer one has replaced must not clear the shared event and pointer.
    // Shutdown sets instance to null, so after OnDestroy has run it this does nothing.
    if (instance == this) Shutdown();
}

void PUController::Init()
{
    instance = this;
    Platform::GameObject* container = Platform::GameObject::Create(CONTAINER_NAME, &GetTransform());
    behaviorsContainer = container;
    activePowerUps.clear();
    powerUpsLink.clear();

    for (const std::unique_ptr<PUSettings>& settings : database->powerUps)
    {
        // PUDatabase::Read refuses a repeated type as well; this check also covers a list filled
        // in another way. Without it the second behaviour would replace the first in the map while
        // both stayed in the list.
        if (powerUpsLink.contains(settings->type))
            throw std::logic_error("[Power Ups]: Power up with type " + ToString(settings->type) +
                                   " is listed twice in the database.");
        // The record is attached before the behaviour exists, so the settings it receives below
        // already hold a valid amount.
        settings->InitialiseSave();
        settings->Init();
        Platform::GameObject* object =
            settings->behaviorTemplate.IsValid()
                ? settings->behaviorTemplate.Instantiate(&container->GetTransform())
                : nullptr;
        PUBehavior* behavior = object ? object->GetComponentInChildren<PUBehavior>(true) : nullptr;
        if (!behavior)
        {
            // The instance is destroyed before the throw so that it does not stay behind under the
            // container.
            if (object) Platform::GameObject::Destroy(object);
            throw std::logic_error("[Power Ups]: The template of power up " + ToString(settings->type) +
                                   " holds no behaviour.");
        }
        // The template's own placement is dropped: each behaviour sits at the container's origin,
        // unrotated and at scale 1.
        object->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        object->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        object->GetTransform().SetLocalScale(glm::vec3(1.0f));
        behavior->SetSettings(settings.get());
        // The list keeps the database order and the map serves lookup by type; both point to the
        // same behaviour and must be filled and cleared together.
        activePowerUps.push_back(behavior);
        powerUpsLink[settings->type] = behavior;
        object->SetActive(false);
    }
}

void PUController::InitBehaviors(PUUIController* panel)
{
    for (PUBehavior* behavior : activePowerUps)
    {
        behavior->GetGameObject().SetActive(true);
        behavior->Init();
    }
    // The panel is stored before its Init, so PowerUpsUIController already answers it there, and
    // it is set up after the loop, when every behaviour has been initialised.
    powerUpsUIController = panel;
    if (panel) panel->Init(*this);
}

void PUController::OnLevelLoaded(int levelIndex)
{
    if (!instance) return;
    // The panel takes a level number that starts at 1, so index 0 arrives as 1 and index 4 as 5.
    // It is told before the behaviours are.
    if (PUUIController* panel = instance->powerUpsUIController.Get()) panel->OnLevelLoaded(levelIndex + 1);
    for (PUBehavior* behavior : instance->activePowerUps)
        behavior->OnLevelLoaded();
}

void PUController::ResetBehaviors()
{
    if (!instance) return;
    for (PUBehavior* behavior : instance->activePowerUps)
        behavior->ResetBehavior();
}

PUBehavior* PUController::Find(PUType type)
{
    if (instance)
        if (auto found = instance->powerUpsLink.find(type); found != instance->powerUpsLink.end())
            return found->second;
    Platform::Log::Warning("[Power Ups]: Power up with type " + ToString(type) + " isn't registered.");
    return nullptr;
}

PUBehavior* PUController::GetPowerUpBehavior(PUType type)
{
    return Find(type);
}

PUSettings* PUController::GetSettings(PUType type)
{
    PUBehavior* behavior = Find(type);
    return behavior ? behavior->Settings() : nullptr;
}

const std::vector<PUBehavior*>& PUController::ActivePowerUps()
{
    // The function returns a reference, so the empty answer needs a vector that outlives the call.
    static const std::vector<PUBehavior*> none;
    return instance ? instance->activePowerUps : none;
}

PUUIController* PUController::PowerUpsUIController()
{
    return instance ? instance->powerUpsUIController.Get() : nullptr;
}

PUBehavior* PUController::SelectedPU()
{
    return instance ? instance->selectedPU : nullptr;
}

void PUController::PlayActivateSound(const PUSettings& settings) const
{
    // A power-up's own clip plays whether or not the controller has a default sound.
    if (settings.customAudioClip.enabled)
        AudioController::PlaySound(settings.customAudioClip.clip, 1.0f, 1.0f);
    else if (!database->activateSound.empty())
        AudioController::PlaySound(database->activateSound, 1.0f, 1.0f);
}

// The shared end of both kinds of use. The amount goes down before the panel and the Used
// listeners hear of it, so with 3 owned they read 2. The behaviour must have settings, which Init
// gives it.
void PUController::OnUsed(PUBehavior& behavior)
{
    PUSettings& settings = *behavior.Settings();
    PlayActivateSound(settings);
    settings.Save().Amount -= 1;
    SaveController::MarkAsSaveIsRequired();
    if (PUUIController* panel = powerUpsUIController.Get()) panel->OnPowerUpUsed(behavior);
    Used.Invoke(settings.type);
}

bool PUController::UsePowerUp(PUType type)
{
    PUBehavior* behavior = Find(type);
    if (!behavior || behavior->IsBusy()) return false;
    // The effect is tried before anything is spent, so a refusal leaves the amount, the sound and
    // the panel untouched.
    if (!behavior->Activate()) return false;
    instance->OnUsed(*behavior);
    return true;
}

// The balance is checked before anything changes, then the price is taken and the amount granted:
// with 1 owned, a price of 100 and a purchaseAmount of 3, the player pays 100 and owns 4. The
// settings' purchaseOption is not consulted, so choosing between this and AddPowerUp is left to
// the caller.
bool PUController::PurchasePowerUp(PUType type)
{
    PUBehavior* behavior = Find(type);
    PUSettings* settings = behavior ? behavior->Settings() : nullptr;
    if (!settings || !CurrencyController::HasAmount(settings->currencyType, settings->price)) return false;
    CurrencyController::Substract(settings->currencyType, settings->price, PURCHASE_SINK);
    settings->Save().Amount += settings->purchaseAmount;
    SaveController::MarkAsSaveIsRequired();
    if (PUUIController* panel = instance->powerUpsUIController.Get()) panel->RedrawPanels();
    return true;
}

// Adds the amount as given, without a range check. Unlike a use, it plays no sound and does not
// raise Used.
void PUController::AddPowerUp(PUType type, int amount)
{
    PUBehavior* behavior = Find(type);
    if (!behavior) return;
    behavior->Settings()->Save().Amount += amount;
    SaveController::MarkAsSaveIsRequired();
    if (PUUIController* panel = instance->powerUpsUIController.Get()) panel->RedrawPanels();
}

// Does nothing when no power-up is armed, so callers need not check first. The pointer is cleared
// last, so the behaviour and the panel can still read SelectedPU while they are being told.
void PUController::Disarm()
{
    PUBehavior* armed = selectedPU;
    if (!armed) return;
    armed->OnDeselected();
    if (PUUIController* panel = powerUpsUIController.Get()) panel->OnPowerUpUnselected();
    selectedPU = nullptr;
}

bool PUController::SelectPowerUp(PUType type)
{
    PUBehavior* behavior = Find(type);
    if (!behavior) return false;
    // Find answers a behaviour only when there is a controller, so instance is not null here. This
    // test precedes the busy check, so an armed power-up can be put away even while it is busy.
    if (instance->selectedPU == behavior)
    {
        instance->Disarm();
        return false;
    }
    // Checked before Disarm, so pressing a busy power-up leaves another armed one as it was.
    if (behavior->IsBusy()) return false;
    instance->Disarm();
    behavior->OnSelected();
    if (PUUIController* panel = instance->powerUpsUIController.Get()) panel->OnPowerUpSelected(*behavior);
    // Set last: during OnSelected and the panel's notice SelectedPU is still null.
    instance->selectedPU = behavior;
    return true;
}

void PUController::UnselectPowerUp()
{
    if (instance) instance->Disarm();
}

void PUController::ApplyToElement(Platform::Component* clickable, glm::vec3 clickPosition)
{
    // A click with nothing armed is ignored, so a caller may forward clicks without asking first.
    if (!instance || !instance->selectedPU) return;
    PUBehavior* armed = instance->selectedPU;
    if (armed->ApplyToElement(clickable, clickPosition))
    {
        Haptic::Play(Haptic::HAPTIC_HARD);
        instance->OnUsed(*armed);
    }
    // Disarming follows OnUsed, so the panel and the Used listeners still find the power-up armed
    // during the use.
    instance->Disarm();
}

void PUController::OnDestroy()
{
    if (instance == this) Shutdown();
}

// Used is static and outlives the controller, so its listeners are dropped here and do not carry
// over to the next one. The raw behaviour pointers are dropped with them.
void PUController::Shutdown()
{
    Used.Clear();
    powerUpsLink.clear();
    activePowerUps.clear();
    powerUpsUIController.Reset();
    selectedPU = nullptr;
    instance = nullptr;
}

} // namespace Orchardine
