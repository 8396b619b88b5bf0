#pragma once

#include "modules/currency/Currency.h"

#include <vector>

namespace Orchardine
{

class AssetReader;

// The authored list of currencies (assets/currency/CurrencyDatabase.json); each type once.
class CurrencyDatabase
{
public:
    std::vector<Currency> currencies;

    std::vector<Currency>& Currencies() { return currencies; }
};

void ReadAsset(const AssetReader& in, CurrencyDatabase& out);

} // namespace Orchardine
