/*
 * Drives the dock through whole player sequences: elements are submitted, time is advanced, and
 * the row is compared as a string of letters along with slot positions, sorting orders and notices
 * to the listener. A submitted element takes its place in the row at once and flies there
 * afterwards, so many tests look at the dock twice, first during the flight and again after
 * Settle. Matches are observed in two stages: MatchCombined when the elements have arrived, and
 * OnMatchCompleted once they have been cleared.
 */
#include "DockFixture.h"

#include <gmock/gmock.h>

using namespace Orchardine;
using namespace Orchardine::Testing;
using ::testing::ElementsAre;

namespace
{
class DockTest : public DockFixture
{
protected:
    void SetUp() override
    {
        DockFixture::SetUp();
        // The handler captures this test, while the event is static and outlives it.
        // DockFixture::TearDown clears the event before the test object goes away.
        DockBehavior::MatchCombined.Subscribe([this](const std::vector<ISlotable*>& matched)
                                              { combined.push_back(matched); });
    }

    // Runs frames until the row reads `row` (at most two seconds); false when it never does.
    bool RunUntilRow(const std::string& row)
    {
        for (int frame = 0; frame < 120; ++frame)
        {
            // The row is read before the frame is advanced, so the run stops on the very frame the
            // row changes. Callers rely on this to see a slide that has only just begun.
            if (Row() == row) return true;
            Frames(1);
        }
        // The loop ends with a frame whose result has not been compared yet, so the row is read
        // once more.
        return Row() == row;
    }

    static void ExpectNear(glm::vec3 actual, glm::vec3 expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

    std::vector<std::vector<ISlotable*>> combined;
};
} // namespace

TEST_F(DockTest, InitLaysOutSevenSlotsCentredOnTheDock)
{
    ASSERT_EQ(DockBehavior::Slots().size(), 7u);
    for (size_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        glm::vec3 local = SlotAt(i)->GetTransform().LocalPosition();
        // Slot centres are half a slot in from the row's left edge, and the row is 7 slots wide.
        // Slot 0 is at 0.3125 - 2.1875 = -1.875 and slot 6 at 4.0625 - 2.1875 = 1.875, which is
        // symmetric about the dock.
        EXPECT_NEAR(local.x, (float(i) + 0.5f) * SLOT - 3.5f * SLOT, 1e-5f);
        EXPECT_FLOAT_EQ(local.y, 0.5f); // authored y kept
        EXPECT_EQ(SlotAt(i)->SpriteSortOrder(), 10 + 5 * int(i));
        EXPECT_FLOAT_EQ(SlotAt(i)->Visuals()->LocalScale().x, SLOT);
        ExpectNear(SlotAt(i)->AnchorPosition(), SlotAt(i)->GetTransform().Position() + AnchorOffset());
    }
}

TEST_F(DockTest, NewElementJoinsTheRightEndOfItsKind)
{
    Submit(A);
    Submit(B);
    Settle();

    // The second A goes in between the A and the B already at rest, so B has to give up slot 1 and
    // move to slot 2. C has no kin in the row and goes to the end.
    Submit(A);
    EXPECT_EQ(Row(), "AAB....");
    Submit(C);
    EXPECT_EQ(Row(), "AABC...");
    Settle();

    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // The cast holds because the fixture submits nothing but FakeSlotable elements.
        auto* element = static_cast<FakeSlotable*>(SlotAt(i)->Case()->Behavior());
        ExpectNear(element->GetTransform().Position(), SlotAt(i)->AnchorPosition());
        EXPECT_EQ(element->sortingOrder, 10 + 5 * int(i));
        ExpectNear(element->dockScale, {SLOT, SLOT, 0.0f});
        EXPECT_FALSE(SlotAt(i)->Case()->IsMoving());
    }
    EXPECT_EQ(listener.slotsFilled, 0);
    EXPECT_TRUE(combined.empty());
}

TEST_F(DockTest, ElementAddedIsRaisedForEverySubmission)
{
    std::vector<ISlotable*> added;
    // The handler refers to a local vector, so nothing may raise this event after the test body
    // ends. TearDown clears it before it unloads the dock.
    DockBehavior::ElementAdded.Subscribe([&](ISlotable* element) { added.push_back(element); });
    FakeSlotable* first = Submit(A);
    // The second submission is instant, which shows that the event does not depend on a flight.
    FakeSlotable* second = Submit(B, true);
    EXPECT_THAT(added, ElementsAre(first, second));
}

