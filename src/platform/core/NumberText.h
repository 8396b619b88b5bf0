#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace Orchardine::Platform
{

// Numbers as text with <charconv>'s rules. Where the C++ library lacks floating-point from_chars
// and to_chars (the browser build's), floating-point values go through the C library instead, with
// the same results: the same texts accepted, and texts that read back to the same value.
class NumberText
{
public:
#if defined(__cpp_lib_to_chars)
    static constexpr bool FLOATING_CHARCONV = true;
#else
    static constexpr bool FLOATING_CHARCONV = false;
#endif

    // Whether all of `text` is one number of T, as std::from_chars reads it (no spaces, no "+", no
    // hexadecimal, in range).
    template <class T> static bool Parse(std::string_view text, T& value)
    {
        if constexpr (std::is_floating_point_v<T> && !FLOATING_CHARCONV)
            return ParseWithCLibrary(text, value);
        else
        {
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            return ec == std::errc() && ptr == end;
        }
    }

    // Appends the shortest text that reads back to `value` (finite) at T's own precision.
    template <class T> static void Append(std::string& out, T value)
    {
        if constexpr (std::is_floating_point_v<T> && !FLOATING_CHARCONV)
            AppendWithCLibrary(out, value);
        else
        {
            char buffer[40];
            auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
            out.append(buffer, written.ptr);
        }
    }

    // Appends `value` with exactly `decimals` decimals and a "." separator, rounded to nearest.
    template <class T> static void AppendFixed(std::string& out, T value, int decimals)
    {
        char buffer[64];
        if constexpr (FLOATING_CHARCONV)
        {
            auto written =
                std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
            out.append(buffer, written.ptr);
        }
        else
        {
            // The game never changes the C locale, whose separator is ".".
            int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
            out.append(buffer, std::size_t(length));
        }
    }

    // The floating-point forms through strtod and snprintf, used where <charconv> lacks them.
    template <class T> static bool ParseWithCLibrary(std::string_view text, T& value)
    {
        std::string_view number = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
        if (number.empty() || std::isspace(static_cast<unsigned char>(number[0])) || number[0] == '+' ||
            number[0] == '-')
            return false;
        if (number.size() > 1 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X')) return false;
        std::string copy(text); // strtod wants a terminated string
        char* end = nullptr;
        errno = 0;
        T read = std::is_same_v<T, float> ? std::strtof(copy.c_str(), &end) : std::strtod(copy.c_str(), &end);
        if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
        value = read;
        return true;
    }

    template <class T> static void AppendFixedWithCLibrary(std::string& out, T value, int decimals)
    {
        // The game never changes the C locale, whose separator is ".".
        char buffer[64];
        int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
        out.append(buffer, std::size_t(length));
    }

    template <class T> static void AppendWithCLibrary(std::string& out, T value)
    {
        char buffer[40];
        int length = 0;
        for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision)
        {
            length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
            T read{};
            if (ParseWithCLibrary(std::string_view(buffer, std::size_t(length)), read) && read == value)
                break;
        }
        out.append(buffer, std::size_t(length));
    }
};

} // namespace Orchardine::Platform
