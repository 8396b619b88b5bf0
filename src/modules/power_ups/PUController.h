#pragma once

#include "modules/power_ups/PUType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/WeakRef.h"

#include <glm/vec3.hpp>

#include <map>
#include <vector>

namespace Orchardine
{

class PUBehavior;
class PUDatabase;
class PUSettings;
class PUUIController;

// The registry of the power-ups that the authored database lists, one behaviour per type, and the
// single entry point for using, buying, granting and arming them. One controller lives in the game
// scene and owns the registry; the class-wide operations forward to it. An operation given a type
// with no registered power-up logs "[Power Ups]: Power up with type {0} isn't registered." and
// does nothing (false or none).
class PUController : public Platform::Component
{
public:
    static constexpr const char* CONTAINER_NAME = "[POWER UPS]";
    static constexpr const char* PURCHASE_SINK = "PUPurchase";

    // `database` outlives the controller.
    explicit PUController(PUDatabase& database);
    ~PUController() override;

    // Start-up (the game flow, in this order)

    // Attaches every power-up's record (a new player gets the default amounts) and makes its
    // behaviour, still inactive, under "[POWER UPS]". Two entries of one type stop start-up.
    void Init();
    // Activates and initialises the behaviours, then sets up the button panel (none: no panel).
    void InitBehaviors(PUUIController* panel);

    // Levels (the level controller's notices)

    // A level was loaded; `levelIndex` is 0-based (0 for a scripted level).
    static void OnLevelLoaded(int levelIndex);
    // The level is left: every behaviour cancels its work.
    static void ResetBehaviors();

    // Using and obtaining

    // Performs the power-up and spends one; false (nothing spent) when it is busy or cannot apply
    // now. The caller checks that one is owned.
    static bool UsePowerUp(PUType type);
    // Buys `purchaseAmount` for the price; false when the balance is short.
    static bool PurchasePowerUp(PUType type);
    // Grants `amount` (a watched video, a reward).
    static void AddPowerUp(PUType type, int amount);

    // Arming (power-ups applied to a clicked board element)

    // Arms the power-up; pressed again it disarms and answers false.
    static bool SelectPowerUp(PUType type);
    static void UnselectPowerUp();
    // Applies the armed power-up to the clicked element (spent on success); it is disarmed either way.
    static void ApplyToElement(Platform::Component* clickable, glm::vec3 clickPosition);

    // Lookup
    static PUBehavior* GetPowerUpBehavior(PUType type);
    static PUSettings* GetSettings(PUType type);
    // The behaviours in database order; empty without a controller.
    static const std::vector<PUBehavior*>& ActivePowerUps();
    static PUUIController* PowerUpsUIController();
    static PUBehavior* SelectedPU();
    static PUController* Instance() { return instance; }

    // Raised after every successful use.
    static inline Platform::Event<PUType> Used;

protected:
    void OnDestroy() override;

private:
    // The behaviour of the type; logs the warning when there is none.
    static PUBehavior* Find(PUType type);
    // A use went through: sound, one spent, the panel told, Used raised.
    void OnUsed(PUBehavior& behavior);
    void Disarm();
    void PlayActivateSound(const PUSettings& settings) const;
    void Shutdown();

    PUDatabase* database;
    Platform::WeakRef<Platform::GameObject> behaviorsContainer;
    std::vector<PUBehavior*> activePowerUps;
    std::map<PUType, PUBehavior*> powerUpsLink;
    Platform::WeakRef<PUUIController> powerUpsUIController;
    PUBehavior* selectedPU = nullptr;

    static inline PUController* instance = nullptr; // the live controller; none outside a game scene
};

} // namespace Orchardine
