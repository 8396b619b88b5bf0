/*
 * Builds a fill tween from the image's present fill amount to `result`, passing PropertyTweenCase
 * a captureless setter that it calls with the eased value at each step.
 */
#include "core/tween/ImageTweenCases.h"

#include "core/tween/PropertyTweenCase.h"

namespace Orchardine
{

TweenCase::Ptr ImageTweenCases::DOFillAmount(Platform::Image& image, float result, float time, float delay,
                                             bool unscaledTime, UpdateMethod updateMethod)
{
    return PropertyTweenCase<Platform::Image, float>::Start(
        image, image.FillAmount(), result,
        [](Platform::Image& target, const float& value) { target.SetFillAmount(value); }, time, delay,
        unscaledTime, updateMethod);
}

} // namespace Orchardine