TEST_F(DockTest, MatchIsConfirmedWhenItsElementsHaveArrived)
{
    FakeSlotable* a1 = Submit(A);
    FakeSlotable* a2 = Submit(A);
    FakeSlotable* a3 = Submit(A);
    EXPECT_TRUE(combined.empty()) << "not at the click";
    Seconds(FakeSlotable::FLIGHT_TIME / 2);
    EXPECT_TRUE(combined.empty());

    // One and a half flight times have now passed since the submissions. That is enough for the
    // arrivals, yet too early for the clears checked below.
    Seconds(FakeSlotable::FLIGHT_TIME);
    ASSERT_EQ(combined.size(), 1u);
    EXPECT_THAT(combined[0], ElementsAre(a1, a2, a3));
    // The delay grows by 0.05 per element from left to right, so the three vanish in sequence: 0,
    // 0.05 and 0.1 seconds.
    EXPECT_THAT(a1->matchDelays, ElementsAre(0.0f));
    EXPECT_THAT(a2->matchDelays, ElementsAre(0.05f));
    EXPECT_NEAR(a3->matchDelays.at(0), 0.1f, 1e-6f);
    ASSERT_EQ(audio->CountPlays("merge_sound"), 1);
    EXPECT_FLOAT_EQ(audio->Plays().back().volume, 0.5f);
    EXPECT_FLOAT_EQ(audio->Plays().back().pitch, 1.0f);
    EXPECT_EQ(a1->clears, 0) << "the elements vanish before they leave";

    Settle();
    EXPECT_EQ(Row(), ".......");
    EXPECT_EQ(a1->clears + a2->clears + a3->clears, 3);
    EXPECT_EQ(listener.matchesCompleted, 1);
    EXPECT_THAT(listener.emptyAtMatchCompleted, ElementsAre(true));
    EXPECT_EQ(combined.size(), 1u);
}

TEST_F(DockTest, LookAheadAddsTemporarySlotsForAMatchStillFlyingIn)
{
    for (const Kind* kind : {&B, &C, &D, &E})
        Submit(*kind);
    Settle();
    // Four resting elements and two A's take six of the seven slots. Two of a kind are no match,
    // so no slots are added yet.
    Submit(A);
    Submit(A);
    EXPECT_EQ(dock->AddedDepth(), 0);

    Submit(A); // two A's still flying: the look-ahead sees the match at once
    // The third A takes the last regular slot. Without the added batch of three, which makes 7 + 3
    // = 10 slots, the dock would count as filled although a match is about to free places.
    EXPECT_EQ(Row(), "BCDEAAA...");
    EXPECT_EQ(dock->AddedDepth(), 1);
    EXPECT_FALSE(dock->IsFilled());
    for (size_t i = 7; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SlotAt(i)->IsTemp());
        EXPECT_EQ(SlotAt(i)->GetGameObject().Name(), "Temp Slot");
        EXPECT_EQ(SlotAt(i)->SpriteSortOrder(), 10 + 5 * int(i));
        ExpectNear(SlotAt(i)->AnchorPosition() - SlotAt(i - 1)->AnchorPosition(), {SLOT, 0.0f, 0.0f});
    }

    FakeSlotable* f = Submit(F); // the player keeps clicking into the temporary slots
    EXPECT_EQ(Row(), "BCDEAAAF..");
    EXPECT_EQ(listener.slotsFilled, 0);

    Settle();
    EXPECT_EQ(Row(), "BCDEF..");
    EXPECT_EQ(dock->AddedDepth(), 0);
    EXPECT_EQ(listener.matchesCompleted, 1);
    EXPECT_EQ(f->clears, 0);
    // Clearing AAA moves F from slot 7, a temporary one, to slot 4. Its order there is 10 + 5 * 4
    // = 30.
    ExpectNear(f->GetTransform().Position(), SlotAt(4)->AnchorPosition());
    EXPECT_EQ(f->sortingOrder, 30);
}

TEST_F(DockTest, EveryMatchInProgressHasABatchOfTemporarySlots)
{
    for (int i = 0; i < 3; ++i)
        Submit(A);
    // Slots number 7 + 3 per pending match: 10 here, then 13 and 16 as the B's and C's follow.
    // Depth counts batches, not slots.
    EXPECT_EQ(DockBehavior::Slots().size(), 10u);
    for (int i = 0; i < 3; ++i)
        Submit(B);
    EXPECT_EQ(dock->AddedDepth(), 2);
    EXPECT_EQ(DockBehavior::Slots().size(), 13u);
    for (int i = 0; i < 3; ++i)
        Submit(C); // a third pending match: its places must not count either
    EXPECT_EQ(dock->AddedDepth(), 3);
    EXPECT_EQ(DockBehavior::Slots().size(), 16u);
    EXPECT_EQ(Row(), "AAABBBCCC.......");
    // Nine matched elements and these five make 14 in 16 slots, so two are still free. Once the
    // matches clear, the five fit in the regular seven.
    for (const Kind* kind : {&D, &E, &F, &G, &H})
        Submit(*kind);
    EXPECT_FALSE(dock->IsFilled());
    EXPECT_EQ(listener.slotsFilled, 0);

    Settle();
    EXPECT_EQ(Row(), "DEFGH..");
    EXPECT_EQ(listener.matchesCompleted, 3);
    EXPECT_EQ(listener.slotsFilled, 0);
    // The names A to C belong to the matched kinds and must be cleared exactly once; the later
    // letters must stay untouched.
    for (FakeSlotable* element : elements)
        EXPECT_EQ(element->clears, element->Name() <= 'C' ? 1 : 0) << element->Name();
}

