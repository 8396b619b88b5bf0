/*
 * Keeps a row of slots that takes in elements, places equal ones side by side and clears runs of
 * three. SubmitToSlot places an element and, if a match is then in sight, appends temporary slots.
 * When a move ends, OnMoveEnded starts the removal through RemoveMatch, and a delayed FinishMatch
 * empties the slots and closes the gap. These steps share slots, kept packed to the left, and
 * addedDepth, the number of temporary batches outstanding. Init must come first, since it builds
 * the row and sets the instance that receives move-end notices.
 */
#include "game/level/dock/DockBehavior.h"

#include "core/audio/AudioController.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "game/level/dock/ISlotable.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/level/scaler/LevelScaler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PoolManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/TrailRenderer.h"

#include <algorithm>

namespace Orchardine
{

namespace
{
constexpr int SORT_ORDER_BASE = 10;
constexpr int SORT_ORDER_STEP = 5;
constexpr float MERGE_SOUND_VOLUME = 0.5f;
const char* const MERGE_SOUND = "merge_sound";

// Slots further right get higher orders, 10, 15, 20 and so on; AddTempSlot continues the same
// step.
int SortOrderOf(int index)
{
    return SORT_ORDER_BASE + SORT_ORDER_STEP * index;
}

// The shorter side is used so that square visuals fit a slot that is not square.
float VisualsScale()
{
    glm::vec2 size = LevelScaler::SlotSize();
    return std::min(size.x, size.y);
}

// The walk shared by the match check and the look-ahead count: runs of one kind from the left,
// ending at the first unoccupied slot. Calls `onMatch(first slot index)` for each run of three and
// stops when it returns true.
template <class OnMatch>
void WalkRuns(const std::vector<SlotBehavior*>& slots, bool remove, OnMatch&& onMatch)
{
    int count = 0;
    int runStart = 0;
    ISlotable* kind = nullptr;
    for (size_t i = 0; i < slots.size(); ++i)
    {
        SlotCase* slotCase = slots[i]->Case();
        if (!slotCase) return;
        ISlotable* element = slotCase->Behavior();
        if (i == 0)
        {
            count = 1;
            kind = element;
            runStart = 0;
            continue;
        }
        // A count of zero means the previous slot closed or broke a run, so kind is stale;
        // comparing the element with itself lets it open the next run.
        ISlotable* compareWith = count == 0 ? element : kind;
        bool counts = element->IsSameType(compareWith) && !slotCase->IsBeingRemoved() &&
                      !(slotCase->IsMoving() && remove);
        if (counts)
        {
            if (count == 0)
            {
                kind = element;
                runStart = int(i);
            }
            if (++count == 3)
            {
                // Counting restarts after three, so six equal elements are two matches and a
                // fourth equal one begins a new run.
                if (onMatch(runStart)) return;
                count = 0;
            }
        }
        else if (slotCase->IsBeingRemoved())
        {
            // A vanishing element breaks the run, so equal elements on either side of it are not
            // joined into a match.
            count = 0;
        }
        else
        {
            count = 1;
            kind = element;
            runStart = int(i);
        }
    }
}
} // namespace

void DockBehavior::Init(IDockListener& controller)
{
    instance = this;
    levelController = &controller;
    // The pool is made once and kept when Init runs again for another level.
    if (trailTemplate.IsValid() && !trailPool)
    {
        Platform::PoolSettings settings;
        settings.name = "Trail_" + trailTemplate.Name();
        settings.objectTemplate = trailTemplate;
        trailPool = Platform::PoolManager::AddPool(std::move(settings));
    }

    slots.clear();
    for (Platform::Transform* child : GetTransform().Children())
    {
        Platform::GameObject& object = child->GetGameObject();
        // Skips slots that are switched off or already on their way to destruction but still
        // children of the dock.
        if (!object.ActiveSelf() || object.IsDestroyPending()) continue;
        if (auto* slot = object.GetComponent<SlotBehavior>()) slots.push_back(slot);
    }
    std::stable_sort(
        slots.begin(), slots.end(),
        [](SlotBehavior* a, SlotBehavior* b)
        { return int((b->GetTransform().Position().x - a->GetTransform().Position().x) * 100.0f) < 0; });

    float scale = VisualsScale();
    for (size_t i = 0; i < slots.size(); ++i)
    {
        glm::vec3 position = slots[i]->GetTransform().LocalPosition();
        // The x comes from the index, not from where the child stood, so after this a lower index
        // lies further left; y and z are kept.
        position.x = LayoutX(int(i), REGULAR_SLOTS_COUNT);
        slots[i]->Init(position, scale, SortOrderOf(int(i)));
    }
}

void DockBehavior::Unload()
{
    if (trailPool) Platform::PoolManager::DestroyPool(trailPool);
}

void DockBehavior::OnDestroy()
{
    for (auto& tween : pendingMatches)
        if (tween && tween->IsActive()) tween->Kill();
    pendingMatches.clear();
    // A dock that has since taken over as the instance must not be unregistered by an older one
    // being destroyed.
    if (instance == this)
    {
        instance = nullptr;
        slots.clear();
    }
}

// Centres the row on x = 0: with four slots of width 1, index 0 lies at -1.5 and index 3 at 1.5.
float DockBehavior::LayoutX(int index, int count) const
{
    float width = LevelScaler::SlotSize().x;
    return (float(index) + 0.5f) * width - float(count) * 0.5f * width;
}

// HideSlots comes first, both to start from scale 0 and to drop a slot beyond the regular count
// before the tweens are made.
void DockBehavior::PlayAppearAnimation()
{
    HideSlots();
    for (SlotBehavior* slot : slots)
    {
        float delay = Platform::Random::Range(0.0f, APPEAR_MAX_DELAY);
        slot->SetScaleTween(TransformTweenCases::DOScale(slot->GetTransform(), 1.0f, APPEAR_TIME, delay)
                                ->SetEasing(Ease::Type::CubicOut));
    }
}

void DockBehavior::HideSlots()
{
    for (SlotBehavior* slot : slots)
        slot->SetScaleNow(0.0f);
    if (slots.size() < size_t(REGULAR_SLOTS_COUNT + 1)) return;

    SlotBehavior* last = slots.back();
    slots.pop_back();
    DestroySlot(last);
    // The row was spread out for one more slot, so the remaining ones are centred again.
    for (size_t i = 0; i < slots.size(); ++i)
    {
        glm::vec3 position = slots[i]->GetTransform().LocalPosition();
        position.x = LayoutX(int(i), REGULAR_SLOTS_COUNT);
        slots[i]->SetPositionNow(position);
    }
}

void DockBehavior::DisposeQuickly()
{
    // Work that belongs to the level being left must not reach the next one.
    for (auto& tween : pendingMatches)
        if (tween && tween->IsActive()) tween->Kill();
    pendingMatches.clear();
    if (extraSlotRoutine.IsValid())
    {
        StopRoutine(extraSlotRoutine);
        extraSlotRoutine = {};
        // AddExtraSlot switched input off and the stopped routine can no longer bring it back, so
        // it is switched on here.
        if (levelController) levelController->SetRaycastEnabled(true);
    }

    // Slots are cleared before the temporary ones are removed, because RemoveTempSlots keeps a
    // slot that is occupied. The count passed to it is an upper limit; it stops at the first slot
    // that is not temporary.
    for (SlotBehavior* slot : slots)
        slot->Clear();
    RemoveTempSlots(int(slots.size()));
    addedDepth = 0;
}

bool DockBehavior::SubmitToSlot(ISlotable& element, bool instant)
{
    int index = CalculateIndexSlots(element);
    // Nothing may be pushed off the end: a full row has no place either.
    if (index < 0 || IsFilled())
    {
        if (levelController) levelController->OnSlotsFilled();
        return false;
    }

    auto slotCase = std::make_shared<SlotCase>(element, TakeTrail(element));
    // Must be set before placing, because Insert reads it to choose between Assign and AssingFast.
    slotCase->SetMoving(DockMoveType::Submit);
    SlotBehavior* slot = slots[size_t(index)];
    if (slot->IsOccupied())
        Insert(slotCase, index, instant);
    else
        slot->Assign(slotCase, instant);

    ElementAdded.Invoke(&element);

    // Only looks ahead, with elements still in flight counted. A last slot filled by a completed
    // three therefore gets more room instead of being reported as a full row.
    if (!IsEmpty() && CheckDockMatch(false))
    {
        // Room for the places a match will free: one batch per match in progress, however many
        // a fast player has in flight at once.
        if (MatchesInProgress() > addedDepth)
        {
            ++addedDepth;
            for (int i = 0; i < TEMP_SLOTS_PER_BATCH; ++i)
                AddTempSlot();
        }
    }
    else if (IsFilled())
    {
        if (levelController) levelController->OnSlotsFilled();
    }
    return true;
}

// Gives the slot after the first run of the same kind, or else the first free one. With A A B and
// a free slot, another A gets 2 and a C gets 3. A full row can still give an index, as A B does
// for an A, which is why SubmitToSlot also asks IsFilled.
int DockBehavior::CalculateIndexSlots(const ISlotable& element) const
{
    int count = int(slots.size());
    for (int i = 0; i < count; ++i)
    {
        SlotCase* held = slots[size_t(i)]->Case();
        if (!held) return i;
        if (!held->Behavior()->IsSameType(&element)) continue;
        int end = i;
        while (end < count)
        {
            SlotCase* next = slots[size_t(end)]->Case();
            if (!next || !next->Behavior()->IsSameType(&element)) break;
            ++end;
        }
        if (end < count) return end;
        i = end;
    }
    return -1;
}

// Pushes elements one slot to the right until a free slot absorbs the last. The caller must make
// sure the final slot is free, or the element carried past the end would be lost.
void DockBehavior::Insert(SlotCase::Ptr slotCase, int index, bool instant)
{
    SlotCase::Ptr carried = std::move(slotCase);
    for (size_t i = size_t(index); i < slots.size() && carried; ++i)
    {
        SlotCase::Ptr previous = slots[i]->TakeCase();
        // An element still on its submit move goes through Assign again for its new slot, while
        // the others are shifted with AssingFast. Instant placing applies to the new element
        // alone.
        bool flyingIn = carried->IsMoving() && carried->MoveType() == DockMoveType::Submit;
        if (flyingIn)
            slots[i]->Assign(carried, i == size_t(index) && instant);
        else
            slots[i]->AssingFast(carried);
        carried = std::move(previous);
    }
}

// With remove unset this is a pure query; with it set, the leftmost match found starts to vanish.
// One call handles one match, and later calls from OnMoveEnded or LateUpdate pick up the next.
bool DockBehavior::CheckDockMatch(bool remove)
{
    bool found = false;
    WalkRuns(slots, remove,
             [&](int start)
             {
                 found = true;
                 if (remove)
                 {
                     std::vector<SlotCase*> matched;
                     for (int k = 0; k < 3; ++k)
                         matched.push_back(slots[size_t(start + k)]->Case());
                     RemoveMatch(matched);
                 }
                 return true;
             });
    return found;
}

int DockBehavior::MatchesInProgress() const
{
    int pending = 0;
    WalkRuns(slots, false,
             [&](int)
             {
                 ++pending;
                 return false;
             });
    int beingRemoved = 0;
    for (SlotBehavior* slot : slots)
        if (SlotCase* held = slot->Case(); held && held->IsBeingRemoved()) ++beingRemoved;
    // Rounded up to whole matches: three vanishing elements give (3 + 2) / 3 = 1 and six give 2.
    // They are added separately because WalkRuns does not count them as a run.
    return pending + (beingRemoved + 2) / 3;
}

void DockBehavior::RemoveMatch(const std::vector<SlotCase*>& matched)
{
    std::vector<SlotCase::Ptr> removed;
    std::vector<ISlotable*> elements;
    for (SlotCase* slotCase : matched)
    {
        // The elements stay in their slots during the animation; the flag is what keeps later
        // walks from matching them again.
        slotCase->SetBeingRemoved(true);
        // Shared ownership keeps each case alive until the delayed call, even if its slot lets go
        // of it earlier.
        removed.push_back(slotCase->shared_from_this());
        elements.push_back(slotCase->Behavior());
    }
    for (size_t k = 0; k < elements.size(); ++k)
        elements[k]->MatchAnimation(MATCH_ELEMENT_DELAY * float(k));
    AudioController::PlaySound(MERGE_SOUND, MERGE_SOUND_VOLUME, 1.0f);

    Platform::WeakRef<DockBehavior> self(this);
    auto tween = Tween::DelayedCall(MATCH_CLEAR_TIME,
                                    [self, removed]
                                    {
                                        if (DockBehavior* dock = self.Get()) dock->FinishMatch(removed);
                                    });
    // Finished tweens are dropped here, so the list does not grow over a long level.
    std::erase_if(pendingMatches, [](const auto& pending) { return !pending || !pending->IsActive(); });
    if (tween) pendingMatches.push_back(tween);

    // Listeners hear of the match as its animation starts; OnMatchCompleted follows from
    // FinishMatch, once the slots are free.
    MatchCombined.Invoke(elements);
}

void DockBehavior::FinishMatch(const std::vector<SlotCase::Ptr>& removed)
{
    for (const SlotCase::Ptr& slotCase : removed)
    {
        slotCase->SetBeingRemoved(false);
        SlotBehavior* holder = slotCase->Slot();
        if (!holder || holder->CasePtr() != slotCase) continue; // no longer in the dock
        holder->TakeCase();
        slotCase->StopMoving();
        slotCase->Behavior()->Clear();
    }
    // The gap must be closed first: elements may sit in temporary slots, and RemoveTempSlots would
    // keep those.
    ShiftAllLeft();
    if (addedDepth > 0)
    {
        --addedDepth;
        RemoveTempSlots(TEMP_SLOTS_PER_BATCH);
    }
    if (levelController) levelController->OnMatchCompleted();
}

// Closes gaps without changing the order: A, free, free, B, C becomes A, B, C, free, free. Each
// free slot takes the nearest element to its right, and elements on a submit move are sent on
// through Assign.
void DockBehavior::ShiftAllLeft()
{
    int count = int(slots.size());
    int lastReceiver = -1;
    int firstTrailingEmpty = -1;
    for (int i = 0; i + 1 < count; ++i)
    {
        if (slots[size_t(i)]->IsOccupied()) continue;
        int source = i + 1;
        while (source < count && !slots[size_t(source)]->IsOccupied())
            ++source;
        if (source == count)
        {
            firstTrailingEmpty = i;
            break;
        }
        SlotCase::Ptr moved = slots[size_t(source)]->TakeCase();
        if (moved->IsMoving() && moved->MoveType() == DockMoveType::Submit)
            slots[size_t(i)]->Assign(moved, false);
        else
            slots[size_t(i)]->AssingFast(moved);
        lastReceiver = i;
    }
    // The loop ends before the last slot, so in A, free, C no trailing free slot is noted after C
    // moves; the last receiver then marks where restoring begins. If nothing moved and no free
    // tail was found, there is nothing to restore.
    int restoreFrom = firstTrailingEmpty >= 0 ? firstTrailingEmpty : lastReceiver;
    if (restoreFrom < 0) return;
    for (int i = restoreFrom; i < count; ++i)
        slots[size_t(i)]->RestoreColor(Platform::Color::White());
}

// Move-end notices arrive without a dock, so they go to the current instance and are dropped when
// there is none.
void DockBehavior::OnMovementEnded(SlotCase& slotCase, DockMoveType moveType)
{
    if (instance) instance->OnMoveEnded(slotCase, moveType);
}

void DockBehavior::OnMoveEnded(SlotCase& /*slotCase*/, DockMoveType /*moveType*/)
{
    if (!IsEmpty()) CheckDockMatch(true);
    // Temporary slots stay while anything moves or vanishes, including a match that the line above
    // has just started. Once the row is at rest, all batches are released together.
    for (SlotBehavior* slot : slots)
        if (SlotCase* held = slot->Case(); held && (held->IsMoving() || held->IsBeingRemoved())) return;
    ShiftAllLeft();
    RemoveTempSlots(TEMP_SLOTS_PER_BATCH * addedDepth);
    addedDepth = 0;
}

void DockBehavior::LateUpdate()
{
    if (Platform::Time::FrameCount() % FILLED_CHECK_INTERVAL != 0) return;
    // The order matters: the match check may start a removal, and a full row is reported only when
    // it finds none. This also catches matches that no move-end notice set off.
    if (!IsEmpty() && !CheckDockMatch(true) && IsFilled() && levelController)
        levelController->OnSlotsFilled();
}

// Looking at the last slot is enough because elements are kept packed to the left; IsEmpty relies
// on the same rule with the first slot.
bool DockBehavior::IsFilled() const
{
    return !slots.empty() && slots.back()->IsOccupied();
}

bool DockBehavior::IsEmpty() const
{
    return slots.empty() || !slots.front()->IsOccupied();
}

// Returns the elements of the kind held most often, so A B B gives both B. The stable sort settles
// ties in favour of the kind that appears first from the left.
std::vector<ISlotable*> DockBehavior::GetHintSlots()
{
    struct Group
    {
        int id;
        std::vector<ISlotable*> elements;
    };
    std::vector<Group> groups;
    for (SlotBehavior* slot : slots)
    {
        SlotCase* held = slot->Case();
        if (!held) continue;
        ISlotable* element = held->Behavior();
        int id = element->UniqueElementID();
        auto group = std::find_if(groups.begin(), groups.end(), [id](const Group& g) { return g.id == id; });
        if (group == groups.end())
            groups.push_back({id, {element}});
        else
            group->elements.push_back(element);
    }
    if (groups.empty()) return {};
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.elements.size() > b.elements.size(); });

    ISlotable* first = groups.front().elements.front();
    std::vector<ISlotable*> result{first};
    bool skippedFirst = false;
    for (const Group& group : groups)
        for (ISlotable* element : group.elements)
        {
            // The very first element visited is the one already in the result, so it is passed
            // over once.
            if (!skippedFirst)
            {
                skippedFirst = true;
                continue;
            }
            if (element->IsSameType(first)) result.push_back(element);
        }
    return result;
}

