/*
 * Lets a price or grant act on the player's balance by forwarding its type and amount to
 * CurrencyController, and reads such amounts from JSON. It holds no balance itself.
 */
#include "modules/currency/CurrencyAmount.h"

#include "core/assets/AssetReader.h"
#include "core/runtime/TextFormat.h"
#include "modules/currency/CurrencyController.h"
#include "modules/currency/CurrencyHelper.h"

namespace Orchardine
{

Currency* CurrencyAmount::Currency() const
{
    // Null when the controller is not running or the database lacks this type.
    return CurrencyController::GetCurrency(currencyType);
}

std::string CurrencyAmount::FormattedPrice() const
{
    return CurrencyHelper::Format(amount);
}

bool CurrencyAmount::EnoughMoneyOnBalance() const
{
    return CurrencyController::HasAmount(currencyType, amount);
}

void CurrencyAmount::SubstractFromBalance(const std::string& sink) const
{
    CurrencyController::Substract(currencyType, amount, sink);
}

void CurrencyAmount::AddToBalance(const std::string& source) const
{
    CurrencyController::Add(currencyType, amount, source);
}

std::string CurrencyAmount::GetTextWithIcon() const
{
    // Uses the full number rather than the shortened form of FormattedPrice: 1500 stays "1500"
    // here.
    return TextFormat::Fill(TEXT_FORMAT, {ToString(currencyType), std::to_string(amount)});
}

void ReadCurrencyType(const AssetReader& in, CurrencyType& out)
{
    // A new currency type must be added to this table before any asset can name it.
    in.ReadEnum(out, {{"Coins", CurrencyType::Coins}});
}

void ReadAsset(const AssetReader& in, CurrencyAmount& out)
{
    in.ExpectObject();
    ReadCurrencyType(in.Member("currencyType"), out.currencyType);
    in.Field("amount", out.amount);
}

} // namespace Orchardine
