/*
 * Sets up and clears the state that game screen tests share, and lets them work in design points.
 * Touches and pixel reads pass through toFrame, which halves them for the 320-pixel frame before
 * the base fixture's touch calls or the GL surface see them. TearDown resets the static game state
 * so that nothing carries over into the next test.
 */
#include "GameScreenTest.h"

#include <cmath>

#include "CCDirector.h"
#include "Common/AnimationHelper.h"
#include "Common/ItemDetailPanelFactory.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "DesignDataFixture.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GuideLayer.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "support/CCPointExtension.h"

using namespace engine2d;

namespace {

const float kFrameWidth = 320.0f;

// The tolerance is absolute. Just below 1024 neighbouring floats lie about 0.00006 apart, so one
// rounding step passes; from 1024 up they lie further apart than 0.0001 and only equal values do.
bool nearlyEqual(float a, float b)
{
    return std::fabs(a - b) < 1e-4f;
}

} // namespace

::testing::AssertionResult samePoint(const CCPoint& expected, const CCPoint& actual)
{
    if (nearlyEqual(expected.x, actual.x) && nearlyEqual(expected.y, actual.y))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << "), got ("
                                         << actual.x << ", " << actual.y << ")";
}

::testing::AssertionResult sameSize(const CCSize& expected, const CCSize& actual)
{
    return samePoint(ccp(expected.width, expected.height), ccp(actual.width, actual.height));
}

void GameScreenTest::SetUp()
{
    TouchScreenTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be checked again
    // here.
    if (IsSkipped())
    {
        return;
    }
    CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
    ASSERT_EQ(1, StringManager::GetSingletonPtr()->Read("res/CH_string.res"));
    CDataManager::Create();
    useDesignHeight(kDesignHeight);
}

void GameScreenTest::TearDown()
{
    GuideLayer::purge();
    // These statics are not part of the layer object, so they are reset separately from the purge.
    GuideLayer::m_current_index = 0;
    GuideLayer::m_guide_list.clear();
    AnimationHelper::destroy();
    ItemDetailPanelFactory::install(nullptr);
    TouchScreenTest::TearDown();
    extension::CCArmatureDataManager::purge();
    delete PlayerRecord::m_ptr;
    CDataManager::Destory();
    DesignDataFixture::clearXmlTables();
    ResManager::destroy();
    StringManager::destroy();
    CCFileUtilsLinux::setResourceRoot("");
}

void GameScreenTest::useDesignHeight(float height)
{
    // The frame height shrinks by the same factor as the width, 0.5, so a height of 960 gives a
    // 320 by 480 frame and toFrame needs no separate vertical scale.
    const float scale = kFrameWidth / kDesignWidth;
    view->setFrameSize(kFrameWidth, height * scale);
    view->setDesignResolutionSize(kDesignWidth, height, kResolutionKeepWidth);
}

CCPoint GameScreenTest::toFrame(const CCPoint& point) const
{
    const float scale = kFrameWidth / kDesignWidth;
    return ccp(point.x * scale, point.y * scale);
}

void GameScreenTest::press(int finger, const CCPoint& point)
{
    const CCPoint frame = toFrame(point);
    down(finger, frame.x, frame.y);
}

void GameScreenTest::drag(int finger, const CCPoint& point)
{
    const CCPoint frame = toFrame(point);
    move(finger, frame.x, frame.y);
}

void GameScreenTest::lift(int finger, const CCPoint& point)
{
    const CCPoint frame = toFrame(point);
    up(finger, frame.x, frame.y);
}

void GameScreenTest::tap(const CCPoint& point)
{
    press(0, point);
    lift(0, point);
}

testkit::RGBA GameScreenTest::pixelAt(const CCPoint& point)
{
    const CCPoint frame = toFrame(point);
    // The cast drops the fraction: design point (101, 51) becomes (50.5, 25.5) and reads pixel
    // (50, 25).
    return gl.pixel(static_cast<int>(frame.x), static_cast<int>(frame.y));
}
