/*
 * Tests what the rest of the game asks of the dock: hints, free places, counts of a kind, taking
 * elements back, and adding or hiding the extra slot. Fill brings the row to rest first; a test
 * then submits more without settling when it needs elements in flight or a match in progress.
 * Adding a slot blocks board input at once and gives it back when the slot is in place or the
 * request is cancelled, which the listener's raycast list records.
 */
#include "DockFixture.h"

#include <gmock/gmock.h>

#include <map>

using namespace Orchardine;
using namespace Orchardine::Testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class DockQueriesTest : public DockFixture
{
protected:
    // Submits one element per letter of `row` and lets them arrive.
    void Fill(const std::string& row)
    {
        // All the letters are submitted before any time passes, so they fly in together. A third
        // element of one kind would make a match and be gone after Settle.
        for (char name : row)
            Submit(KindNamed(name));
        Settle();
    }

    const Kind& KindNamed(char name)
    {
        for (const Kind* kind : {&A, &B, &C, &D, &E, &F, &G, &H})
            if (kind->name == name) return *kind;
        // The lookup throws for a letter that is neither a fixture kind nor an extra one, so a
        // mistyped row fails the test.
        return extra.at(name);
    }

    static std::string Names(const std::vector<ISlotable*>& list)
    {
        std::string names;
        // The list's own order is kept, so the string also shows in which order elements were
        // returned.
        for (ISlotable* element : list)
            names += static_cast<FakeSlotable*>(element)->Name();
        return names;
    }

    static float LocalX(size_t index) { return SlotAt(index)->GetTransform().LocalPosition().x; }

    // 'X' and 'Y' are two kinds that share A's UniqueElementID.
    std::map<char, Kind> extra{{'X', Kind{'X', 1}}, {'Y', Kind{'Y', 1}}};
};

struct HintCase
{
    const char* row;
    const char* hint;
};
} // namespace

TEST_F(DockQueriesTest, HintGivesEveryElementOfTheMostFrequentKind)
{
    const HintCase cases[] = {
        {"ABB", "BB"},   {"AB", "A"}, // a tie keeps the leftmost kind
        {"ACCBB", "CC"},              // of two groups of two, the one standing first
        {"", ""},                     // an empty dock has no hint
        {"XYY", "X"}, // kinds sharing a key form one group; only the first element's kind is given
    };
    for (const HintCase& c : cases)
    {
        SCOPED_TRACE(c.row);
        Fill(c.row);
        EXPECT_EQ(Names(DockBehavior::GetHintSlots()), c.hint);
        // The dock lives on through all the cases, so it is emptied here to give the next row a
        // clean start.
        dock->DisposeQuickly();
    }
}

TEST_F(DockQueriesTest, HintCountsElementsStillFlyingIn)
{
    Submit(A);
    Settle();
    Submit(B);
    Submit(B);
    EXPECT_EQ(Names(DockBehavior::GetHintSlots()), "BB");
    // One resting element and two in flight take three places, and 7 - 3 leaves 4.
    EXPECT_EQ(DockBehavior::GetSlotsAvailable(), 4);
    // The count covers the given element's whole kind, itself included: two for a B and one for
    // the A.
    EXPECT_EQ(dock->CountTiles(*elements[1]), 2);
    EXPECT_EQ(dock->CountTiles(*elements[0]), 1);
}

TEST_F(DockQueriesTest, RemoveObjectsTakesFromTheRightAndKeepsTheElements)
{
    Fill("ABC");
    std::vector<ISlotable*> taken = DockBehavior::RemoveObjects(2);
    // Elements are returned in the order they are taken, starting from the right end, so ABC gives
    // C and then B.
    EXPECT_EQ(Names(taken), "CB");
    EXPECT_EQ(Row(), "A......");
    EXPECT_EQ(DockBehavior::GetSlotsAvailable(), 6);
    for (FakeSlotable* element : elements)
        EXPECT_EQ(element->clears, 0);

    // Asking for more than the row holds returns what is there, and asking an empty row returns an
    // empty list.
    EXPECT_EQ(Names(DockBehavior::RemoveObjects(5)), "A");
    EXPECT_THAT(DockBehavior::RemoveObjects(1), IsEmpty());
}

TEST_F(DockQueriesTest, RemoveObjectsStopsAFlightWithoutItsArrival)
{
    Fill("A");
    FakeSlotable* b = Submit(B);
    Platform::GameObject* trail = SlotAt(1)->Case()->TrailObject();
    Seconds(0.05);
    // The position is noted partway through the flight. If the flight's tween were still running
    // after removal, the element would have moved on by the end of Settle.
    glm::vec3 stoppedAt = b->GetTransform().Position();

    EXPECT_EQ(Names(DockBehavior::RemoveObjects(1)), "B");
    EXPECT_FALSE(trail->ActiveSelf()) << "the trail goes back to its pool";
    Settle();
    EXPECT_EQ(b->GetTransform().Position(), stoppedAt);
    // Arrival would have set the order for slot 1, which is 15.
    EXPECT_EQ(b->sortingOrder, 0) << "no arrival";
    EXPECT_EQ(listener.slotsFilled, 0);
}

TEST_F(DockQueriesTest, RemoveObjectsLeavesElementsThatAreVanishing)
{
    Fill("B");
    for (int i = 0; i < 3; ++i)
        Submit(A);
    Seconds(0.3); // the A's have arrived and are being cleared
    // The row is BAAA, so the rightmost elements are A's. They belong to a confirmed match and are
    // passed over, which makes B the first that can be taken.
    EXPECT_EQ(Names(DockBehavior::RemoveObjects(1)), "B");
    Settle();
    EXPECT_EQ(Row(), ".......");
    EXPECT_EQ(listener.matchesCompleted, 1);
    EXPECT_EQ(elements[0]->clears, 0);
}

