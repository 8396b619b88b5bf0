/*
 * Runs the level map as a stack of consecutive chunks, placed by one number: the map position of
 * the lowest chunk's bottom edge. Show builds the stack around the current level, and Update turns
 * pointer movement into a delta for ScrollMap. ScrollMap applies the elastic stops, moves the
 * stack, adds or drops chunks at both ends and finally takes the result as the new starting point.
 * On release, Settle picks an elastic return, a glide or nothing. The tweens share one handle,
 * which a new press, a popup, Show, Hide and destruction all kill.
 */
#include "game/map/MapBehavior.h"

#include "core/tween/Ease.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/UIController.h"
#include "game/input/InputController.h"
#include "game/level/controller/LevelController.h"
#include "game/level/data/LevelDatabase.h"
#include "game/map/MapChunkBehavior.h"
#include "game/map/MapChunkTemplate.h"
#include "game/map/MapLevelBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputAction.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orchardine
{
using namespace Platform;

MapBehavior::MapBehavior(References references) : references(std::move(references)) {}

MapBehavior* MapBehavior::Build(Transform& uiRoot, const MapData& data, bool infiniteLevels)
{
    GameObject* object = GameObject::Create("Map", &uiRoot);
    auto* rect = object->AddComponent<RectTransform>();
    rect->Stretch();
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(SORTING_ORDER);
    object->AddComponent<GraphicRaycaster>();
    References references;
    references.data = data;
    for (const MapChunkData& chunk : data.chunks)
        references.chunks.push_back(MapChunkTemplate::Make(chunk, data));
    references.infiniteLevels = infiniteLevels;
    // The component comes after the RectTransform, which MeasureView looks up on the same object.
    return object->AddComponent<MapBehavior>(std::move(references));
}

int MapBehavior::MaxLevelReached()
{
    // A callback set on the live map takes precedence over the level controller.
    if (instance && instance->references.maxLevelReached) return instance->references.maxLevelReached();
    return LevelController::MaxReachedLevelIndex();
}

int MapBehavior::AmountOfLevels() const
{
    if (references.amountOfLevels) return references.amountOfLevels();
    LevelDatabase* database = LevelController::Database();
    // Without a database the count is 0, so on a map that is not infinite each chunk hides all its
    // buttons.
    return database ? database->AmountOfLevels() : 0;
}

void MapBehavior::Awake()
{
    instance = this;
    MeasureView();
    scrollEnabled = false;
    popupOpenedListener = UIController::PopupOpened.Subscribe([this](UIPage&) { OnPopupStateChanged(); });
    popupClosedListener = UIController::PopupClosed.Subscribe([this](UIPage&) { OnPopupStateChanged(); });
}

void MapBehavior::OnDestroy()
{
    // Both listeners and the tween callbacks capture this object, so they have to go before it
    // does.
    UIController::PopupOpened.Unsubscribe(popupOpenedListener);
    UIController::PopupClosed.Unsubscribe(popupClosedListener);
    TweenExtensions::KillActive(rubberCase);
    // Cleared only if it still points here, so that destroying an old map does not unregister a
    // newer one.
    if (instance == this) instance = nullptr;
}

void MapBehavior::MeasureView()
{
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    glm::vec2 size = rect ? rect->Size() : glm::vec2(0.0f);
    mapVisibleRectHeight = size.y;
    // A view without height gets aspect 0 and so width 0, on which Show gives up before anything
    // divides by the height. With the wide-screen adjustment on, a view of 1600 by 900 counts as
    // 900 * 0.5625 = 506.25 wide.
    const float aspect = size.y > 0 ? size.x / size.y : 0.0f;
    mapVisibleRectWidth = references.data.adjustForWideScreenes && aspect >= WIDE_SCREEN_ASPECT
                              ? mapVisibleRectHeight * WIDE_SCREEN_ASPECT
                              : mapVisibleRectHeight * aspect;
}

float MapBehavior::PointerHeight() const
{
    const int height = Screen::Height();
    return height > 0 ? InputController::MousePosition().y / static_cast<float>(height) : 0.0f;
}

void MapBehavior::OnPopupStateChanged()
{
    isPopupOpened = UIController::IsPopupOpened();
    // The press is dropped along with any tween, so after the popup closes a drag needs a fresh
    // press.
    isMouseDown = false;
    TweenExtensions::KillActive(rubberCase);
}

void MapBehavior::EnableScroll()
{
    if (!instance) return;
    instance->scrollEnabled = true;
    instance->isMouseDown = false;
}

void MapBehavior::DisableScroll()
{
    if (!instance) return;
    instance->scrollEnabled = false;
    // Forgetting the press keeps a drag from resuming with an outdated starting point once
    // scrolling is enabled again. A running tween is left alone here; Hide kills it separately.
    instance->isMouseDown = false;
}

// Chunks

const MapChunkTemplate& MapBehavior::TemplateOf(int chunkId) const
{
    // With 3 templates, chunk 7 uses template 1. The list must not be empty and the id must not be
    // negative.
    return references.chunks[static_cast<std::size_t>(chunkId) % references.chunks.size()];
}

// Returns a chunk that knows its map but has no number, scale or place yet: the caller must call
// Init, then SetPosition, then put it in the list. An instance without the chunk component is
// destroyed and null returned.
MapChunkBehavior* MapBehavior::MakeChunk(int chunkId)
{
    GameObject* object = TemplateOf(chunkId).Object().Instantiate(&GetTransform());
    auto* chunk = object ? object->GetComponent<MapChunkBehavior>() : nullptr;
    if (!chunk)
    {
        if (object) GameObject::Destroy(object);
        return nullptr;
    }
    chunk->SetMap(this);
    return chunk;
}

std::pair<int, int> MapBehavior::GetLastReachedChunkId() const
{
    // Whole rounds of the templates first, so that a record near the largest level number costs no
    // more than one round and no sum overflows.
    const long long reached = MaxLevelReached();
    // Example with templates of 10 and 15 levels and level 57 reached: a round is 25, so 2 rounds
    // are skipped and the search starts with k = 3 and total = 50. The first step gives k = 4 and
    // total = 60, which exceeds 57, so the result is chunk 4 starting at level 50.
    long long perRound = 0;
    for (const MapChunkTemplate& chunkTemplate : references.chunks)
        perRound += std::max(chunkTemplate.LevelsCount(), 0);
    // If no template has levels, the division below would be by zero and the total could not grow.
    if (perRound <= 0) return {0, 0};
    const long long rounds = std::max(reached, 0LL) / perRound;
    // One before the round's first chunk, because the loop increments k before using it.
    long long k = rounds * static_cast<long long>(references.chunks.size()) - 1;
    long long total = rounds * perRound;
    do
    {
        ++k;
        total += TemplateOf(static_cast<int>(k)).LevelsCount();
    } while (total <= reached);
    return {static_cast<int>(k), static_cast<int>(total - TemplateOf(static_cast<int>(k)).LevelsCount())};
}

MapChunkBehavior* MapBehavior::FirstChunkWithDisabledLevels() const
{
    // The list runs from bottom to top, so the first match holds the lowest hidden level.
    for (MapChunkBehavior* chunk : loadedChunks)
        if (chunk->HasDisabledLevels()) return chunk;
    return nullptr;
}

GameObject* MapBehavior::LevelButton(int levelId) const
{
    for (MapChunkBehavior* chunk : loadedChunks)
    {
        const int index = levelId - chunk->StartLevelCount();
        if (index < 0 || index >= chunk->LevelsCount()) continue;
        MapLevelBehavior* level = chunk->levels[static_cast<std::size_t>(index)].Get();
        return level && level->button.Get() ? &level->button.Get()->GetGameObject() : nullptr;
    }
    return nullptr;
}

void MapBehavior::DiscardChunks()
{
    // The removal routine works on the same list. Left running, it would go on to remove the
    // chunks of the next Show.
    if (removal.IsValid()) StopRoutine(removal);
    removal = {};
    for (MapChunkBehavior* chunk : loadedChunks)
        GameObject::Destroy(&chunk->GetGameObject());
    loadedChunks.clear();
}

// Moves the chunks but leaves currentLowestChunkPosY as it was. Tweens that call this directly
// therefore leave that field behind, and Update reads the real position again on a press.
void MapBehavior::SetChunksPosition(float position)
{
    for (MapChunkBehavior* chunk : loadedChunks)
    {
        chunk->SetPosition(position);
        position += chunk->AdjustedHeight();
    }
}

// Showing and hiding

void MapBehavior::Show()
{
    TweenExtensions::KillActive(rubberCase);
    DiscardChunks(); // what a Hide still had to remove
    MeasureView();
    // Later steps divide by the view's height and take the chunk number modulo the template count.
    if (references.chunks.empty() || mapVisibleRectHeight <= 0 || mapVisibleRectWidth <= 0) return;
    EnableScroll();
    auto [k, start] = GetLastReachedChunkId();
    MapChunkBehavior* chunk = MakeChunk(k);
    if (!chunk) return;
    chunk->Init(k, start);
    loadedChunks.push_back(chunk);

    const MapData& data = references.data;
    // Puts the current level at the wanted height: with a wanted offset of 0.4 and the level 0.7
    // above the chunk's bottom edge, that edge goes to -0.3. Chunk 0 is also held at or below its
    // bottom stop.
    float offset = data.currentLevelVerticalOffset - chunk->CurrentLevelPosition();
    if (k == 0) offset = std::min(offset, data.firstChunkMaxLevelVerticalOffset);
    chunk->SetPosition(0.0f);
    currentLowestChunkPosY = 0.0f;
    // The offset is passed as if it were a drag from position 0, so ScrollMap places the chunk and
    // fills the view around it.
    mouseMoveDeltaY = offset;
    ScrollMap();

    if (!references.infiniteLevels)
        if (MapChunkBehavior* last = FirstChunkWithDisabledLevels();
            last && last->FirstDisabledLevelPostion() <= data.lastLevelVerticalOffset)
        {
            // The delta is now 0, so this pass just applies the limits, leaving the hidden level
            // at most 0.1 below its stop before the return starts. The chunk is looked up again
            // because scrolling may have destroyed the earlier one.
            ScrollMap();
            if (MapChunkBehavior* again = FirstChunkWithDisabledLevels()) StartTopElasticReturn(*again);
        }
}

void MapBehavior::Hide()
{
    DisableScroll();
    TweenExtensions::KillActive(rubberCase);
    // The chunks vanish at once, while destroying them is spread over time by the routine.
    for (MapChunkBehavior* chunk : loadedChunks)
        chunk->GetGameObject().SetActive(false);
    if (removal.IsValid()) StopRoutine(removal);
    removal = StartRoutine(RemoveChunks());
}

Routine MapBehavior::RemoveChunks()
{
    while (!loadedChunks.empty())
    {
        co_await WaitForSeconds(HIDE_STEP_SECONDS);
        // Checked again because the list may have changed during the wait, and back() on an empty
        // list is undefined.
        if (loadedChunks.empty()) break;
        GameObject::Destroy(&loadedChunks.back()->GetGameObject());
        loadedChunks.pop_back();
    }
    // Clears the handle so that Show or Hide does not try to stop a finished routine.
    removal = {};
}

// Input

void MapBehavior::Update()
{
    // A press is followed over several frames: the first records the starting values, held frames
    // scroll, and the release frame settles without scrolling.
    if (!scrollEnabled || isPopupOpened || loadedChunks.empty()) return;
    InputAction* click = InputController::ClickAction();
    if (!click) return;
    const float pointer = PointerHeight();
    if (!isMouseDown)
    {
        if (!click->WasPressedThisFrame()) return;
        // The three values part ways afterwards: mousePressPosY moves along with each ScrollMap,
        // mousePrevFramePosY holds the last held frame for the release speed, and pressStartPosY
        // stays put for the tap test.
        mousePressPosY = mousePrevFramePosY = pressStartPosY = pointer;
        pressMoved = false;
        currentLowestChunkPosY = LowestLoadedChunk()->Position();
        isMouseDown = true;
        TweenExtensions::KillActive(rubberCase);
        return;
    }
    if (!click->WasReleasedThisFrame())
    {
        // Once set, this stays set until the next press, even if the pointer returns to where it
        // began. On a screen 2000 pixels high the tolerance is 30 pixels.
        if (std::abs(pointer - pressStartPosY) > TAP_TOLERANCE) pressMoved = true;
        mousePrevFramePosY = pointer;
        // ScrollMap resets the press position each time, so this is the movement since the
        // previous scroll, not since the press began.
        mouseMoveDeltaY = pointer - mousePressPosY;
        ScrollMap();
        return;
    }
    isMouseDown = false;
    Settle(true);
}

// Scrolling

void MapBehavior::ScrollMap()
{
    if (loadedChunks.empty()) return;
    const MapData& data = references.data;
    float target = currentLowestChunkPosY + mouseMoveDeltaY;
    const float f = data.firstChunkMaxLevelVerticalOffset;
    // Chunk 0 pulled above its stop f is held between f and f + 0.1: with f = 0, a target of 0.3
    // ends at 0.1. The easing blend counts only for upward movement, since t is 0 otherwise.
    if (target > f && LowestLoadedChunk()->ChunkId() == 0)
    {
        const float e = Ease::Interpolate(target - f, Ease::Type::SineOut);
        const float t = std::max(mouseMoveDeltaY, 0.0f);
        target = std::clamp(target + ((e + f) - target) * t, f, f + 0.1f);
    }
    SetChunksPosition(target);

    if (!references.infiniteLevels)
        if (MapChunkBehavior* chunk = FirstChunkWithDisabledLevels())
        {
            const float l = data.lastLevelVerticalOffset;
            // Measured after the stack has moved, so d is the hidden level's new position. Below
            // its stop l it is pulled back to at least l - 0.1: with l = 0.8, d = 0.6 and no
            // movement, r is 0.7 and the whole stack shifts up by 0.1.
            const float d = chunk->FirstDisabledLevelPostion();
            if (d <= l)
            {
                const float e = Ease::Interpolate(l - d, Ease::Type::SineOut);
                const float s = std::min(std::abs(mouseMoveDeltaY), 1.0f);
                const float r = std::clamp(d + ((e + l) - d) * s, l - 0.1f, l);
                SetChunksPosition(target + r - d);
            }
        }
    // The bottom check has to come last, since it ends by taking over the final position and
    // clearing the delta.
    CheckTopChunks();
    CheckBottomChunks();
}

void MapBehavior::CheckTopChunks()
{
    // The last chunk stays, even above the top: the map is never left empty.
    while (loadedChunks.size() > 1 && HighestLoadedChunk()->Position() > TOP_MARGIN)
    {
        GameObject::Destroy(&HighestLoadedChunk()->GetGameObject());
        loadedChunks.pop_back();
    }
    // Adds chunks until the top edge lies above 1, which relies on chunks having some height.
    // Chunks past the last level are made too, with their buttons hidden by Init.
    while (HighestLoadedChunk()->Position() + HighestLoadedChunk()->AdjustedHeight() <= 1.0f)
    {
        MapChunkBehavior* highest = HighestLoadedChunk();
        MapChunkBehavior* chunk = MakeChunk(highest->ChunkId() + 1);
        if (!chunk) return;
        chunk->Init(highest->ChunkId() + 1, highest->StartLevelCount() + highest->LevelsCount());
        chunk->SetPosition(highest->Position() + highest->AdjustedHeight());
        loadedChunks.push_back(chunk);
    }
}

void MapBehavior::CheckBottomChunks()
{
    while (loadedChunks.size() > 1 &&
           LowestLoadedChunk()->Position() + LowestLoadedChunk()->AdjustedHeight() < BOTTOM_MARGIN)
    {
        GameObject::Destroy(&LowestLoadedChunk()->GetGameObject());
        loadedChunks.erase(loadedChunks.begin());
    }
    // Fills downwards while the lowest edge is at or above the view's bottom, stopping at chunk 0.
    while (LowestLoadedChunk()->Position() >= 0.0f && LowestLoadedChunk()->ChunkId() != 0)
    {
        MapChunkBehavior* lowest = LowestLoadedChunk();
        MapChunkBehavior* chunk = MakeChunk(lowest->ChunkId() - 1);
        if (!chunk) break;
        // The new chunk's level count is known before Init because its template fixes it. If the
        // lowest chunk starts at level 50 and the new one has 15 levels, the new one starts at 35.
        // Its height depends on the scale set by Init, so placing it must wait.
        chunk->Init(lowest->ChunkId() - 1, lowest->StartLevelCount() - chunk->LevelsCount());
        chunk->SetPosition(lowest->Position() - chunk->AdjustedHeight());
        loadedChunks.insert(loadedChunks.begin(), chunk);
    }
    // Makes the current state the new origin. Otherwise the same movement would be added again
    // next frame, or be applied to a lowest chunk that has since been replaced.
    mousePressPosY = PointerHeight();
    currentLowestChunkPosY = LowestLoadedChunk()->Position();
    mouseMoveDeltaY = 0.0f;
}

void MapBehavior::Settle(bool withGlide)
{
    if (loadedChunks.empty()) return;
    const MapData& data = references.data;
    MapChunkBehavior* lowest = LowestLoadedChunk();
    // The bottom stop is tested first, then the top one; a glide is considered only when neither
    // applies.
    if (lowest->ChunkId() == 0 && lowest->Position() > data.firstChunkMaxLevelVerticalOffset)
    {
        rubberCase = Tween::DoFloat(lowest->Position(), data.firstChunkMaxLevelVerticalOffset,
                                    ELASTIC_RETURN_TIME, [this](float value) { SetChunksPosition(value); });
        if (rubberCase) rubberCase->SetEasing(Ease::Type::QuadOut);
        return;
    }
    if (!references.infiniteLevels)
        if (MapChunkBehavior* chunk = FirstChunkWithDisabledLevels())
        {
            if (chunk->FirstDisabledLevelPostion() <= data.lastLevelVerticalOffset)
                StartTopElasticReturn(*chunk);
            // While a chunk with hidden levels is loaded there is no glide, even if its stop has
            // not been reached.
            return;
        }
    // False when a glide has just ended, so that one glide does not start another.
    if (!withGlide) return;
    mouseReleasePosY = PointerHeight();
    // Pointer movement between the last held frame and the release, as a fraction of the screen's
    // height.
    const float velocity = mouseReleasePosY - mousePrevFramePosY;
    if (std::abs(velocity) > 0.001f) ContinuousScroll(velocity);
}

void MapBehavior::StartTopElasticReturn(const MapChunkBehavior& chunk)
{
    const float d = chunk.FirstDisabledLevelPostion();
    // The stack moves as one piece, so the distance from the hidden level to the lowest edge is
    // constant. With the edge at -0.4 and the level at 0.7, base is -1.1, and a tween value of 0.8
    // puts the edge at -0.3. This needs currentLowestChunkPosY to be up to date, as it is after
    // ScrollMap.
    const float base = currentLowestChunkPosY - d;
    rubberCase = Tween::DoFloat(d, references.data.lastLevelVerticalOffset, ELASTIC_RETURN_TIME,
                                [this, base](float value) { SetChunksPosition(base + value); });
    if (rubberCase) rubberCase->SetEasing(Ease::Type::QuadOut);
}

void MapBehavior::ContinuousScroll(float velocity)
{
    // Faster releases glide longer, up to one second: a velocity of 0.03 gives 0.3 s.
    const float time = std::min(std::abs(velocity / 0.1f), 1.0f);
    rubberCase = Tween::DoFloat(velocity, 0.0f, time,
                                [this](float value)
                                {
                                    if (loadedChunks.empty()) return;
                                    const float before = LowestLoadedChunk()->Position();
                                    // ScrollMap leaves the delta at 0, so each step moves by the
                                    // current tween value alone, which shrinks towards 0.
                                    mouseMoveDeltaY += value;
                                    ScrollMap();
                                    const float after = LowestLoadedChunk()->Position();
                                    const float tolerance =
                                        std::max(1e-6f * std::max(std::abs(before), std::abs(after)),
                                                 8.0f * std::numeric_limits<float>::min());
                                    // When a step no longer moves the map, for instance because a
                                    // stop holds it, the glide is completed early rather than
                                    // running out its time.
                                    if (std::abs(after - before) < tolerance && rubberCase)
                                        rubberCase->Complete();
                                });
    if (!rubberCase) return;
    rubberCase->SetEasing(Ease::Type::SineOut);
    // A glide may end beyond a stop, so the elastic return is checked once more.
    rubberCase->OnComplete([this] { Settle(false); });
}

} // namespace Orchardine
