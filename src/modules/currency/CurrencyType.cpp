/*
 * Maps a currency to its name, or to its number when it has no case: 7 gives "7".
 */
#include "modules/currency/CurrencyType.h"

namespace Orchardine
{

std::string ToString(CurrencyType type)
{
    switch (type)
    {
    case CurrencyType::Coins:
        return "Coins";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace Orchardine
