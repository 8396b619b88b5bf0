/*
 * Holds the single live controller through which balances are read and changed. Construction links
 * each currency type to its place in the database and attaches the save records; after that the
 * static calls look the entry up by type. Add, Substract and Set all end in Change, which stores
 * the balance, marks the save and then notifies. The database must outlive the controller, which
 * keeps only a pointer to its list.
 */
#include "modules/currency/CurrencyController.h"

#include "core/save/SaveController.h"
#include "modules/currency/CurrencyDatabase.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <limits>

namespace Orchardine
{
using Platform::Log;

CurrencyController::CurrencyController(CurrencyDatabase& currenciesDatabase)
{
    if (instance)
    {
        Log::Warning("[CurrencyController]: Already initialized.");
        // A refused controller never becomes the instance, so its own Unload returns early and
        // leaves the live one untouched.
        return;
    }
    instance = this;
    currencies = &currenciesDatabase.Currencies();
    for (Currency& currency : *currencies)
        currency.Init();
    for (std::size_t i = 0; i < currencies->size(); ++i)
    {
        CurrencyType type = (*currencies)[i].CurrencyType();
        // emplace keeps the first entry, so lookups by a repeated type go on finding that one.
        if (!currenciesLink.emplace(type, i).second)
            Log::Error("[CurrencyController]: Currency with type " + ToString(type) +
                       " added to database twice!");
    }
    for (Currency& currency : *currencies)
    {
        // The key uses the type's number, so renumbering the enumeration would detach players from
        // their saved balances.
        std::string key =
            SAVE_KEY_PREFIX + std::to_string(static_cast<std::int32_t>(currency.CurrencyType()));
        std::shared_ptr<Currency::Save> save = SaveController::GetSaveObject<Currency::Save>(key);
        if (!save) save = std::make_shared<Currency::Save>(); // no store: this run only
        // Only a record still at -1 takes the authored default; a player who spent everything
        // keeps a saved 0.
        if (save->amount == -1) save->amount = currency.DefaultAmount();
        currency.SetSave(save);
    }
}

CurrencyController::~CurrencyController()
{
    Unload();
}

void CurrencyController::Unload()
{
    if (instance != this) return;
    for (Currency& currency : *currencies)
        currency.ClearListeners();
    instance = nullptr;
}

void CurrencyController::LogNotInitialized()
{
    Log::Error("[CurrencyController]: Not initialized. Add CurrencyInitModule to the ProjectInitSettings "
               "modules list.");
}

Currency* CurrencyController::Find(CurrencyType currencyType)
{
    if (!instance)
    {
        LogNotInitialized();
        return nullptr;
    }
    auto it = instance->currenciesLink.find(currencyType);
    if (it == instance->currenciesLink.end())
    {
        Log::Error("[CurrencyController]: Currency with type " + ToString(currencyType) +
                   " is not in the database.");
        return nullptr;
    }
    return &(*instance->currencies)[it->second];
}

std::vector<Currency>* CurrencyController::Currencies()
{
    if (!instance)
    {
        LogNotInitialized();
        return nullptr;
    }
    return instance->currencies;
}

bool CurrencyController::HasAmount(CurrencyType currencyType, int amount)
{
    Currency* currency = Find(currencyType);
    // An unknown currency answers false, even for an amount of 0.
    return currency && currency->Amount() >= amount;
}

int CurrencyController::Get(CurrencyType currencyType)
{
    Currency* currency = Find(currencyType);
    return currency ? currency->Amount() : 0;
}

Currency* CurrencyController::GetCurrency(CurrencyType currencyType)
{
    return Find(currencyType);
}

void CurrencyController::Change(CurrencyType currencyType, long long amount, bool relative, int difference)
{
    Currency* currency = Find(currencyType);
    if (!currency) return;
    // The sum is made in 64 bits, so 2147483647 plus 1 becomes 2147483648 and is then clamped back
    // to 2147483647 instead of overflowing.
    long long newAmount = relative ? currency->Amount() + amount : amount;
    // A balance stays within 32 bits: a sum beyond them stops at the limit.
    currency->SetAmount(static_cast<int>(
        std::clamp<long long>(newAmount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    SaveController::MarkAsSaveIsRequired();
    // Listeners run last, so one that reads the balance already sees the new value.
    currency->InvokeChangeEvent(difference);
}

void CurrencyController::Set(CurrencyType currencyType, int amount)
{
    Change(currencyType, amount, false, 0);
}

void CurrencyController::Add(CurrencyType currencyType, int amount, const std::string& /*analyticsEvent*/)
{
    Change(currencyType, amount, true, amount);
}

void CurrencyController::Substract(CurrencyType currencyType, int amount,
                                   const std::string& /*analyticsEvent*/)
{
    // The amount is widened before the sign flips, since the lowest int has no positive
    // counterpart in 32 bits. Taking 25 moves the balance by -25 and reports -25.
    Change(currencyType, -static_cast<long long>(amount), true,
           static_cast<int>(-static_cast<long long>(amount)));
}

int CurrencyController::SubscribeGlobalCallback(CurrencyCallback currencyChange)
{
    if (!instance)
    {
        LogNotInitialized();
        // Ids start at 1, so 0 never matches a subscription and may be passed to
        // UnsubscribeGlobalCallback.
        return 0;
    }
    int subscription = instance->nextGlobalSubscription++;
    // One public id stands for a list of pairs, each a currency's index and the id its own event
    // gave, so unsubscribing can undo them one by one.
    auto& entries = instance->globalSubscriptions[subscription];
    for (std::size_t i = 0; i < instance->currencies->size(); ++i)
        entries.emplace_back(i, (*instance->currencies)[i].OnCurrencyChanged.Subscribe(currencyChange));
    return subscription;
}

void CurrencyController::UnsubscribeGlobalCallback(int subscription)
{
    if (!instance) return;
    auto it = instance->globalSubscriptions.find(subscription);
    if (it == instance->globalSubscriptions.end()) return;
    for (auto [index, id] : it->second)
        (*instance->currencies)[index].OnCurrencyChanged.Unsubscribe(id);
    instance->globalSubscriptions.erase(it);
}

} // namespace Orchardine
