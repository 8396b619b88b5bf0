#pragma once

#include "modules/currency/Currency.h"
#include "modules/currency/CurrencyType.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Orchardine
{

class CurrencyDatabase;

// Keeps the player's coins and other currencies, one save record each. Every change is announced
// to the currency's listeners and marks the save as required; files are written later, at the
// game's saving moments. Used before its init module ran, every operation logs that it is not
// initialised and does nothing (answering 0, false or none).
class CurrencyController
{
public:
    static constexpr const char* SAVE_KEY_PREFIX = "currency:";

    // Becomes the live controller over the database's currencies (shared, not copied) and loads
    // their balances; a second controller is refused with a warning. Used by the init module.
    explicit CurrencyController(CurrencyDatabase& currenciesDatabase);
    ~CurrencyController();
    CurrencyController(const CurrencyController&) = delete;
    CurrencyController& operator=(const CurrencyController&) = delete;
    // Clears every currency's listeners and leaves the controller.
    void Unload();

    // Reading
    static std::vector<Currency>* Currencies();
    static bool IsInitialized() { return instance != nullptr; }
    static bool HasAmount(CurrencyType currencyType, int amount);
    static int Get(CurrencyType currencyType);
    static Currency* GetCurrency(CurrencyType currencyType);

    // Changing the balance (each marks the save and tells the currency's listeners)
    // Sets the balance; the listeners hear a difference of 0.
    static void Set(CurrencyType currencyType, int amount);
    // Adds `amount` (the label names the source; it is not stored).
    static void Add(CurrencyType currencyType, int amount, const std::string& analyticsEvent);
    // Takes `amount` without checking the balance: callers test HasAmount first.
    static void Substract(CurrencyType currencyType, int amount, const std::string& analyticsEvent);

    // Listening to every currency
    // Returns an id for UnsubscribeGlobalCallback.
    static int SubscribeGlobalCallback(CurrencyCallback currencyChange);
    static void UnsubscribeGlobalCallback(int subscription);

    static void LogNotInitialized();

private:
    // The entry of the type; none (logged) when the database lacks it or without a controller.
    static Currency* Find(CurrencyType currencyType);
    // Sets the balance to `amount`, or moves it by `amount` when `relative`, then tells the listeners.
    static void Change(CurrencyType currencyType, long long amount, bool relative, int difference);

    std::vector<Currency>* currencies = nullptr;
    std::map<CurrencyType, std::size_t> currenciesLink;
    std::map<int, std::vector<std::pair<std::size_t, int>>> globalSubscriptions;
    int nextGlobalSubscription = 1;

    static inline CurrencyController* instance = nullptr;
};

} // namespace Orchardine
