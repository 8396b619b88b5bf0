#pragma once

#include "core/ui/IUIPageElement.h"
#include "platform/core/Component.h"

namespace Orchardine
{

// Marks its interface rectangle to be kept inside the screen's safe area.
class SafeAreaElement : public Platform::Component, public IUIPageElement
{
public:
    void Init(UIPage& page) override;
    void OnPageStateChanged(bool state) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool initialized = false;
};

} // namespace Orchardine
