/*
 * Tests how grid effects get, share, replace and give up the grid on their target, and how effects
 * are wrapped, reversed and copied. Starting an effect normally puts a new active grid on the
 * node; after CCReuseGrid the next effects take over the present one and build on its picture. The
 * amplitude tests put a probe or a real wave inside a wrapper and look at the rate and time passed
 * inward. The copy tests run an effect and its copy on separate nodes from the same generator
 * state and compare the resulting grids.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "../effects/GridTestKit.h"
#include "AssertCatcher.h"
#include "LogCapture.h"
#include "actions/CCAccelAmplitude.h"
#include "actions/CCActionMath.h"
#include "actions/CCAccelDeccelAmplitude.h"
#include "actions/CCCopyChain.h"
#include "actions/CCDeccelAmplitude.h"
#include "actions/CCFadeOutBLTiles.h"
#include "actions/CCFadeOutDownTiles.h"
#include "actions/CCFadeOutTRTiles.h"
#include "actions/CCFadeOutUpTiles.h"
#include "actions/CCFlipX3D.h"
#include "actions/CCFlipY3D.h"
#include "actions/CCGridAction.h"
#include "actions/CCJumpTiles3D.h"
#include "actions/CCLens3D.h"
#include "actions/CCLiquid.h"
#include "actions/CCPageTurn3D.h"
#include "actions/CCReuseGrid.h"
#include "actions/CCReverseTime.h"
#include "actions/CCRipple3D.h"
#include "actions/CCShaky3D.h"
#include "actions/CCShakyTiles3D.h"
#include "actions/CCShatteredTiles3D.h"
#include "actions/CCShuffleTiles.h"
#include "actions/CCSplitCols.h"
#include "actions/CCSplitRows.h"
#include "actions/CCStopGrid.h"
#include "actions/CCTurnOffTiles.h"
#include "actions/CCTwirl.h"
#include "actions/CCWaves.h"
#include "actions/CCWaves3D.h"
#include "actions/CCWavesTiles3D.h"
#include "base_nodes/CCNode.h"
#include "effects/CCGrid3D.h"
#include "effects/CCTiledGrid3D.h"

using namespace engine2d;
using gridtest::GridGLTest;

namespace {

// An interval action that records the amplitude rates and times it is given.
class RateProbe : public CCActionInterval
{
public:
    static RateProbe* create()
    {
        RateProbe* pProbe = new RateProbe();
        pProbe->initWithDuration(1.0f);
        pProbe->autorelease();
        return pProbe;
    }

    CCObject* copyWithZone(CCZone* pZone) override
    {
        // The base class copies its part through the chain's zone, and the chain then hands back
        // the finished copy. Nothing is done here for the recorded rates and times.
        CCCopyChain<RateProbe> chain(pZone);
        CCActionInterval::copyWithZone(chain.zone());
        return chain.copy();
    }
    void setAmplitudeRate(float amp) override { rates.push_back(amp); }
    // Before a rate has been set the answer is the full rate, 1, since back() must not be called
    // on an empty vector.
    float getAmplitudeRate() override { return rates.empty() ? 1.0f : rates.back(); }
    void update(float t) override { times.push_back(t); }
    CCActionInterval* reverse() override { return CCReverseTime::create(this); }

    std::vector<float> rates;
    std::vector<float> times;
};

// Height of one grid point. The target must hold a CCGrid3D: neither a missing grid nor a tiled
// one is checked for.
float z(CCNode* target, unsigned int i, unsigned int j)
{
    return static_cast<CCGrid3D*>(target->getGrid())->vertex(CCPoint(i, j)).z;
}

} // namespace

class GridActionStartTest : public GridGLTest
{
};

TEST_F(GridActionStartTest, StartingInstallsAnActiveGridOfTheActionsKindAndSize)
{
    CCWaves3D* waves = CCWaves3D::create(1, CCSize(3, 2), 1, 10);
    waves->startWithTarget(node);
    // The checked cast tests the kind of grid: waves work on shared points, while the shaky tiles
    // further down need a CCTiledGrid3D.
    CCGrid3D* grid = dynamic_cast<CCGrid3D*>(node->getGrid());
    ASSERT_NE(nullptr, grid);
    EXPECT_TRUE(grid->isActive());
    EXPECT_FLOAT_EQ(3, grid->getGridSize().width);
    EXPECT_FLOAT_EQ(2, grid->getGridSize().height);

    CCShakyTiles3D* shaky = CCShakyTiles3D::create(1, CCSize(2, 2), 1, false);
    shaky->startWithTarget(node);
    CCTiledGrid3D* tiled = dynamic_cast<CCTiledGrid3D*>(node->getGrid());
    ASSERT_NE(nullptr, tiled);
    EXPECT_TRUE(tiled->isActive());
    // The replaced grid was switched off before it went.
    EXPECT_NE(static_cast<CCGridBase*>(grid), node->getGrid());
}

TEST_F(GridActionStartTest, AnActiveGridWithoutReusesIsReplacedEvenAtTheSameSize)
{
    CCWaves3D* first = CCWaves3D::create(1, CCSize(2, 2), 1, 10);
    first->startWithTarget(node);
    first->update(0.3f);
    CCGridBase* old = node->getGrid();
    // Keeps the old grid alive after the node drops it, so its active flag can still be read and
    // its address cannot be given to the new grid.
    old->retain();

    CCWaves3D* second = CCWaves3D::create(1, CCSize(2, 2), 1, 10);
    second->startWithTarget(node);
    EXPECT_NE(old, node->getGrid());
    EXPECT_FALSE(old->isActive());
    // The second effect has not been updated yet, so a fresh grid is still flat. A height here
    // would have come from the first effect.
    EXPECT_FLOAT_EQ(0, z(node, 1, 1));
    old->release();
}

TEST_F(GridActionStartTest, ReuseGridLetsTheNextEffectsTakeTheGridOverWithItsPicture)
{
    CCWaves3D* a = CCWaves3D::create(1, CCSize(2, 2), 1, 10);
    a->startWithTarget(node);
    a->update(0.25f);
    CCGridBase* g = node->getGrid();
    // Point (1, 1) lies at (32, 32), so its height is sin(pi / 2 + 0.64) * 10, about 8.02.
    const float zAfterA = z(node, 1, 1);
    // With a height of 0 the doubling checked below would prove nothing.
    ASSERT_NE(0.0f, zAfterA);

    // Grants two takeovers. Each effect started afterwards uses up one, so b and c get the grid
    // and d does not.
    CCReuseGrid::create(2)->startWithTarget(node);
    EXPECT_EQ(2, g->getReuseGrid());

    CCWaves3D* b = CCWaves3D::create(1, CCSize(2, 2), 1, 10);
    b->startWithTarget(node);
    EXPECT_EQ(g, node->getGrid());
    EXPECT_EQ(1, g->getReuseGrid());
    // On takeover the deformed picture becomes the original that the next effect starts from.
    EXPECT_FLOAT_EQ(zAfterA, static_cast<CCGrid3D*>(g)->originalVertex(CCPoint(1, 1)).z);
    b->update(0.25f);
    const float zAfterB = z(node, 1, 1);
    // The same wave at the same time is added to the picture it took over: 8.02 + 8.02, about
    // 16.04.
    EXPECT_FLOAT_EQ(2 * zAfterA, zAfterB);

    CCWaves3D* c = CCWaves3D::create(1, CCSize(2, 2), 1, 10);
    c->startWithTarget(node);
    EXPECT_EQ(g, node->getGrid());
    EXPECT_EQ(0, g->getReuseGrid());
    EXPECT_FLOAT_EQ(zAfterB, static_cast<CCGrid3D*>(g)->originalVertex(CCPoint(1, 1)).z);

    CCWaves3D* d = CCWaves3D::create(1, CCSize(2, 2), 1, 10);
    // No takeover is left, so this start makes a new grid whose original points are flat.
    d->startWithTarget(node);
    EXPECT_NE(g, node->getGrid());
    EXPECT_FLOAT_EQ(0, static_cast<CCGrid3D*>(node->getGrid())->originalVertex(CCPoint(1, 1)).z);
}

TEST_F(GridActionStartTest, ReuseAndStopLeaveANodeWithoutAnActiveGridAlone)
{
    // The node has no grid yet, and both actions have to cope with that without making one.
    CCReuseGrid::create(1)->startWithTarget(node);
    CCStopGrid::create()->startWithTarget(node);
    EXPECT_EQ(nullptr, node->getGrid());

    CCWaves3D::create(1, CCSize(2, 2), 1, 10)->startWithTarget(node);
    CCGridBase* g = node->getGrid();
    CCStopGrid::create()->startWithTarget(node);
    // Stopping switches the grid off but leaves it on the node.
    EXPECT_EQ(g, node->getGrid());
    EXPECT_FALSE(g->isActive());

    // A grid that is switched off is granted no takeovers, so the count stays at 0.
    CCReuseGrid::create(3)->startWithTarget(node);
    EXPECT_EQ(0, g->getReuseGrid());
}

TEST_F(GridActionStartTest, TakingOverAGridOfAnotherSizeOrAnInactiveOneAsserts)
{
    CCWaves3D::create(1, CCSize(2, 2), 1, 10)->startWithTarget(node);
    CCReuseGrid::create(1)->startWithTarget(node);
    // A takeover is waiting, but the effect wants 3 x 2 and the grid is 2 x 2.
    EXPECT_ENGINE_ASSERT(CCWaves3D::create(1, CCSize(3, 2), 1, 10)->startWithTarget(node), "");

    node->getGrid()->setActive(false);
    // The size matches this time, which leaves the inactive grid as the reason to assert.
    EXPECT_ENGINE_ASSERT(CCWaves3D::create(1, CCSize(2, 2), 1, 10)->startWithTarget(node), "");
}

TEST_F(GridActionStartTest, ABareGridActionHasNoGridToMake)
{
    // The base class can be created but has no kind of grid of its own, so the failure comes at
    // the start and not in create().
    CCGridAction* bare = CCGridAction::create(1, CCSize(2, 2));
    ASSERT_NE(nullptr, bare);
    EXPECT_ENGINE_ASSERT(bare->startWithTarget(node), "");
}

TEST_F(GridActionStartTest, AnEffectWhoseGridCannotBeMadeLeavesItsTargetAlone)
{
    // Has to exist before the effect starts, since the message is logged during the start.
    testkit::LogCapture log;
    CCWaves3D* waves = CCWaves3D::create(1, CCSize(0, 2), 1, 10);
    waves->startWithTarget(node);
    EXPECT_EQ(nullptr, node->getGrid());
    // An update after the failed start must also be harmless, although the node has no grid to
    // deform.
    waves->update(0.5f);
    EXPECT_TRUE(log.contains(
        "Engine2d: CCGridAction: no grid of 0 x 2 could be made; the effect leaves its target alone."));
}

TEST_F(GridActionStartTest, ReversingAGridEffectPlaysItBackwardsInTime)
{
    CCWaves3D* waves = CCWaves3D::create(2, CCSize(2, 2), 1, 10);
    CCActionInterval* reversed = waves->reverse();
    ASSERT_NE(nullptr, dynamic_cast<CCReverseTime*>(reversed));
    EXPECT_FLOAT_EQ(2, reversed->getDuration());
    // The element type is spelled out because pointers to three different classes give the
    // compiler no common type to deduce.
    for (CCActionInterval* effect : std::vector<CCActionInterval*>{
             CCFlipX3D::create(1), CCPageTurn3D::create(1, CCSize(2, 2)), CCTurnOffTiles::create(1, CCSize(2, 2))})
    {
        EXPECT_NE(nullptr, dynamic_cast<CCReverseTime*>(effect->reverse()));
    }
}

// One wrapper with the rate it is set to, the time it is updated to and the amplitude rate the
// wrapped effect should receive. make builds the wrapper around the action passed to it.
struct AmplitudeCase
{
    const char* name;
    std::function<CCActionInterval*(CCAction*)> make;
    float rate;
    float t;
    float expected;
};

class AmplitudeActionTest : public GridGLTest
{
};

TEST_F(AmplitudeActionTest, TheWrapperGivesTheEffectItsCurveAndItsTime)
{
    // Accel gives t to the power of the rate: 0.5 squared is 0.25. Deccel does the same with 1 -
    // t: 1 - 0.25 is 0.75. Accel-deccel climbs to 1 at half time and falls again, so 0.25 and 0.75
    // both give 0.5, and rate 2 squares that to 0.25.
    const AmplitudeCase cases[] = {
        {"accel, rate 2", [](CCAction* a) { return CCAccelAmplitude::create(a, 1); }, 2, 0.5f, 0.25f},
        {"deccel, rate 1", [](CCAction* a) { return CCDeccelAmplitude::create(a, 1); }, 1, 0.25f, 0.75f},
        {"accel-deccel, rising", [](CCAction* a) { return CCAccelDeccelAmplitude::create(a, 1); }, 1, 0.25f, 0.5f},
        {"accel-deccel, top", [](CCAction* a) { return CCAccelDeccelAmplitude::create(a, 1); }, 1, 0.5f, 1.0f},
        {"accel-deccel, falling", [](CCAction* a) { return CCAccelDeccelAmplitude::create(a, 1); }, 1, 0.75f, 0.5f},
        {"accel-deccel, rate 2", [](CCAction* a) { return CCAccelDeccelAmplitude::create(a, 1); }, 2, 0.25f, 0.25f},
    };
    for (const AmplitudeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RateProbe* probe = RateProbe::create();
        CCActionInterval* wrapper = c.make(probe);
        // The rate is set through the concrete classes, and for each case one of the three casts
        // succeeds.
        if (auto* accel = dynamic_cast<CCAccelAmplitude*>(wrapper)) accel->setRate(c.rate);
        if (auto* deccel = dynamic_cast<CCDeccelAmplitude*>(wrapper)) deccel->setRate(c.rate);
        if (auto* both = dynamic_cast<CCAccelDeccelAmplitude*>(wrapper)) both->setRate(c.rate);
        wrapper->startWithTarget(node);
        wrapper->update(c.t);
        // One update must pass on exactly one rate and one time. The size is asserted first
        // because element 0 is read next.
        ASSERT_EQ(1u, probe->rates.size());
        EXPECT_FLOAT_EQ(c.expected, probe->rates[0]);
        ASSERT_EQ(1u, probe->times.size());
        // The wrapper changes the strength and leaves the time as it was.
        EXPECT_FLOAT_EQ(c.t, probe->times[0]);
    }
}

TEST_F(AmplitudeActionTest, TheReverseWrapsTheReversedEffectAndReachesItsRate)
{
    CCWaves3D* waves = CCWaves3D::create(1, CCSize(2, 2), 1, 10);
    CCAccelAmplitude* accel = CCAccelAmplitude::create(waves, 3);
    accel->setRate(2);
    CCActionInterval* reversed = accel->reverse();
    CCAccelAmplitude* back = dynamic_cast<CCAccelAmplitude*>(reversed);
    ASSERT_NE(nullptr, back);
    EXPECT_FLOAT_EQ(3, back->getDuration());
    // The reversed wrapper keeps the duration but starts with the default rate of 1, not the 2 set
    // above.
    EXPECT_FLOAT_EQ(1, back->getRate());

    back->startWithTarget(node);
    // With rate 1 the amplitude rate is 0.5; had the 2 been carried over it would be 0.25.
    back->update(0.5f);
    // The rate passes through the reverse-time action to the effect itself.
    EXPECT_FLOAT_EQ(0.5f, waves->getAmplitudeRate());
    // The reversed time is also 0.5, so the wave stands at sin(pi + 0.64) * 10 * 0.5, about -3.0.
    EXPECT_NE(0.0f, z(node, 1, 1));
}

TEST_F(AmplitudeActionTest, AccelDeccelMovesTheWrappedEffectsVertices)
{
    CCWaves3D* waves = CCWaves3D::create(1, CCSize(2, 2), 1, 10);
    CCAccelDeccelAmplitude* wrapper = CCAccelDeccelAmplitude::create(waves, 1);
    wrapper->startWithTarget(node);
    wrapper->update(0.5f);
    // Half time is the top of the curve, so the amplitude rate is 1 and drops out of the formula.
    // The height is about -5.97.
    const float expected = sinf(kCCActionPi * 0.5f * 2 + (32 + 32) * 0.01f) * 10;
    EXPECT_FLOAT_EQ(expected, z(node, 1, 1));
}

// Names an effect and builds a new instance of it.
struct CopyCase
{
    const char* name;
    std::function<CCActionInterval*()> make;
};

class GridEffectCopyTest : public GridGLTest
{
protected:
    // Starts the action on a fresh node and takes it to the time, with the C library
    // generator in the same state each time.
    CCNode* runTo(CCActionInterval* action, float t)
    {
        CCNode* target = CCNode::create();
        // Seeded before the start, so that random numbers drawn while starting and while updating
        // are both repeatable. The fresh node brings no earlier grid into the comparison.
        srand(11);
        action->startWithTarget(target);
        action->update(t);
        return target;
    }
};

// Compares two grids value by value. The kind is chosen from a's grid and b's is cast without a
// check, so both nodes must hold the same kind. The function returns void because the ASSERT
// macros return from it when the sizes differ, before an index could run past the shorter list.
void expectSamePicture(CCNode* a, CCNode* b)
{
    if (CCGrid3D* ga = dynamic_cast<CCGrid3D*>(a->getGrid()))
    {
        const std::vector<ccVertex3F> va = gridtest::vertices(ga);
        const std::vector<ccVertex3F> vb = gridtest::vertices(static_cast<CCGrid3D*>(b->getGrid()));
        ASSERT_EQ(va.size(), vb.size());
        for (size_t k = 0; k < va.size(); ++k)
        {
            EXPECT_FLOAT_EQ(va[k].x, vb[k].x) << k;
            EXPECT_FLOAT_EQ(va[k].y, vb[k].y) << k;
            EXPECT_FLOAT_EQ(va[k].z, vb[k].z) << k;
        }
        return;
    }
    const std::vector<ccQuad3> ta = gridtest::tiles(static_cast<CCTiledGrid3D*>(a->getGrid()));
    const std::vector<ccQuad3> tb = gridtest::tiles(static_cast<CCTiledGrid3D*>(b->getGrid()));
    ASSERT_EQ(ta.size(), tb.size());
    for (size_t k = 0; k < ta.size(); ++k)
    {
        // Reads a tile as 12 floats in a row: four corners of x, y and z. This relies on bl being
        // the first corner and on the corners lying without gaps.
        const float* fa = &ta[k].bl.x;
        const float* fb = &tb[k].bl.x;
        for (int f = 0; f < 12; ++f)
        {
            EXPECT_FLOAT_EQ(fa[f], fb[f]) << "tile " << k << " value " << f;
        }
    }
}

TEST_F(GridEffectCopyTest, EveryEffectCopiesAsItsOwnClassWithItsParameters)
{
    const CCSize g(4, 4);
    const CCPoint c(20, 24);
    const CopyCase cases[] = {
        {"waves 3D", [&] { return CCWaves3D::create(2, g, 2, 9); }},
        {"flip x", [&] { return CCFlipX3D::create(2); }},
        {"flip y", [&] { return CCFlipY3D::create(2); }},
        {"lens", [&] { return CCLens3D::create(2, g, c, 30); }},
        {"ripple", [&] { return CCRipple3D::create(2, g, c, 40, 2, 9); }},
        {"shaky", [&] { return CCShaky3D::create(2, g, 3, true); }},
        {"liquid", [&] { return CCLiquid::create(2, g, 2, 9); }},
        {"waves", [&] { return CCWaves::create(2, g, 2, 9, true, true); }},
        {"twirl", [&] { return CCTwirl::create(2, g, c, 2, 3); }},
        {"page turn", [&] { return CCPageTurn3D::create(2, g); }},
        {"shaky tiles", [&] { return CCShakyTiles3D::create(2, g, 3, true); }},
        {"shattered tiles", [&] { return CCShatteredTiles3D::create(2, g, 3, true); }},
        {"shuffle", [&] { return CCShuffleTiles::create(2, g, 7); }},
        {"fade TR", [&] { return CCFadeOutTRTiles::create(2, g); }},
        {"fade BL", [&] { return CCFadeOutBLTiles::create(2, g); }},
        {"fade up", [&] { return CCFadeOutUpTiles::create(2, g); }},
        {"fade down", [&] { return CCFadeOutDownTiles::create(2, g); }},
        {"turn off", [&] { return CCTurnOffTiles::create(2, g, 5); }},
        {"waves tiles", [&] { return CCWavesTiles3D::create(2, g, 2, 9); }},
        {"jump tiles", [&] { return CCJumpTiles3D::create(2, g, 2, 9); }},
        {"split rows", [&] { return CCSplitRows::create(2, 3); }},
        {"split cols", [&] { return CCSplitCols::create(2, 3); }},
        {"accel amplitude", [&] { return CCAccelAmplitude::create(CCWaves3D::create(2, g, 2, 9), 2); }},
        {"deccel amplitude", [&] { return CCDeccelAmplitude::create(CCWaves3D::create(2, g, 2, 9), 2); }},
        {"accel-deccel amplitude", [&] { return CCAccelDeccelAmplitude::create(CCWaves3D::create(2, g, 2, 9), 2); }},
    };
    for (const CopyCase& cc : cases)
    {
        SCOPED_TRACE(cc.name);
        CCActionInterval* original = cc.make();
        ASSERT_NE(nullptr, original);
        // The copy is taken before the original is started, so it must carry the parameters
        // themselves. autorelease() takes care of the reference that copy() returns.
        CCActionInterval* copy = static_cast<CCActionInterval*>(original->copy()->autorelease());
        // typeid on the objects gives their real classes, so a copy made as a base class fails
        // here. The names are wrapped in strings to compare text and not pointers.
        EXPECT_EQ(std::string(typeid(*original).name()), std::string(typeid(*copy).name()));
        EXPECT_FLOAT_EQ(original->getDuration(), copy->getDuration());
        // The compiler may run these two calls in either order. That does not matter, because
        // runTo seeds the generator and makes a node each time.
        expectSamePicture(runTo(original, 0.4f), runTo(copy, 0.4f));
    }
}

TEST_F(GridEffectCopyTest, AmplitudeCopiesKeepTheirRate)
{
    CCAccelAmplitude* accel = CCAccelAmplitude::create(RateProbe::create(), 1);
    // A rate other than the default of 1, so a copy that lost it would show.
    accel->setRate(3);
    CCAccelAmplitude* copy = static_cast<CCAccelAmplitude*>(accel->copy()->autorelease());
    EXPECT_FLOAT_EQ(3, copy->getRate());
}

TEST_F(GridEffectCopyTest, GridSteeringActionsCopyAsThemselves)
{
    // The node needs an active grid first, since both steering actions leave a node without one
    // alone.
    CCWaves3D::create(1, CCSize(2, 2), 1, 10)->startWithTarget(node);
    CCReuseGrid* reuse = static_cast<CCReuseGrid*>(CCReuseGrid::create(2)->copy()->autorelease());
    reuse->startWithTarget(node);
    // The copied action must still grant both takeovers.
    EXPECT_EQ(2, node->getGrid()->getReuseGrid());

    // The checked cast fails if the copy comes back as a base class, and the start below shows
    // that it still switches the grid off.
    CCStopGrid* stop = dynamic_cast<CCStopGrid*>(CCStopGrid::create()->copy()->autorelease());
    ASSERT_NE(nullptr, stop);
    stop->startWithTarget(node);
    EXPECT_FALSE(node->getGrid()->isActive());
}
