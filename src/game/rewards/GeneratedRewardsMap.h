#pragma once

namespace Orchardine
{

// The registration table of reward views: which view type shows which reward type. Run once
// before the first scene loads; a reward type added later takes its line here.
class GeneratedRewardsMap
{
public:
    static void Register();
};

} // namespace Orchardine
