/*
 * Checks actions that do their whole work in a single step: showing, hiding, toggling and placing
 * a node. A table of cases drives two parameterised tests, which set the node's visibility, build
 * the action through the case's factory and compare the visibility afterwards; the second then
 * runs the reverse on the same node and expects the first state back. Separate tests cover
 * placing, whose reverse repeats the same placement, and a hide that waits behind a move in a
 * sequence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "ActionTestKit.h"
#include "actions/CCHide.h"
#include "actions/CCMoveBy.h"
#include "actions/CCPlace.h"
#include "actions/CCSequence.h"
#include "actions/CCShow.h"
#include "actions/CCToggleVisibility.h"

using namespace engine2d;
using namespace actiontest;

namespace {

struct InstantCase
{
    const char* name;
    bool visibleBefore;
    // A factory rather than a ready action: the table is evaluated when the tests are registered,
    // before a fixture exists, and each test needs a fresh action.
    std::function<CCFiniteTimeAction*()> make;
    bool visibleAfter;
    // The class of the reverse.
    const std::type_info& reverseType;
};

void PrintTo(const InstantCase& c, std::ostream* os)
{
    *os << c.name;
}

class VisibilityActionTest : public ActionTest, public ::testing::WithParamInterface<InstantCase>
{
};

// Whatever the time given, a step does the whole work once and the action is done.
TEST_P(VisibilityActionTest, OneStepDoesItAll)
{
    const InstantCase& c = GetParam();
    for (float dt : {0.0f, 0.5f})
    {
        // Set again on each pass, because the pass before has changed it.
        node->setVisible(c.visibleBefore);
        CCFiniteTimeAction* pAction = c.make();
        start(pAction);
        pAction->step(dt);
        EXPECT_EQ(c.visibleAfter, node->isVisible());
        EXPECT_TRUE(pAction->isDone());
    }
}

TEST_P(VisibilityActionTest, ReverseUndoesTheStep)
{
    const InstantCase& c = GetParam();
    node->setVisible(c.visibleBefore);
    CCFiniteTimeAction* pAction = c.make();
    run(pAction, {0.0f});
    CCFiniteTimeAction* pReverse = pAction->reverse();
    EXPECT_EQ(c.reverseType, typeid(*pReverse));
    run(pReverse, {0.0f});
    EXPECT_EQ(c.visibleBefore, node->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Table, VisibilityActionTest,
    ::testing::Values(InstantCase{"Show", false, [] { return CCShow::create(); }, true, typeid(CCHide)},
                      InstantCase{"Hide", true, [] { return CCHide::create(); }, false, typeid(CCShow)},
                      InstantCase{"ToggleHidden", false, [] { return CCToggleVisibility::create(); }, true,
                                  typeid(CCToggleVisibility)},
                      InstantCase{"ToggleShown", true, [] { return CCToggleVisibility::create(); }, false,
                                  typeid(CCToggleVisibility)}),
    [](const ::testing::TestParamInfo<InstantCase>& info) { return info.param.name; });

class InstantActionTest : public ActionTest
{
};

TEST_F(InstantActionTest, PlacePutsTheNodeAtItsPositionAndReversesToACopy)
{
    CCPlace* pPlace = CCPlace::create(CCPoint(12, -3));
    run(pPlace, {0.0f});
    EXPECT_TRUE(node->getPosition().equals(CCPoint(12, -3)));

    // Moves the node away, so that the last check cannot pass on the position left by the first
    // run.
    node->setPosition(CCPointZero);
    CCFiniteTimeAction* pReverse = pPlace->reverse();
    ASSERT_EQ(typeid(CCPlace), typeid(*pReverse));
    EXPECT_NE(pPlace, pReverse);
    run(pReverse, {0.0f});
    EXPECT_TRUE(node->getPosition().equals(CCPoint(12, -3)));
}

TEST_F(InstantActionTest, AnInstantInASequenceHappensWhenItIsReached)
{
    CCSequence* pSequence = CCSequence::create(CCMoveBy::create(1, CCPoint(10, 0)), CCHide::create(), nullptr);
    // The first step counts as no time, so the one-second move is at its half here; the next 0.5
    // ends it and reaches the hide.
    run(pSequence, {0.0f, 0.5f});
    EXPECT_TRUE(node->isVisible());
    frame(pSequence, 0.5f);
    EXPECT_FALSE(node->isVisible());
}

} // namespace
