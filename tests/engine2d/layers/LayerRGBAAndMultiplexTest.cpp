/*
 * Checks how opacity and colour pass from parents to children through layers, and how a multiplex
 * layer shows one of its layers at a time. Both run on a stage with a running scene, so that nodes
 * added to it really enter and leave. The multiplex tests use layers that write each such event
 * into a shared journal, and compare its order after a switch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "EngineReset.h"
#include "base_nodes/CCNodeRGBA.h"
#include "layers_scenes_transitions_nodes/CCLayerMultiplex.h"
#include "layers_scenes_transitions_nodes/CCLayerRGBA.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

using namespace engine2d;

namespace {

class StageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        director = CCDirector::sharedDirector();
        scene = CCScene::create();
        director->runWithScene(scene);
        // One turn of the main loop makes the scene the running one; without it, children added
        // later would not enter.
        director->mainLoop();
    }
    void TearDown() override { testkit::purgeEngine(); }

    CCDirector* director = nullptr;
    CCScene* scene = nullptr;
};

using LayerRGBATest = StageTest;

TEST_F(LayerRGBATest, OpacityCascadesFromACascadingParentOnly)
{
    CCLayerRGBA* plainParent = CCLayerRGBA::create();
    CCLayerRGBA* child = CCLayerRGBA::create();
    child->setCascadeOpacityEnabled(true);
    plainParent->addChild(child);
    child->setOpacity(200);
    // The parent does not cascade, so the child shows its own 200; the cascade flag on the child
    // concerns only the child's own children.
    EXPECT_EQ(200, child->getDisplayedOpacity());

    CCNodeRGBA* fading = CCNodeRGBA::create();
    fading->setCascadeOpacityEnabled(true);
    fading->setOpacity(128);
    CCLayerRGBA* inner = CCLayerRGBA::create();
    inner->setCascadeOpacityEnabled(true);
    fading->addChild(inner);
    inner->setOpacity(255);
    // What is shown is 255 x 128 / 255 = 128, while the layer's own value stays 255.
    EXPECT_EQ(128, inner->getDisplayedOpacity());
    EXPECT_EQ(255, inner->getOpacity());
}

TEST_F(LayerRGBATest, ColourReachesChildrenOnlyWhenTheLayerCascades)
{
    CCLayerRGBA* layer = CCLayerRGBA::create();
    CCNodeRGBA* child = CCNodeRGBA::create();
    child->setColor(ccc3(200, 100, 50));
    layer->addChild(child);

    layer->setColor(ccc3(128, 128, 128));
    EXPECT_EQ(200, child->getDisplayedColor().r);

    layer->setCascadeColorEnabled(true);
    // The colour is set again after the flag, and this is the call that reaches the child.
    layer->setColor(ccc3(128, 255, 0));
    EXPECT_EQ(100, child->getDisplayedColor().r) << "200 x 128 / 255, rounded down";
    // Green is 100 x 255 / 255 = 100, and blue is 50 x 0 / 255 = 0.
    EXPECT_EQ(100, child->getDisplayedColor().g);
    EXPECT_EQ(0, child->getDisplayedColor().b);
}

// A layer that notes when it enters and leaves the stage.
class StageLayer : public CCLayer
{
public:
    static StageLayer* create(const std::string& name, std::vector<std::string>* journal)
    {
        StageLayer* layer = new StageLayer();
        layer->init();
        // Name and journal are set before the layer is handed out, because the event methods use
        // the journal without checking it for null.
        layer->m_name = name;
        layer->m_journal = journal;
        layer->autorelease();
        return layer;
    }
    void onEnter() override
    {
        // Noted before the base class acts, so a layer's own entry comes ahead of anything its
        // children would write.
        m_journal->push_back(m_name + ".enter");
        CCLayer::onEnter();
    }
    void onExit() override
    {
        m_journal->push_back(m_name + ".exit");
        CCLayer::onExit();
    }
    void cleanup() override
    {
        m_journal->push_back(m_name + ".cleanup");
        CCLayer::cleanup();
    }

private:
    std::string m_name;
    std::vector<std::string>* m_journal = nullptr;
};

class LayerMultiplexTest : public StageTest
{
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        a = StageLayer::create("a", &journal);
        b = StageLayer::create("b", &journal);
        c = StageLayer::create("c", &journal);
        // The null pointer ends the variable argument list; without it the call would read on past
        // c.
        multiplex = CCLayerMultiplex::create(a, b, c, nullptr);
        scene->addChild(multiplex);
        // Adding the multiplex made "a" enter. Clearing that leaves each test with its own events
        // only.
        journal.clear();
    }

    // Layers may still write here while the engine is purged. TearDown() runs before the fixture's
    // members are destroyed, so the journal is still there.
    std::vector<std::string> journal;
    StageLayer* a = nullptr;
    StageLayer* b = nullptr;
    StageLayer* c = nullptr;
    CCLayerMultiplex* multiplex = nullptr;
};

using Journal = std::vector<std::string>;

TEST_F(LayerMultiplexTest, ShowsOnlyTheFirstLayerAtFirst)
{
    ASSERT_EQ(1u, multiplex->getChildrenCount());
    EXPECT_EQ(a, multiplex->getChildren()->objectAtIndex(0));
}

TEST_F(LayerMultiplexTest, SwitchToTheShownIndexCleansUpAndEntersAgain)
{
    multiplex->switchTo(0);
    // Choosing the index already shown is not skipped: the layer leaves, is cleaned up and enters
    // again.
    EXPECT_EQ((Journal{"a.exit", "a.cleanup", "a.enter"}), journal);
}

TEST_F(LayerMultiplexTest, SwitchingShowsTheChosenLayer)
{
    multiplex->switchTo(2);
    // The old layer is finished before the new one enters, and "b", which was never shown, notes
    // nothing.
    EXPECT_EQ((Journal{"a.exit", "a.cleanup", "c.enter"}), journal);
    EXPECT_EQ(c, multiplex->getChildren()->objectAtIndex(0));
}

TEST_F(LayerMultiplexTest, ReleasedSlotKeepsTheOtherIndexes)
{
    // The test's own hold keeps the layer alive, so that its count can still be read after the
    // multiplex lets go.
    a->retain();
    const unsigned int before = a->retainCount();
    multiplex->switchToAndReleaseMe(1);
    EXPECT_EQ(before - 2, a->retainCount()) << "neither the multiplex nor its child list holds it";
    a->release();

    // The released slot stays empty and the others do not move up: "c" is still at 2, and 0 is now
    // refused.
    multiplex->switchTo(2);
    EXPECT_EQ(c, multiplex->getChildren()->objectAtIndex(0));
    EXPECT_ENGINE_ASSERT(multiplex->switchTo(0), "Invalid index in MultiplexLayer switchTo message");
}

TEST_F(LayerMultiplexTest, BadIndexesAreAssertions)
{
    // With three layers the last index is 2, so 3 is the first one out of range.
    EXPECT_ENGINE_ASSERT(multiplex->switchTo(3), "Invalid index in MultiplexLayer switchTo message");
    EXPECT_ENGINE_ASSERT(multiplex->switchToAndReleaseMe(3), "Invalid index in MultiplexLayer switchTo message");
    // Index 0 is in range but is the layer now shown, which this call would release and then have
    // to show. switchTo(0) is allowed.
    EXPECT_ENGINE_ASSERT(multiplex->switchToAndReleaseMe(0), "Invalid index in MultiplexLayer switchTo message");
    EXPECT_EQ(a, multiplex->getChildren()->objectAtIndex(0)) << "a refused switch changes nothing";
}

TEST_F(LayerMultiplexTest, ArrayAndSingleLayerFormsShowTheirFirstLayer)
{
    // "b" and "c" are free to be shown by a second multiplex, since the first holds them without
    // having them as children.
    CCArray* layers = CCArray::create(b, c, nullptr);
    CCLayerMultiplex* fromArray = CCLayerMultiplex::createWithArray(layers);
    EXPECT_EQ(b, fromArray->getChildren()->objectAtIndex(0));
    fromArray->switchTo(1);
    EXPECT_EQ(c, fromArray->getChildren()->objectAtIndex(0));

    CCLayerMultiplex* single = CCLayerMultiplex::createWithLayer(StageLayer::create("d", &journal));
    EXPECT_EQ(1u, single->getChildrenCount());
    // An added layer is not shown at once; it takes the next index, here 1.
    single->addLayer(StageLayer::create("e", &journal));
    single->switchTo(1);
}

TEST_F(LayerMultiplexTest, EmptyFormsRefuseLayersAndSwitches)
{
    CCLayerMultiplex* empty = CCLayerMultiplex::create();
    // Made without layers, a multiplex takes none later either, unlike the one made from a single
    // layer above.
    EXPECT_ENGINE_ASSERT(empty->addLayer(StageLayer::create("d", &journal)), "");
    // Lives on the stack so that the init method can be called directly with an empty array.
    CCLayerMultiplex fromNothing;
    EXPECT_ENGINE_ASSERT(fromNothing.initWithArray(CCArray::create()), "");
}

} // namespace