TEST_F(DockTest, ASubmissionBesideAFlyingMatchAddsNoSecondBatch)
{
    for (int i = 0; i < 3; ++i)
        Submit(A);
    // Each submission looks for pending matches again. The A's already have their batch, so
    // finding them a second time must not raise the depth to 2.
    Submit(B); // the same pending match, seen again
    EXPECT_EQ(dock->AddedDepth(), 1);
    EXPECT_EQ(DockBehavior::Slots().size(), 10u);
    Settle();
    EXPECT_EQ(Row(), "B......");
}

TEST_F(DockTest, ElementsClickedWhileAMatchFliesInAreNeverDropped)
{
    for (const Kind* kind : {&C, &D, &E, &F})
        Submit(*kind);
    Settle();
    for (int i = 0; i < 3; ++i)
        Submit(A);
    // Four resting elements, three A's and these three fill all 10 slots. IsFilled looks at places
    // alone, whereas the notice to the listener also takes the pending match into account.
    for (const Kind* kind : {&B, &G, &H})
        Submit(*kind);
    EXPECT_EQ(Row(), "CDEFAAABGH");
    EXPECT_TRUE(dock->IsFilled()) << "ten places for ten elements: no further click";
    EXPECT_EQ(listener.slotsFilled, 0) << "the pending match will free three";

    Settle();
    EXPECT_EQ(Row(), "CDEFBGH");
    for (FakeSlotable* element : elements)
    {
        if (element->kind != &A)
        {
            EXPECT_EQ(element->clears, 0) << element->Name();
        }
    }
    // The full row can be reported more than once, because the periodic check repeats the notice,
    // so the count has a lower bound and no exact value.
    EXPECT_GE(listener.slotsFilled, 1) << "seven elements, no match: the row is full";
}

TEST_F(DockTest, FullRowIsReportedAtOnceBeforeTheLastFlightEnds)
{
    for (const Kind* kind : {&A, &B, &C, &D, &E, &F})
        Submit(*kind);
    Settle();
    EXPECT_EQ(listener.slotsFilled, 0);

    Submit(G);
    EXPECT_EQ(listener.slotsFilled, 1);
    EXPECT_TRUE(SlotAt(6)->Case()->IsMoving());
    EXPECT_TRUE(dock->IsFilled());

    // The counter is reset so that the next notice can only come from the check that runs over
    // time, not from the submission.
    listener.slotsFilled = 0;
    Frames(15);
    EXPECT_EQ(listener.slotsFilled, 1) << "the periodic check finds the full row again";
}

TEST_F(DockTest, ClosingTheGapSlidesElementsAndFlashesTheTrailingSlots)
{
    Submit(A);
    Submit(A);
    FakeSlotable* b = Submit(B);
    Settle();
    // The back image is coloured by hand so that the test can tell the outline, which takes the
    // slot's former colour, from the back, which returns to white.
    SlotAt(3)->BackImage()->SetColor(Platform::Color::Red());

    Submit(A); // joins the A's: B moves one slot right
    EXPECT_EQ(Row(), "AAAB......");
    // B now stands in slot 3, hence 10 + 5 * 3 = 25. After the match clears it moves to slot 0 and
    // takes order 10.
    EXPECT_EQ(b->sortingOrder, 25) << "a shifted element takes its new slot's order at once";

    ASSERT_TRUE(RunUntilRow("B......"));
    EXPECT_EQ(b->sortingOrder, 10);
    EXPECT_TRUE(SlotAt(0)->Case()->IsMoving());
    EXPECT_EQ(SlotAt(0)->Case()->MoveType(), DockMoveType::Shift);
    EXPECT_FALSE(SlotAt(0)->OutlineImage()->Enabled());
    // Slot 0 holds B again and shows no outline. Slots 1 to 6 are the empty ones behind it.
    for (size_t i = 1; i < 7; ++i)
        EXPECT_TRUE(SlotAt(i)->OutlineImage()->Enabled()) << i;
    EXPECT_EQ(SlotAt(3)->OutlineImage()->GetColor(), Platform::Color::Red())
        << "the outline keeps the old colour";
    EXPECT_EQ(SlotAt(3)->BackImage()->GetColor(), Platform::Color::White());

    Seconds(0.3);
    for (size_t i = 1; i < 7; ++i)
    {
        EXPECT_FALSE(SlotAt(i)->OutlineImage()->Enabled()) << i;
        EXPECT_FLOAT_EQ(SlotAt(i)->OutlineImage()->GetTransform().LocalScale().x, 0.0f);
    }
    ExpectNear(b->GetTransform().Position(), SlotAt(0)->AnchorPosition());
}