int DockBehavior::GetSlotsAvailable()
{
    return int(
        std::count_if(slots.begin(), slots.end(), [](SlotBehavior* slot) { return !slot->IsOccupied(); }));
}

bool DockBehavior::IsSettled()
{
    return std::none_of(slots.begin(), slots.end(),
                        [](SlotBehavior* slot)
                        {
                            const SlotCase* held = slot->Case();
                            return held && (held->IsMoving() || held->IsBeingRemoved());
                        });
}

// Elements in flight or vanishing in a match are included.
int DockBehavior::CountTiles(const ISlotable& tile) const
{
    int count = 0;
    for (SlotBehavior* slot : slots)
        if (SlotCase* held = slot->Case(); held && held->Behavior()->IsSameType(&tile)) ++count;
    return count;
}

// Takes elements from the right end, so A B C with a count of 2 returns C, then B. Fewer come back
// when the row runs out or holds vanishing elements.
std::vector<ISlotable*> DockBehavior::RemoveObjects(int count)
{
    std::vector<ISlotable*> result;
    if (!instance || count <= 0) return result;
    for (size_t i = slots.size(); i-- > 0 && int(result.size()) < count;)
    {
        SlotCase* held = slots[i]->Case();
        // An element that is vanishing in a match cannot go back to the board.
        if (!held || held->IsBeingRemoved()) continue;
        SlotCase::Ptr taken = slots[i]->TakeCase();
        taken->StopMoving();
        result.push_back(taken->Behavior());
    }
    instance->ShiftAllLeft();
    return result;
}

