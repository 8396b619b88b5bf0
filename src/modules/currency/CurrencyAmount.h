#pragma once

#include "modules/currency/CurrencyType.h"

#include <cstdint>
#include <string>

namespace Orchardine
{

class AssetReader;
class Currency;

// A price or a grant: an amount of one currency.
struct CurrencyAmount
{
    static constexpr const char* TEXT_FORMAT = "<sprite name={0}>{1}";

    Orchardine::CurrencyType currencyType = Orchardine::CurrencyType::Coins;
    std::int32_t amount = 0;

    CurrencyAmount() = default;
    CurrencyAmount(Orchardine::CurrencyType currencyType, int amount)
        : currencyType(currencyType), amount(amount)
    {
    }

    Orchardine::CurrencyType CurrencyType() const { return currencyType; }
    int Amount() const { return amount; }
    Orchardine::Currency* Currency() const;
    std::string FormattedPrice() const;
    bool EnoughMoneyOnBalance() const;
    void SubstractFromBalance(const std::string& sink) const;
    void AddToBalance(const std::string& source) const;
    // The amount after the currency's inline icon: "<sprite name=Coins>25".
    std::string GetTextWithIcon() const;
};

// {"currencyType": "Coins", "amount": 25}
void ReadAsset(const AssetReader& in, CurrencyAmount& out);
// Reads a currency type by its enumeration name.
void ReadCurrencyType(const AssetReader& in, CurrencyType& out);

} // namespace Orchardine
