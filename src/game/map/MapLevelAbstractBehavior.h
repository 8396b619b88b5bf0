#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/WeakRef.h"

namespace Orchardine
{
namespace Platform
{
class Button;
class Text;
} // namespace Platform

// A level button of the map: shows its level's number in one of three looks (completed, current,
// not yet reached) and tells the listeners of OnLevelClicked when it is tapped.
class MapLevelAbstractBehavior : public Platform::Component
{
public:
    // The tappable control of level n (1-based) is named "MapLevel" followed by n, for scripts.
    static constexpr const char* BUTTON_NAME = "MapLevel";

    // Authored
    Platform::WeakRef<Platform::Button> button; // the tappable control
    Platform::WeakRef<Platform::Text> levelNumber;

    // Every button's taps, with the level's 0-based index. Listeners add and remove themselves;
    // destroying a button leaves them in place.
    static inline Platform::Event<int> OnLevelClicked;

    int LevelId() const { return levelId; }

    // Shows level `id` (0-based) as "id + 1", in the look its progress calls for.
    virtual void Init(int id);
    // Plays the button sound and raises OnLevelClicked, unless the press dragged the map.
    virtual void OnButtonClicked();
    virtual void InitOpen() = 0;    // a completed level
    virtual void InitClose() = 0;   // a level not yet reached: cannot be tapped
    virtual void InitCurrent() = 0; // the level to play next

protected:
    void Awake() override;

    int levelId = 0;
};

} // namespace Orchardine
