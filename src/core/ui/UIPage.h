#pragma once

#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"

#include <string>
#include <typeindex>
#include <vector>

namespace Orchardine
{
namespace Platform
{
class Canvas;
class GraphicRaycaster;
} // namespace Platform

class IUIPageElement;

// A full-screen interface layer with its own canvas, shown and hidden by the UIController. Showing
// and hiding are two-phase: OnShow/OnHide start an animation that must end with NotifyOpened /
// NotifyClosed.
class UIPage : public Platform::Component
{
public:
    virtual bool IsPopup() const { return false; }
    virtual bool IsPausePopup() const { return false; }
    virtual void Init() = 0;
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
    virtual void OnUnload() {}

    bool IsPageDisplayed() const { return isPageDisplayed; }
    Platform::Canvas* Canvas() const { return canvas.Get(); }
    Platform::GraphicRaycaster* GraphicRaycaster() const { return graphicRaycaster.Get(); }
    bool IsCached() const { return isCached; }
    const std::string& DefaultName() const { return defaultName; }
    std::type_index PageType() const { return typeid(*this); }

    // The page's elements; the page builder lists them (nothing collects them by itself).
    std::vector<Platform::Component*> registeredElements;

    void CacheComponents();
    void PreparePage();
    void EnableCanvas();
    void DisableCanvas();
    void TriggerShow() { OnShow(); }
    void TriggerHide() { OnHide(); }
    void TriggerUnload() { OnUnload(); }
    void NotifyOpened();
    void NotifyClosed();
    void MarkAsCached() { isCached = true; }

private:
    friend class UIController;
    void SetPageState(bool displayed);

    bool isPageDisplayed = false;
    Platform::WeakRef<Platform::Canvas> canvas;
    Platform::WeakRef<Platform::GraphicRaycaster> graphicRaycaster;
    std::string defaultName;
    std::vector<IUIPageElement*> pageElements;
    bool isCached = false;
};

} // namespace Orchardine