TEST_F(DockTest, LastMatchWithTheDockEmptyReportsCompletion)
{
    Submit(A);
    Submit(A);
    Submit(B);
    Submit(B);
    Settle();
    // This A completes the first match while two B's remain, so the listener sees a dock that is
    // not empty. The last B completes the second match and leaves nothing behind.
    Submit(A);
    Settle();
    EXPECT_EQ(Row(), "BB.....");
    Submit(B);
    Settle();

    EXPECT_EQ(listener.matchesCompleted, 2);
    EXPECT_THAT(listener.emptyAtMatchCompleted, ElementsAre(false, true));
    EXPECT_TRUE(dock->IsEmpty());
}

TEST_F(DockTest, InstantElementStandsOnItsAnchorAndArrivesNextFrame)
{
    FakeSlotable* a = Submit(A, true);
    EXPECT_EQ(a->flights, 0);
    ExpectNear(a->GetTransform().Position(), SlotAt(0)->AnchorPosition());
    // Even without a flight the element counts as moving until the next frame, so arrival is
    // handled in an update and not inside the submit call.
    EXPECT_TRUE(SlotAt(0)->Case()->IsMoving());
    Frames(1);
    EXPECT_FALSE(SlotAt(0)->Case()->IsMoving());
    EXPECT_EQ(a->sortingOrder, 10);
}

TEST_F(DockTest, TrailFollowsTheFlightAndReturnsToItsPool)
{
    FakeSlotable* a = Submit(A);
    Platform::GameObject* trail = SlotAt(0)->Case()->TrailObject();
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->ActiveSelf());
    EXPECT_EQ(trail->GetTransform().Parent(), &a->VisualsTransform());
    ExpectNear(trail->GetTransform().LocalPosition(), {0.0f, 0.0f, 0.4f});
    Platform::TrailRenderer* ribbon = SlotAt(0)->Case()->TrailRenderer();
    ASSERT_NE(ribbon, nullptr);
    // The ribbon is one below the slot's own order: 10 - 1 = 9 in slot 0, and 15 - 1 = 14 when it
    // is reused in slot 1.
    EXPECT_EQ(ribbon->SortingOrder(), 9) << "drawn just below the slot's elements";
    Platform::RenderQueue queue;
    for (int i = 0; i < 5; ++i)
    {
        Frames(1);
        // The test submits the ribbon itself after each frame, so that there are positions to
        // count and, later, to find cleared.
        ribbon->Submit(queue);
    }
    EXPECT_GT(ribbon->PositionCount(), 0u);

    Settle();
    EXPECT_EQ(SlotAt(0)->Case()->TrailObject(), nullptr);
    // The pointer is still good after the flight because the trail was returned to the pool,
    // switched off and detached from the element, not destroyed.
    EXPECT_FALSE(trail->ActiveSelf());
    EXPECT_EQ(trail->GetTransform().Parent(), nullptr);

    Submit(B);
    EXPECT_EQ(SlotAt(1)->Case()->TrailObject(), trail) << "the pooled trail is reused";
    EXPECT_EQ(ribbon->PositionCount(), 0u) << "without the last flight's ribbon";
    EXPECT_EQ(ribbon->SortingOrder(), 14);
    EXPECT_EQ(Platform::PoolManager::GetPoolByName("Trail_Trail")->InstanceCount(), 1u);
}

TEST_F(DockTest, DisposeQuicklyEmptiesTheRowAndCancelsAPendingClear)
{
    for (int i = 0; i < 3; ++i)
        Submit(A);
    Submit(B);
    Seconds(0.3); // the A's have arrived; their clear is pending
    ASSERT_EQ(combined.size(), 1u);

    dock->DisposeQuickly();
    EXPECT_EQ(Row(), ".......");
    EXPECT_EQ(dock->AddedDepth(), 0);
    Settle();
    EXPECT_EQ(listener.matchesCompleted, 0);
    // Disposal clears the three A's and the B once each. A second clear or a completed match after
    // Settle would mean that the pending clear had survived.
    for (FakeSlotable* element : elements)
        EXPECT_EQ(element->clears, 1) << element->Name();
}
