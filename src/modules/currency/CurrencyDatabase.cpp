/*
 * Fills the currency list from the "currencies" member of the asset.
 */
#include "modules/currency/CurrencyDatabase.h"

#include "core/assets/AssetReader.h"

namespace Orchardine
{

void ReadAsset(const AssetReader& in, CurrencyDatabase& out)
{
    in.ExpectObject();
    in.Field("currencies", out.currencies);
}

} // namespace Orchardine
