#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMarkup.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orchardine::Platform
{

class Font;

// Interface text from a TrueType font, `fontSize` canvas units from descender to ascender, placed
// in its rectangle by `alignment` and wrapped at the rectangle's width (unless wrapping is off;
// text that does not fit overflows). Rich text (on by default) reads `<sprite name=...>` tags as
// inline sprites (InlineSprites: an alias, else a sprite registry name) and `<color=...>` tags as colour
// runs. With auto size the font size shrinks, down to `minFontSize`, until the text fits its rectangle. Its
// preferred size, for layouts and fitters, is the unwrapped width and the height wrapped at the current
// width.
class Text : public Graphic, public ILayoutElement
{
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);

    // The font; the default font (Font::Default) when none is set.
    const std::shared_ptr<Font>& GetFont() const;
    void SetFont(std::shared_ptr<Font> value);
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }
    bool Wrapping() const { return wrapping; }
    void SetWrapping(bool value);
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value);
    bool RichText() const { return richText; }
    void SetRichText(bool value);
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value);
    float MinFontSize() const { return minFontSize; }
    void SetMinFontSize(float value);

    // The font size drawn: `fontSize`, or smaller with auto size.
    float DrawnFontSize() const;
    // The size `value` would take at this text's settings, wrapped at `width` (0: unwrapped).
    glm::vec2 Measure(std::string_view value, float width = 0.0f) const;
    // The laid-out lines as drawn (for tests and for callers that place things after the text).
    const TextLayout& Layout() const;

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;

    void Populate(UIMesh& mesh, float pixelScale) const override;

protected:
    std::string text;
    float fontSize = 36.0f;
    std::shared_ptr<Font> font;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrapping = true;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool autoSize = false;
    float minFontSize = 10.0f;

private:
    Font* UsedFont() const;
    const std::vector<TextElement>& Elements() const;
    void Invalidate() { layoutValid = false; }

    mutable std::vector<TextElement> elements;
    mutable bool parsed = false;
    mutable TextLayout layout;
    mutable bool layoutValid = false;
    mutable float layoutWidth = -1.0f;
    mutable float layoutHeight = -1.0f;
    mutable float layoutFontSize = 0.0f;
    mutable Font* layoutFont = nullptr;
    mutable TextLayout scratch;
};

} // namespace Orchardine::Platform
