#include "DockFixture.h"

#include "game/level/solver/DockModel.h"

#include <gtest/gtest.h>

#include <random>

using namespace Orchardine;
using namespace Orchardine::Testing;

namespace
{
static_assert(DockModel::CAPACITY == DockBehavior::REGULAR_SLOTS_COUNT);

using DockModelTest = DockFixture;

std::string Letters(const DockModel& model)
{
    std::string row;
    for (int i = 0; i < model.Size(); ++i)
        row += char('A' + model.At(i));
    return row + std::string(size_t(DockModel::CAPACITY - model.Size()), '.');
}

// The solver's dock places, matches and loses as the dock does for a player who lets each match
// finish: random rows of a few kinds, tile by tile, until the dock reports itself full.
TEST_F(DockModelTest, PlacesMatchesAndFillsAsTheDock)
{
    const Kind* kinds[] = {&A, &B, &C, &D, &E, &F};
    std::mt19937 random(11);
    for (int round = 0; round < 12; ++round)
    {
        DockModel model;
        for (int step = 0; step < 40; ++step)
        {
            const int kind = int(random() % 6);
            const bool fits = model.Submit(kind);
            Submit(*kinds[kind]);
            Settle();
            ASSERT_EQ(listener.slotsFilled > 0, !fits) << "round " << round << " step " << step;
            if (!fits) break;
            ASSERT_EQ(Row(), Letters(model)) << "round " << round << " step " << step;
        }
        dock->DisposeQuickly();
        listener.slotsFilled = 0;
        Settle();
    }
}
} // namespace
