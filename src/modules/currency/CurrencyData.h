#pragma once

namespace Orchardine
{

class AssetReader;
class Currency;

// Per-currency display data of the database.
class CurrencyData
{
public:
    // The balance display stays up even where the screens would hide it.
    bool displayAlways = false;

    void Init(Currency& currency);
};

void ReadAsset(const AssetReader& in, CurrencyData& out);

} // namespace Orchardine