void DockBehavior::AddExtraSlot()
{
    if (levelController) levelController->SetRaycastEnabled(false);
    // The extra slot has to follow regular slots: placed behind temporary ones, it would stop
    // RemoveTempSlots from reaching them. Further calls during the wait share the one routine and
    // so add one slot.
    if (addedDepth == 0)
    {
        SpawnExtraSlot();
        return;
    }
    if (!extraSlotRoutine.IsValid()) extraSlotRoutine = StartRoutine(WaitForTempSlots());
}

Platform::Routine DockBehavior::WaitForTempSlots()
{
    while (addedDepth != 0)
        co_await Platform::NextFrame();
    // Cleared before spawning, so that a later AddExtraSlot can start a new wait.
    extraSlotRoutine = {};
    SpawnExtraSlot();
}

void DockBehavior::SpawnExtraSlot()
{
    int index = int(slots.size());
    Platform::GameObject* object =
        slotTemplate.IsValid() ? slotTemplate.Instantiate(&GetTransform()) : nullptr;
    SlotBehavior* slot = object ? object->GetComponentInChildren<SlotBehavior>(true) : nullptr;
    if (!slot)
    {
        Platform::Log::Error("[Dock]: The slot template holds no slot; the extra slot was not added.");
        if (object) Platform::GameObject::Destroy(object);
        if (levelController) levelController->SetRaycastEnabled(true);
        return;
    }

    // Centring one more slot moves the present ones left by half a width: from four to five slots
    // of width 1, index 0 goes from -1.5 to -2.
    for (size_t i = 0; i < slots.size(); ++i)
    {
        glm::vec3 position = slots[i]->GetTransform().LocalPosition();
        position.x = LayoutX(int(i), index + 1);
        slots[i]->ChangePosition(position);
    }
    glm::vec3 base = slots.empty() ? glm::vec3(0.0f) : slots.front()->GetTransform().LocalPosition();
    slot->Init({LayoutX(index, index + 1), base.y, base.z}, VisualsScale(), SortOrderOf(index));
    slot->SetScaleNow(0.0f);
    slot->SetScaleTween(
        TransformTweenCases::DOScale(slot->GetTransform(), 1.0f, EXTRA_SLOT_TIME, EXTRA_SLOT_SCALE_DELAY));
    slots.push_back(slot);

    // Input comes back after the delay; the weak reference covers a dock destroyed in the
    // meantime.
    Platform::WeakRef<DockBehavior> self(this);
    Tween::DelayedCall(EXTRA_SLOT_TIME,
                       [self]
                       {
                           if (DockBehavior* dock = self.Get(); dock && dock->levelController)
                               dock->levelController->SetRaycastEnabled(true);
                       });
}