TEST_F(DockQueriesTest, ExtraSlotRecentresTheRowForEight)
{
    Fill("A");
    FakeSlotable* a = elements[0];
    dock->AddExtraSlot();
    EXPECT_THAT(listener.raycast, ElementsAre(false));
    ASSERT_EQ(DockBehavior::Slots().size(), 8u);
    SlotBehavior* extraSlot = SlotAt(7);
    EXPECT_FALSE(extraSlot->IsTemp());
    EXPECT_EQ(extraSlot->SpriteSortOrder(), 45);
    // The new slot is placed at its final x at once, (7 + 0.5 - 4) * 0.625 = 2.1875, and grows
    // there from scale 0 while the other slots move.
    EXPECT_NEAR(LocalX(7), 3.5f * SLOT, 1e-5f);
    EXPECT_FLOAT_EQ(extraSlot->GetTransform().LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(extraSlot->GetTransform().LocalPosition().y, SlotAt(0)->GetTransform().LocalPosition().y);

    Seconds(0.05);
    // The resting element follows its slot while the row moves.
    EXPECT_EQ(a->GetTransform().Position(), SlotAt(0)->AnchorPosition());

    Seconds(0.15);
    EXPECT_THAT(listener.raycast, ElementsAre(false, true));
    // For eight slots the row's half width is 4 slots instead of 3.5, so each of the old slots
    // ends half a slot further left: slot 0 goes from -1.875 to -2.1875.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(LocalX(i), (float(i) + 0.5f) * SLOT - 4.0f * SLOT, 1e-5f) << i;
    EXPECT_FLOAT_EQ(extraSlot->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(a->GetTransform().Position(), SlotAt(0)->AnchorPosition());

    Fill("BCDEFGH"); // eight places now
    EXPECT_EQ(Row(), "ABCDEFGH");
    EXPECT_EQ(elements.back()->sortingOrder, 45);
}

TEST_F(DockQueriesTest, ExtraSlotWaitsUntilTemporarySlotsAreGone)
{
    for (int i = 0; i < 3; ++i)
        Submit(A);
    ASSERT_EQ(dock->AddedDepth(), 1);
    dock->AddExtraSlot();
    // Board input is blocked when the request is made, not when the slot appears, so the player
    // cannot add elements while the request waits.
    EXPECT_THAT(listener.raycast, ElementsAre(false));
    Seconds(0.3);
    EXPECT_EQ(DockBehavior::Slots().size(), 10u) << "still clearing the match";

    Settle();
    // The three temporary slots are gone and one regular slot has joined, so the count goes from
    // 10 to 7 and then to 8.
    ASSERT_EQ(DockBehavior::Slots().size(), 8u);
    EXPECT_FALSE(SlotAt(7)->IsTemp());
    EXPECT_EQ(SlotAt(7)->SpriteSortOrder(), 45);
    EXPECT_THAT(listener.raycast, ElementsAre(false, true));
}

TEST_F(DockQueriesTest, LeavingTheLevelCancelsAWaitingExtraSlot)
{
    for (int i = 0; i < 3; ++i)
        Submit(A);
    dock->AddExtraSlot();
    dock->DisposeQuickly();
    // The level is left as the pending match is disposed of. The request must not be carried out
    // later just because the temporary slots have gone.
    dock->HideSlots();
    Settle();
    EXPECT_EQ(DockBehavior::Slots().size(), 7u);
    EXPECT_THAT(listener.raycast, ElementsAre(false, true)) << "board input is given back";
}

TEST_F(DockQueriesTest, HideSlotsDropsOnlyTheExtraSlot)
{
    // Without an extra slot, hiding only shrinks the seven slots to scale 0; they remain in the
    // row for the appear animation to bring back.
    dock->HideSlots();
    EXPECT_EQ(DockBehavior::Slots().size(), 7u);
    for (SlotBehavior* slot : DockBehavior::Slots())
        EXPECT_FLOAT_EQ(slot->GetTransform().LocalScale().x, 0.0f);

    dock->PlayAppearAnimation();
    Seconds(0.6);
    for (SlotBehavior* slot : DockBehavior::Slots())
        EXPECT_FLOAT_EQ(slot->GetTransform().LocalScale().x, 1.0f);

    dock->AddExtraSlot();
    Seconds(0.3);
    dock->HideSlots();
    ASSERT_EQ(DockBehavior::Slots().size(), 7u);
    // With the eighth slot gone the row is centred for seven again, so the next level starts from
    // the original layout.
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(LocalX(i), (float(i) + 0.5f) * SLOT - 3.5f * SLOT, 1e-5f) << i;
}

TEST_F(DockQueriesTest, ElementsOnTheirWayLandOnTheRecentredAnchors)
{
    Fill("AB");
    FakeSlotable* c = Submit(C);
    // The row shifts half a slot to the left during the flight. C must end at the anchor's new
    // position, not at the one it was sent to.
    dock->AddExtraSlot(); // while C still flies to slot 2
    Settle();
    for (size_t i = 0; i < 3; ++i)
    {
        auto* element = static_cast<FakeSlotable*>(SlotAt(i)->Case()->Behavior());
        // The comparison is exact, without a tolerance, so even a small leftover offset from the
        // recentring fails.
        EXPECT_EQ(element->GetTransform().Position(), SlotAt(i)->AnchorPosition()) << element->Name();
    }
    EXPECT_EQ(c->sortingOrder, 20);
}
