#pragma once

namespace Orchardine::Platform
{

// What an interface element asks of the layout groups: minimum, preferred and flexible sizes in
// canvas units; a negative value states no wish. Of several elements on one object the highest
// priority with a wish wins (the larger value among equal priorities).
class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;

    // Called before the sizes of an axis are read, children before parents.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
};

// Something that sizes or places rectangles: layout groups (their children) and size fitters
// (their own rectangle). Called parents before children, the horizontal axis first.
class ILayoutController
{
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

} // namespace Orchardine::Platform
