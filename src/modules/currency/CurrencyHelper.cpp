/*
 * Shortens amounts for display by dividing by 1000 until the value is below that, then adding the
 * suffix for the number of divisions.
 */
#include "modules/currency/CurrencyHelper.h"

#include "platform/core/NumberText.h"

#include <cmath>

namespace Orchardine
{
namespace
{
// `value` with `decimals` fixed decimals and a "." separator, whatever the locale.
std::string Fixed(float value, int decimals)
{
    std::string text;
    Platform::NumberText::AppendFixed(text, value, decimals);
    return text;
}

bool EndsInZero(const std::string& text)
{
    return !text.empty() && text.back() == '0';
}
} // namespace

std::string CurrencyHelper::Format(int value)
{
    if (value < 1000) return std::to_string(value);
    float amount = static_cast<float>(value);
    int divisions = 0;
    // 2500000 becomes 2500, then 2.5 after two divisions, which selects "M".
    while (amount >= 1000.0f)
    {
        amount /= 1000.0f;
        ++divisions;
    }
    std::string text;
    if (amount >= 100.0f)
        text = Fixed(std::trunc(amount), 0);
    else if (amount >= 10.0f)
    {
        text = Fixed(amount, 1);
        // Drops the zero together with the separator: 12000 gives "12.0", then "12".
        if (EndsInZero(text)) text.resize(text.size() - 2);
    }
    else
    {
        text = Fixed(amount, 2);
        if (EndsInZero(text))
        {
            // 1200 gives "1.20" and loses one zero; 1000 gives "1.00", then "1.0", then "1".
            text.pop_back();
            if (EndsInZero(text)) text.resize(text.size() - 2);
        }
    }
    return text + GetDigits(divisions);
}

std::string CurrencyHelper::GetDigits(int index)
{
    if (index < 0 || index >= static_cast<int>(DIGITS.size())) return "";
    return DIGITS[static_cast<std::size_t>(index)];
}

} // namespace Orchardine
