#ifndef TESTS_GAME_GAMESCREENTEST_H
#define TESTS_GAME_GAMESCREENTEST_H

#include "TouchScreenTest.h"
#include "cocoa/CCGeometry.h"

// A game screen over the sample resource set: the string table and the design tables
// loaded, the 640-point-wide design resolution on a 320-pixel-wide surface, and fingers
// placed in design points. Every game singleton the screens touch is gone afterwards.
// Points and sizes compare as floats, with both values in the message.
::testing::AssertionResult samePoint(const engine2d::CCPoint& expected, const engine2d::CCPoint& actual);
::testing::AssertionResult sameSize(const engine2d::CCSize& expected, const engine2d::CCSize& actual);

class GameScreenTest : public testkit::TouchScreenTest
{
protected:
    static constexpr float kDesignWidth = 640.0f;
    static constexpr float kDesignHeight = 960.0f;

    void SetUp() override;
    void TearDown() override;

    // A taller or shorter phone: the design width stays, the height follows the frame.
    void useDesignHeight(float height);

    void press(int finger, const engine2d::CCPoint& point);
    void drag(int finger, const engine2d::CCPoint& point);
    void lift(int finger, const engine2d::CCPoint& point);
    void tap(const engine2d::CCPoint& point);

    // The colour on screen at a design point.
    testkit::RGBA pixelAt(const engine2d::CCPoint& point);

private:
    engine2d::CCPoint toFrame(const engine2d::CCPoint& point) const;
};

#endif
