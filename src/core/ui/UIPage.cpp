/*
 * Keeps a page's canvas, its displayed flag and its elements in step. CacheComponents has to run
 * first, since the canvas is reached through the reference it stores. PreparePage then hides the
 * page and resolves its elements, which EnableCanvas and DisableCanvas notify after the state has
 * changed.
 */
#include "core/ui/UIPage.h"

#include "core/ui/IUIPageElement.h"
#include "core/ui/UIController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"

#include <stdexcept>

namespace Orchardine
{

void UIPage::CacheComponents()
{
    defaultName = GetGameObject().Name();
    canvas = GetGameObject().GetComponent<Platform::Canvas>();
    graphicRaycaster = GetGameObject().GetComponent<Platform::GraphicRaycaster>();
}

void UIPage::SetPageState(bool displayed)
{
    isPageDisplayed = displayed;
    // Without a canvas only the flag changes.
    if (Platform::Canvas* c = canvas.Get()) c->SetEnabled(displayed);
}

void UIPage::PreparePage()
{
    SetPageState(false);
    pageElements.clear();
    for (Platform::Component* component : registeredElements)
    {
        auto* element = dynamic_cast<IUIPageElement*>(component);
        if (!element)
            throw std::logic_error("UIPage: a registered element of " + defaultName +
                                   " is not a page element");
        pageElements.push_back(element);
    }
    // Runs after every element has been resolved, so a wrong component throws before any of them
    // is initialised.
    for (IUIPageElement* element : pageElements)
        element->Init(*this);
}

void UIPage::EnableCanvas()
{
    SetPageState(true);
    for (IUIPageElement* element : pageElements)
        element->OnPageStateChanged(true);
}

void UIPage::DisableCanvas()
{
    SetPageState(false);
    for (IUIPageElement* element : pageElements)
        element->OnPageStateChanged(false);
}

void UIPage::NotifyOpened()
{
    UIController::OnPageOpened(*this);
}
void UIPage::NotifyClosed()
{
    UIController::OnPageClosed(*this);
}

} // namespace Orchardine
