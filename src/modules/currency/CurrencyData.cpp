/*
 * Reads a currency's display flag, which is false when the asset omits it; Init does nothing.
 */
#include "modules/currency/CurrencyData.h"

#include "core/assets/AssetReader.h"

namespace Orchardine
{

void CurrencyData::Init(Currency& /*currency*/) {}

void ReadAsset(const AssetReader& in, CurrencyData& out)
{
    in.ExpectObject();
    in.Field("displayAlways", out.displayAlways, false);
}

} // namespace Orchardine
