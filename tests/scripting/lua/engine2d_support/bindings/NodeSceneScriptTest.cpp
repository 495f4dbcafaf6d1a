// A script puts a label, a particle system and a tile map into a scene on the stage; the
// frames that follow show each of them on the headless surface.

#include <cstdlib>
#include <string>

#include "CCDirector.h"
#include "FixedStepClock.h"
#include "CCScheduler.h"
#include "SurfaceScriptTestKit.h"
#include "ParticleTestKit.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

using namespace engine2d;
using surfacekit::SurfaceScriptTest;

namespace {

// One 2 x 2 layer of 8-pixel tiles, every cell the first tile of a blue tileset.
const char* const kMapXml =
    "<map version=\"1.0\" orientation=\"orthogonal\" width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\">"
    "<tileset firstgid=\"1\" name=\"ground\" tilewidth=\"8\" tileheight=\"8\"><image source=\"blue.png\"/>"
    "</tileset><layer name=\"floor\" width=\"2\" height=\"2\"><data encoding=\"base64\">"
    "AQAAAAEAAAABAAAAAQAAAA==</data></layer></map>";

// The script hands back the tile id of cell (1, 1) and the number of live particles, each expected
// to be 1. It adds the particle itself, so the test need not wait for the emitter to produce one.
const char* const kBuildScene =
    "local label = CCLabelTTF:create('\xE2\x96\x88', 'DejaVu Sans', 16) label:setColor(ccc3(255, 0, 0)) "
    "label:setPosition(16, 48) scene:addChild(label) "
    "local dots = CCParticleSystemQuad:create('dot.plist') dots:setPosition(48, 48) dots:addParticle() "
    "scene:addChild(dots) "
    "local map = CCTMXTiledMap:createWithXML(mapXml, 'maps') map:setPosition(8, 8) scene:addChild(map) "
    "return map:layerNamed('floor'):tileGIDAt(ccp(1, 1)), dots:getParticleCount()";

class NodeSceneScriptTest : public SurfaceScriptTest
{
protected:
    void SetUp() override
    {
        SurfaceScriptTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one must leave by
        // itself. The scene then stays null, which TearDown allows for.
        if (IsSkipped())
            return;
        writeSolidPng("green.png", 4, ccc4(0, 255, 0, 255));
        writeSolidPng("maps/blue.png", 8, ccc4(0, 0, 255, 255));
        particlekit::ParticleFile dot;
        // A lifespan of 100 outlasts the two frames drawn, and start and finish colours are the
        // same opaque green, so the particle's age does not change the sampled colour.
        dot.integer("maxParticles", 1).real("duration", -1).real("particleLifespan", 100)
            .real("startParticleSize", 16).real("finishParticleSize", -1).integer("emitterType", 0)
            .real("startColorGreen", 1).real("startColorAlpha", 1).real("finishColorGreen", 1)
            .real("finishColorAlpha", 1).integer("blendFuncSource", GL_SRC_ALPHA)
            .integer("blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA).text("textureFileName", "green.png");
        resources.writeFile("dot.plist", dot.xml());
        setGlobalString("mapXml", kMapXml);

        scene = CCScene::create();
        // This reference belongs to the fixture and is given back by the release in TearDown.
        scene->retain();
        scene->onEnter();
        setGlobalObject("scene", scene, "CCNode");
    }

    void TearDown() override
    {
        if (scene)
        {
            scene->onExit();
            scene->cleanup();
            scene->release();
        }
        SurfaceScriptTest::TearDown();
    }

    // One frame as the director runs it: the scheduler, then the scene drawn afresh.
    void frame()
    {
        CCDirector::sharedDirector()->getScheduler()->update(static_cast<float>(testkit::FixedStepClock::kFrame));
        // Clearing to opaque black gives the test a known colour wherever no node draws.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        scene->visit();
    }

    bool near(const testkit::RGBA& colour, unsigned char r, unsigned char g, unsigned char b)
    {
        // With 40 levels of slack per channel, an expected 255 passes from 215 upwards and an
        // expected 0 passes up to 40.
        const int kTolerance = 40;
        return std::abs(colour.r - r) <= kTolerance && std::abs(colour.g - g) <= kTolerance &&
               std::abs(colour.b - b) <= kTolerance;
    }

    CCScene* scene = nullptr;
};

TEST_F(NodeSceneScriptTest, LabelParticlesAndTileMapReachTheSurface)
{
    EXPECT_EQ((std::vector<std::string>{"1", "1"}), run(kBuildScene));
    frame();
    frame();

    const testkit::RGBA label = gl.pixel(16, 48);
    const testkit::RGBA particle = gl.pixel(48, 48);
    // The map stands at (8, 8) and is two 8-pixel tiles wide and high, so it covers 8 to 24 on
    // both axes and (16, 16) is its middle.
    const testkit::RGBA tile = gl.pixel(16, 16);
    EXPECT_TRUE(near(label, 255, 0, 0)) << int(label.r) << " " << int(label.g) << " " << int(label.b);
    EXPECT_TRUE(near(particle, 0, 255, 0)) << int(particle.r) << " " << int(particle.g) << " " << int(particle.b);
    EXPECT_TRUE(near(tile, 0, 0, 255)) << int(tile.r) << " " << int(tile.g) << " " << int(tile.b);
    // This point lies to the right of the map, which ends at 24, and well below the label and the
    // particle at height 48, so the cleared black must show.
    EXPECT_TRUE(near(gl.pixel(40, 16), 0, 0, 0));
}

} // namespace