void DockBehavior::AddTempSlot()
{
    size_t count = slots.size();
    if (count == 0) return;
    glm::vec3 last = slots[count - 1]->AnchorPosition();
    // Continues the spacing of the last two slots: anchors at 2 and 3 put the new one at 4. A
    // single slot has no spacing to copy, so the slot width is used.
    glm::vec3 step = count >= 2 ? last - slots[count - 2]->AnchorPosition()
                                : glm::vec3(LevelScaler::SlotSize().x, 0.0f, 0.0f);
    Platform::GameObject* object = Platform::GameObject::Create("Temp Slot", &GetTransform());
    object->GetTransform().SetPosition(last + step);
    auto* slot = object->AddComponent<SlotBehavior>();
    slot->InitTemp(last + step, slots[count - 1]->SpriteSortOrder() + SORT_ORDER_STEP);
    slots.push_back(slot);
}

// Removes at most count slots from the right and stops early at a regular or an occupied one.
void DockBehavior::RemoveTempSlots(int count)
{
    while (count-- > 0 && !slots.empty() && slots.back()->IsTemp())
    {
        SlotBehavior* last = slots.back();
        if (last->IsOccupied())
        {
            // Never drop an element with its slot; a row that overflowed stays long and full.
            Platform::Log::Warning("[Dock]: A temporary slot still holds an element and is kept.");
            return;
        }
        // Taken off the list before destruction, so slots holds no pointer to a slot that is going
        // away.
        slots.pop_back();
        DestroySlot(last);
    }
}

void DockBehavior::DestroySlot(SlotBehavior* slot)
{
    slot->Clear();
    Platform::GameObject::Destroy(&slot->GetGameObject());
}

// A null result is allowed and means that the element flies without a trail.
Platform::GameObject* DockBehavior::TakeTrail(ISlotable& element)
{
    if (!trailPool) return nullptr;
    Platform::GameObject* trail = trailPool->GetPooledObject();
    if (!trail) return nullptr;
    Platform::Transform& transform = trail->GetTransform();
    // A pooled trail still carries the parent and transform of its last use, so both are set anew;
    // its old points are cleared too, or a streak from the earlier place could show.
    transform.SetParent(&element.VisualsTransform(), false);
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
    transform.SetLocalPosition({0.0f, 0.0f, 0.4f});
    if (auto* ribbon = trail->GetComponentInChildren<Platform::TrailRenderer>(true)) ribbon->Clear();
    return trail;
}

} // namespace Orchardine
