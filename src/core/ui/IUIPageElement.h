#pragma once

namespace Orchardine
{

class UIPage;

// A part of a page that hears when the page's canvas is switched on or off.
class IUIPageElement
{
public:
    virtual ~IUIPageElement() = default;
    virtual void Init(UIPage& page) = 0;
    virtual void OnPageStateChanged(bool state) = 0;
};

} // namespace Orchardine
