/*
 * Gives interface tests a known starting state and short helpers for building trees. SetUp and
 * TearDown wrap the engine fixture with resets of the static screen and input state. A test calls
 * MakeCanvas, hangs rectangles under it with MakeRect and puts further components on them with
 * Add. A derived fixture that overrides SetUp or TearDown has to call these versions too.
 */
#pragma once

#include "platform/core/GameObject.h"
#include "platform/input/InputActions.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

#include <glm/vec2.hpp>

#include <string>

namespace Orchardine::Testing
{

// An engine, a 1080 × 1920 screen without a safe area and helpers that build interface trees.
class UiFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        // The engine comes first. Screen and input state are static and may still hold what an
        // earlier test left, so they are set for each test.
        EngineFixture::SetUp();
        Platform::Screen::SetSize(1080, 1920);
        Platform::Screen::ClearSafeArea();
        Platform::InputActions::Reset();
    }

    void TearDown() override
    {
        Platform::InputActions::Reset();
        Platform::Screen::ClearSafeArea();
        EngineFixture::TearDown();
    }

    // A root canvas with a scaler (reference 1080 × 1920) and a ray caster.
    static Platform::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0)
    {
        Platform::GameObject* object = Platform::GameObject::Create(name);
        auto* canvas = object->AddComponent<Platform::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        object->AddComponent<Platform::CanvasScaler>();
        object->AddComponent<Platform::GraphicRaycaster>();
        return canvas;
    }

    // A rectangle under `parent` with the given anchors, pivot, anchored position and size delta.
    static Platform::RectTransform* MakeRect(const std::string& name, Platform::Component& parent,
                                             glm::vec2 anchorMin = {0.5f, 0.5f},
                                             glm::vec2 anchorMax = {0.5f, 0.5f},
                                             glm::vec2 pivot = {0.5f, 0.5f}, glm::vec2 position = {0, 0},
                                             glm::vec2 size = {100, 100})
    {
        // The parent may be given as any component, so a canvas and another rectangle both work.
        Platform::GameObject* object = Platform::GameObject::Create(name, &parent.GetTransform());
        auto* rect = object->AddComponent<Platform::RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(position);
        // With equal anchors the size delta is the size itself; with spread anchors it is added to
        // the span between them.
        rect->SetSizeDelta(size);
        return rect;
    }

    // Puts T on the object that already carries the component, so a text shares the rectangle made
    // by MakeRect.
    template <class T> static T* Add(Platform::Component& component)
    {
        return component.GetGameObject().AddComponent<T>();
    }
};

} // namespace Orchardine::Testing
