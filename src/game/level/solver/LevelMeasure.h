#pragma once

#include "game/level/solver/BotPlayer.h"
#include "game/level/solver/DealtBoard.h"
#include "game/level/solver/LevelSolver.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Orchardine
{

class LevelDatabase;

// How winnable a level is: over random layouts dealt as the game deals them, the share a perfect
// player (the solver, who knows what hidden tiles hold) clears and the share the game's bot clears,
// with the solver's cost. Countdowns are not played: both players are quick enough for them.
class LevelMeasure
{
public:
    struct Settings
    {
        int layouts = 20;
        std::uint32_t seed = 1;
        std::int64_t nodeBudget = LevelSolver::DEFAULT_NODE_BUDGET;
        int jobs = 1; // threads solving layouts side by side
        // The power-ups in hand for the bot's second play of each layout; none plays it once.
        std::optional<BotPlayer::PowerUps> powerUps;
    };

    // One dealt layout: what the solver answered (with its winning taps as cells) and the bot did.
    struct Layout
    {
        LevelSolver::Outcome perfect = LevelSolver::Outcome::Unknown;
        std::vector<ElementPosition> winningTaps;
        bool botWon = false;
        bool botWonWithPowerUps = false;
        std::int64_t nodes = 0;
        double seconds = 0;
    };

    struct Shares
    {
        std::vector<Layout> each;
        int layouts = 0;
        int perfectWins = 0;
        int unknown = 0; // layouts the solver could not decide within its budget
        int botWins = 0;
        int botWinsWithPowerUps = 0;
        double meanSeconds = 0;
        double maxSeconds = 0;
        std::int64_t meanNodes = 0;
        std::int64_t maxNodes = 0;

        double PerfectPercent() const { return Percent(perfectWins); }
        double BotPercent() const { return Percent(botWins); }
        double BotWithPowerUpsPercent() const { return Percent(botWinsWithPowerUps); }

    private:
        double Percent(int wins) const { return layouts ? 100.0 * wins / layouts : 0.0; }
    };

    // `layouts` boards of level `levelIndex`, the global random generator seeded from `seed` and the
    // level, so the same seed deals the same boards.
    static std::vector<DealtBoard> Deal(const LevelDatabase& database, int levelIndex, int layouts,
                                        std::uint32_t seed);
    static Shares Measure(const LevelDatabase& database, int levelIndex, const Settings& settings);
};

} // namespace Orchardine
