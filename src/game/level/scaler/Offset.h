#pragma once

namespace Orchardine
{

// Margins of the play field, each a fraction of the view kept free on that side: `left` and
// `right` of the view's width, `top` and `bottom` of its height.
struct Offset
{
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

} // namespace Orchardine
