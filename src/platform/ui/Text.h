#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace Orchardine::Platform
{

// Interface text.
class Text : public Graphic
{
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { fontSize = value; }

protected:
    std::string text;
    float fontSize = 36.0f;
};

} // namespace Orchardine::Platform
