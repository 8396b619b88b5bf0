#pragma once

#include "core/tween/TweenCase.h"
#include "game/flow/IMapBehavior.h"
#include "game/map/MapChunkTemplate.h"
#include "game/map/MapData.h"
#include "platform/core/Component.h"

#include <functional>
#include <vector>

namespace Orchardine
{
namespace Platform
{
class Transform;
}

class MapChunkBehavior;

// The scrolling level map behind the main menu: chunks of level buttons made from a short list of
// templates that repeat upwards, only those that overlap the view (with margins of 0.05 below and
// above) existing at a time. A drag scrolls it, a release glides on; chunk 0 has an elastic stop at
// the bottom and, with a fixed list of levels, the first hidden level one at the top.
//
// The map lives on its own canvas under the pages. Its units are that canvas's: H is the view's
// height, its origin the view's centre; map positions are fractions of H, 0 the bottom edge.
class MapBehavior : public Platform::Component, public IMapBehavior
{
public:
    static constexpr float TOP_MARGIN = 1.05f;
    static constexpr float BOTTOM_MARGIN = -0.05f;
    static constexpr float ELASTIC_RETURN_TIME = 0.3f;
    static constexpr float HIDE_STEP_SECONDS = 0.5f;
    static constexpr float WIDE_SCREEN_ASPECT = 0.5625f;
    // A press that moves the pointer this far (a fraction of the screen's height) is a drag: the
    // button under it is not tapped.
    static constexpr float TAP_TOLERANCE = 0.015f;
    static constexpr int SORTING_ORDER = -10; // under every page

    struct References
    {
        MapData data;
        std::vector<MapChunkTemplate> chunks; // chunk k is made from template k mod their number
        bool infiniteLevels = false;
        // Where the player stands and how many levels there are; the level controller's when unset.
        std::function<int()> maxLevelReached;
        std::function<int()> amountOfLevels;
    };

    explicit MapBehavior(References references);

    // Builds the map's canvas under the interface root, with the game's chunk templates.
    static MapBehavior* Build(Platform::Transform& uiRoot, const MapData& data, bool infiniteLevels);

    static MapBehavior* Instance() { return instance; }
    // The 0-based index of the level to play next.
    static int MaxLevelReached();

    // IMapBehavior
    // Builds the map around the current level and takes input. Chunks left over from a Hide still
    // being removed are discarded first.
    void Show() override;
    // Takes no more input, hides every chunk, then removes them from the top, one every 0.5 s.
    void Hide() override;

    static void EnableScroll();
    static void DisableScroll();

    // Queries
    const std::vector<MapChunkBehavior*>& LoadedChunks() const { return loadedChunks; }
    MapChunkBehavior* LowestLoadedChunk() const
    {
        return loadedChunks.empty() ? nullptr : loadedChunks.front();
    }
    MapChunkBehavior* HighestLoadedChunk() const
    {
        return loadedChunks.empty() ? nullptr : loadedChunks.back();
    }
    float MapVisibleRectWidth() const { return mapVisibleRectWidth; }
    float MapVisibleRectHeight() const { return mapVisibleRectHeight; }
    bool InfiniteLevels() const { return references.infiniteLevels; }
    int AmountOfLevels() const;
    const MapData& Data() const { return references.data; }
    bool IsScrollEnabled() const { return scrollEnabled; }
    bool IsMouseDown() const { return isMouseDown; }
    // The elastic return or glide under way, if any.
    const TweenCase::Ptr& RubberCase() const { return rubberCase; }
    // The last press moved the pointer beyond the tap tolerance.
    bool PressMovedMap() const { return pressMoved; }
    // The level's button with that 0-based index among the loaded chunks, or none.
    Platform::GameObject* LevelButton(int levelId) const;

    // Stacks the loaded chunks from the bottom up, the lowest one's bottom edge at `position`.
    void SetChunksPosition(float position);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MeasureView();
    float PointerHeight() const;
    void OnPopupStateChanged();
    MapChunkBehavior* MakeChunk(int chunkId);
    const MapChunkTemplate& TemplateOf(int chunkId) const;
    // The number of the chunk holding the current level, and the index of that chunk's first level.
    std::pair<int, int> GetLastReachedChunkId() const;
    MapChunkBehavior* FirstChunkWithDisabledLevels() const;
    void DiscardChunks();

    // Scrolling
    void ScrollMap();
    void CheckTopChunks();
    void CheckBottomChunks();
    void Settle(bool withGlide);
    void StartTopElasticReturn(const MapChunkBehavior& chunk);
    void ContinuousScroll(float velocity);
    Platform::Routine RemoveChunks();

    References references;
    std::vector<MapChunkBehavior*> loadedChunks; // bottom to top, consecutive chunk numbers
    float mapVisibleRectWidth = 0.0f;
    float mapVisibleRectHeight = 0.0f;
    bool scrollEnabled = false;
    bool isMouseDown = false;
    float mousePressPosY = 0.0f;
    float mouseReleasePosY = 0.0f;
    float currentLowestChunkPosY = 0.0f;
    float mousePrevFramePosY = 0.0f;
    float mouseMoveDeltaY = 0.0f;
    TweenCase::Ptr rubberCase;
    bool isPopupOpened = false;
    float pressStartPosY = 0.0f;
    bool pressMoved = false;
    Platform::RoutineHandle removal;
    int popupOpenedListener = 0;
    int popupClosedListener = 0;

    static inline MapBehavior* instance = nullptr;
};

} // namespace Orchardine
