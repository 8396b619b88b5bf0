#pragma once

#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <vector>

namespace Orchardine::Testing
{

// An assets folder of the game's own pictures, fonts, sounds and settings with a small level
// database of the test's levels, set as the asset root while it lives. The database keeps the
// game's tile effects and backgrounds; its tile kinds are seven of the game's, all playable from
// the first level.
class FixtureAssets
{
public:
    static constexpr int KIND_COUNT = 7;

    explicit FixtureAssets(const std::vector<nlohmann::ordered_json>& levels);
    ~FixtureAssets();
    FixtureAssets(const FixtureAssets&) = delete;
    FixtureAssets& operator=(const FixtureAssets&) = delete;

    const std::filesystem::path& Root() const { return folder.Path(); }

    // The game's own assets folder in the source tree.
    static std::filesystem::path SourceAssets();

    // Three tiles of one kind: one on the top layer covering the two below.
    static nlohmann::ordered_json ThreeTileLevel();
    // 21 tiles, one set of each of the seven kinds (16 below, 5 above), with a countdown of
    // `timerSeconds` when positive: seven taps without three alike fill the dock.
    static nlohmann::ordered_json SevenKindLevel(int timerSeconds);

    // `width` × `height` tiles under an empty top layer, all uncovered, of `kinds` kinds in sets of
    // three (`height` at least 2).
    static nlohmann::ordered_json FlatLevel(int width, int height, int kinds);

    // 24 tiles of three kinds; the top layer's corners are crates and ice that refuse taps until
    // submissions next to them break them.
    static nlohmann::ordered_json EffectsLevel();

private:
    TempDir folder;
};

} // namespace Orchardine::Testing
