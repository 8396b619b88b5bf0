#pragma once

namespace Orchardine
{

// What the level controller needs of the game flow: whether a level is being played, and where
// to report a won or a lost level. The game flow registers itself (LevelController::SetGameFlow).
class IGameFlow
{
public:
    virtual ~IGameFlow() = default;
    virtual bool IsGameActive() const = 0;
    virtual void OnLevelCompleted() = 0;
    virtual void OnLevelFailed() = 0;
};

} // namespace Orchardine
