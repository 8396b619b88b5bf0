/*
 * Reads the shuffle's timings and easing after the common fields, and refuses timings that the
 * animation cannot use.
 */
#include "game/power_ups/PUShuffleSettings.h"

#include "core/assets/AssetReader.h"

namespace Orchardine
{

void PUShuffleSettings::ReadCustomFields(const AssetReader& in)
{
    PUCustomSettings::ReadCustomFields(in);
    in.Field("scaleTime", scaleTime, 0.5f);
    if (!(scaleTime > 0)) in.Member("scaleTime").Fail("the growth takes some time");
    in.Field("scaleMinDelay", scaleMinDelay, 0.05f);
    in.Field("scaleMaxDelay", scaleMaxDelay, 0.4f);
    // Equal delays pass and make all tiles wait equally long; NaN fails through the negations. If
    // only scaleMinDelay is authored, say as 0.6, it exceeds the fallback maximum of 0.4, and the
    // error goes to scaleMinDelay because that is the member present.
    if (!(scaleMinDelay >= 0) || !(scaleMaxDelay >= scaleMinDelay))
        in.Member(in.Has("scaleMaxDelay") ? "scaleMaxDelay" : "scaleMinDelay")
            .Fail("the delays run from 0 <= scaleMinDelay to scaleMaxDelay");
    // Without a name the easing stays as it is, BackOut in fresh settings.
    if (in.Has("scaleEasingType"))
        in.Member("scaleEasingType")
            .ReadEnum(scaleEasingType, {{"Linear", Ease::Type::Linear},
                                        {"SineOut", Ease::Type::SineOut},
                                        {"QuadOut", Ease::Type::QuadOut},
                                        {"CubicOut", Ease::Type::CubicOut},
                                        {"QuartOut", Ease::Type::QuartOut},
                                        {"BackOut", Ease::Type::BackOut},
                                        {"ElasticOut", Ease::Type::ElasticOut},
                                        {"BounceOut", Ease::Type::BounceOut}});
}

} // namespace Orchardine
