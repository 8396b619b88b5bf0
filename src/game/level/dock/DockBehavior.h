#pragma once

#include "game/level/dock/DockMoveType.h"
#include "game/level/dock/IDockListener.h"
#include "game/level/dock/SlotCase.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectTemplate.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace Orchardine
{

namespace Platform
{
class GameObject;
class Pool;
} // namespace Platform

class ISlotable;
class SlotBehavior;
class TweenCase;

// The row of slots below the board. Keeps elements of one kind side by side, confirms three alike
// standing together as a match, clears it and closes the gap, and tells the level controller when
// a match has been cleared and when the row is full. While matches are still flying in or being
// cleared, a batch of three invisible temporary slots per match extends the row, so the places a
// match will free never count against the player. The instance, the slot list and the two events
// are static so the power-ups and effects reach them without a reference.
class DockBehavior : public Platform::Component
{
public:
    static constexpr int REGULAR_SLOTS_COUNT = 7;
    static constexpr int TEMP_SLOTS_PER_BATCH = 3;
    static constexpr int FILLED_CHECK_INTERVAL = 15; // frames
    static constexpr float MATCH_CLEAR_TIME = 0.4f;
    static constexpr float MATCH_ELEMENT_DELAY = 0.05f;
    static constexpr float APPEAR_TIME = 0.3f;
    static constexpr float APPEAR_MAX_DELAY = 0.2f;
    static constexpr float EXTRA_SLOT_TIME = 0.1f;
    static constexpr float EXTRA_SLOT_SCALE_DELAY = 0.025f;

    // Authored: the flight trail (pooled) and the slot used for the extra slot.
    Platform::ObjectTemplate trailTemplate;
    Platform::ObjectTemplate slotTemplate;

    // Raised after an element has been given its slot.
    static inline Platform::Event<ISlotable*> ElementAdded;
    // Raised with the three elements once their match is confirmed and clearing has started.
    static inline Platform::Event<const std::vector<ISlotable*>&> MatchCombined;

    static DockBehavior* Instance() { return instance; }
    // Left to right: the regular slots, the extra slot, then temporary slots.
    static const std::vector<SlotBehavior*>& Slots() { return slots; }

    // Collects the slot children, lays them out and remembers who hears about matches and losses.
    void Init(IDockListener& levelController);
    // Destroys the trail pool.
    void Unload();
    // Hides the slots and scales them in.
    void PlayAppearAnimation();
    // Scales the slots to nothing and drops the extra slot.
    void HideSlots();
    // Empties every slot at once (elements leave play) and drops temporary slots and pending work.
    void DisposeQuickly();
    // Places `element` next to its kind (or in the first free slot) and starts its flight;
    // `instant` puts it there at once. False when the dock is full: the element is refused (and the
    // level controller hears of the full dock).
    bool SubmitToSlot(ISlotable& element, bool instant);
    // Finds three alike standing together; with `remove` only arrived elements count (the first
    // slot's excepted) and a match starts clearing, otherwise flying elements count too.
    bool CheckDockMatch(bool remove);
    // The last slot of the list is occupied.
    bool IsFilled() const;
    // The first slot is unoccupied.
    bool IsEmpty() const;
    // All elements of the dock's most frequent kind, in slot order (ties: the leftmost kind);
    // empty when the dock is.
    static std::vector<ISlotable*> GetHintSlots();
    static int GetSlotsAvailable();
    // No element is flying in, sliding or vanishing in a match.
    static bool IsSettled();
    // Elements of `tile`'s kind in the dock.
    int CountTiles(const ISlotable& tile) const;
    // Takes up to `count` elements out, rightmost first, and closes the gaps; the elements stay in
    // play for the caller to put back. Elements already being cleared are not taken.
    static std::vector<ISlotable*> RemoveObjects(int count);
    // Adds an eighth slot once no temporary slots stand; board input is off meanwhile.
    void AddExtraSlot();
    // A case's element arrived.
    static void OnMovementEnded(SlotCase& slotCase, DockMoveType moveType);

    int AddedDepth() const { return addedDepth; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnMoveEnded(SlotCase& slotCase, DockMoveType moveType);
    int CalculateIndexSlots(const ISlotable& element) const;
    void Insert(SlotCase::Ptr slotCase, int index, bool instant);
    void RemoveMatch(const std::vector<SlotCase*>& matched);
    void FinishMatch(const std::vector<SlotCase::Ptr>& removed);
    void ShiftAllLeft();
    // Appends one temporary slot a step beyond the last one.
    void AddTempSlot();
    // Destroys up to `count` trailing temporary slots; one still holding an element is kept.
    void RemoveTempSlots(int count);
    void DestroySlot(SlotBehavior* slot);
    // How many matches are flying in or being cleared, counted the way the look-ahead counts.
    int MatchesInProgress() const;
    Platform::GameObject* TakeTrail(ISlotable& element);
    float LayoutX(int index, int count) const;
    void SpawnExtraSlot();
    Platform::Routine WaitForTempSlots();

    static inline DockBehavior* instance = nullptr;
    static inline std::vector<SlotBehavior*> slots;

    IDockListener* levelController = nullptr;
    Platform::Pool* trailPool = nullptr;
    int addedDepth = 0;
    std::vector<std::shared_ptr<TweenCase>> pendingMatches;
    Platform::RoutineHandle extraSlotRoutine;
};

} // namespace Orchardine
