#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orchardine
{

class AssetReader;

// The power-up kinds. The enumerator names appear in save keys ("powerUp_Undo"), analytics labels
// and scripts.
enum class PUType : std::int32_t
{
    Undo = 0,
    Shuffle = 1,
    Hint = 2,
    ExtraSlot = 3
};

inline constexpr PUType ALL_PU_TYPES[] = {PUType::Undo, PUType::Shuffle, PUType::Hint, PUType::ExtraSlot};

// The enumerator name ("ExtraSlot"); the number for a value outside the enumeration.
std::string ToString(PUType type);
// The type of an enumerator name, or none.
std::optional<PUType> ParsePUType(std::string_view name);
// Reads an enumerator name; another string fails with the names allowed.
void ReadAsset(const AssetReader& in, PUType& out);

} // namespace Orchardine
