/*
 * Replaces the numbered places one value after another, resuming each search past the inserted
 * text so that a value containing its own place cannot loop forever.
 */
#include "core/runtime/TextFormat.h"

namespace Orchardine
{

std::string TextFormat::Fill(const std::string& format, std::initializer_list<std::string> values)
{
    std::string text = format;
    std::size_t index = 0;
    for (const std::string& value : values)
    {
        const std::string place = "{" + std::to_string(index++) + "}";
        for (std::size_t at = text.find(place); at != std::string::npos;
             at = text.find(place, at + value.size()))
            text.replace(at, place.size(), value);
    }
    return text;
}

} // namespace Orchardine
