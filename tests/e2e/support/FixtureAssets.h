#pragma once

#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Orchardine::Testing
{

// An assets folder of the game's own pictures, fonts, sounds and settings with a small level
// database of the test's levels, set as the asset root while it lives. The database keeps the
// game's tile effects and backgrounds; its tile kinds are seven of the game's, all playable from
// the first level. Other authored files can be edited on their way into the folder.
class FixtureAssets
{
public:
    static constexpr int KIND_COUNT = 7;

    // Changes to an authored JSON file, keyed by its path under the assets folder
    // ("game/GameData.json").
    using Edits = std::map<std::string, std::function<void(nlohmann::ordered_json&)>>;

    explicit FixtureAssets(const std::vector<nlohmann::ordered_json>& levels, const Edits& edits = {});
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
    // Links `source`'s entries into `target`, except the edited files (written changed) and the
    // folders that hold them (mirrored entry by entry).
    void Mirror(const std::filesystem::path& source, const std::filesystem::path& target,
                const Edits& edits) const;

    TempDir folder;
};

} // namespace Orchardine::Testing
