#pragma once

#include "modules/power_ups/PUSettings.h"

#include <string>

namespace Orchardine
{

// Settings with a title, which the button with a caption shows.
class PUCustomSettings : public PUSettings
{
public:
    std::string title;

    void ReadCustomFields(const AssetReader& in) override;
};

} // namespace Orchardine
