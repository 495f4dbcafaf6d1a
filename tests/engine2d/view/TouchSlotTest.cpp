/*
 * Drives the touch entry points of a view without a surface and checks how touch ids become slots,
 * coordinates and delegate calls. Helpers send ids with one shared position to the view, whose
 * delegate copies what it receives into a list the tests inspect, while a log capture shows calls
 * that delivered nothing. Slots outlive a single view, so the fixture remembers which ids are down
 * and ends the leftovers in teardown; a touch left behind would shift the slot numbers of the next
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "cocoa/CCSet.h"
#include "platform/CCEGLViewProtocol.h"
#include "touch_dispatcher/CCTouch.h"

using namespace engine2d;

namespace {

// What one delivered touch looked like while the delegate had it.
struct SeenTouch
{
    int slot;
    CCPoint point;
    CCPoint previous;
    CCPoint start;
};

struct Delivery
{
    std::string phase;
    std::vector<SeenTouch> touches;
};

class RecordingTouchDelegate : public EGLTouchDelegate
{
public:
    void touchesBegan(CCSet* pTouches, CCEvent*) override { record("began", pTouches); }
    void touchesMoved(CCSet* pTouches, CCEvent*) override { record("moved", pTouches); }
    void touchesEnded(CCSet* pTouches, CCEvent*) override { record("ended", pTouches); }
    void touchesCancelled(CCSet* pTouches, CCEvent*) override { record("cancelled", pTouches); }

    std::vector<Delivery> deliveries;

private:
    // Copies values instead of keeping touch pointers, since a touch may change or go away once
    // the callback returns. An empty set still adds a delivery, which tells an empty call from no
    // call.
    void record(const char* phase, CCSet* pTouches)
    {
        Delivery delivery{phase, {}};
        for (CCSetIterator it = pTouches->begin(); it != pTouches->end(); ++it)
        {
            CCTouch* touch = static_cast<CCTouch*>(*it);
            delivery.touches.push_back({touch->getID(), touch->getLocationInView(),
                                        touch->getPreviousLocationInView(), touch->getStartLocationInView()});
        }
        deliveries.push_back(delivery);
    }
};

// A view object without a surface: scale 1 and no border unless a test says otherwise.
class BareView : public CCEGLViewProtocol
{
public:
    void end() override {}
    bool isOpenGLReady() override { return false; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}

    // Writes straight into the protocol's members, so a test can choose a mapping without setting
    // a design resolution.
    void setMapping(float scale, const CCPoint& viewPortOrigin)
    {
        m_fScaleX = m_fScaleY = scale;
        m_obViewPortRect.origin = viewPortOrigin;
    }
};

class TouchSlotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.setFrameSize(640, 960);
        view.setTouchDelegate(&receiver);
    }

    // Every touch a test began is ended, so the process-wide slots are free again.
    void TearDown() override
    {
        std::vector<int> ids(down.begin(), down.end());
        if (!ids.empty())
        {
            std::vector<float> zeros(ids.size(), 0.0f);
            view.handleTouchesEnd(static_cast<int>(ids.size()), ids.data(), zeros.data(), zeros.data());
        }
    }

    // Records the ids even if the view refuses them, so down may hold an id without a slot, or the
    // same id twice.
    void begin(std::vector<int> ids, float x = 0.0f, float y = 0.0f)
    {
        send(&CCEGLViewProtocol::handleTouchesBegin, ids, x, y);
        down.insert(down.end(), ids.begin(), ids.end());
    }
    void move(std::vector<int> ids, float x, float y) { send(&CCEGLViewProtocol::handleTouchesMove, ids, x, y); }
    void end(std::vector<int> ids, float x = 0.0f, float y = 0.0f)
    {
        send(&CCEGLViewProtocol::handleTouchesEnd, ids, x, y);
        for (int id : ids)
        {
            down.erase(std::remove(down.begin(), down.end(), id), down.end());
        }
    }

    // The begin, move, end and cancel entry points share one signature, so a member pointer picks
    // the phase. The view needs one x and one y per id.
    void send(void (CCEGLViewProtocol::*entry)(int, int[], float[], float[]), std::vector<int>& ids, float x, float y)
    {
        std::vector<float> xs(ids.size(), x);
        std::vector<float> ys(ids.size(), y);
        (view.*entry)(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }

    BareView view;
    RecordingTouchDelegate receiver;
    testkit::LogCapture log;
    std::vector<int> down;
};

// There are five slots, so 106 is refused and stays unknown: its move is logged without reaching
// the delegate, and ending the six ids delivers five touches.
TEST_F(TouchSlotTest, SixthSimultaneousTouchIsRefused)
{
    begin({101, 102, 103, 104, 105, 106});

    ASSERT_EQ(1u, receiver.deliveries.size());
    EXPECT_EQ(5u, receiver.deliveries[0].touches.size());
    EXPECT_TRUE(log.contains("Engine2d: The touches is more than MAX_TOUCHES, nUnusedIndex = -1"));

    log.clear();
    move({106}, 5, 5);
    EXPECT_EQ((std::vector<std::string>{"Engine2d: if the index doesn't exist, it is an error",
                                        "Engine2d: touchesMoved: count = 0"}),
              log.lines());
    EXPECT_EQ(1u, receiver.deliveries.size());

    end({101, 102, 103, 104, 105, 106});
    ASSERT_EQ(2u, receiver.deliveries.size());
    EXPECT_EQ("ended", receiver.deliveries[1].phase);
    EXPECT_EQ(5u, receiver.deliveries[1].touches.size());
}

// Id 7 already holds a slot, so the second begin has nothing new to deliver.
TEST_F(TouchSlotTest, RepeatedBeganIdentifierDeliversNothing)
{
    begin({7}, 1, 1);
    log.clear();
    begin({7}, 2, 2);

    EXPECT_EQ(1u, receiver.deliveries.size());
    EXPECT_EQ((std::vector<std::string>{"Engine2d: touchesBegan: count = 0"}), log.lines());
}

// Id 42 takes slot 0, last used by id 1 at (10, 0). A start of (30, 40) and a zero previous point
// show that nothing of that touch is left.
TEST_F(TouchSlotTest, SlotsAreReusedFromZeroWithAFreshTouch)
{
    for (int id = 1; id <= 5; ++id)
    {
        begin({id}, 10.0f * id, 0);
    }
    end({1, 2, 3, 4, 5});
    receiver.deliveries.clear();

    begin({42}, 30, 40);
    ASSERT_EQ(1u, receiver.deliveries.size());
    const SeenTouch& touch = receiver.deliveries[0].touches.at(0);
    EXPECT_EQ(0, touch.slot);
    EXPECT_TRUE(CCPoint(30, 40).equals(touch.start));
    EXPECT_TRUE(CCPointZero.equals(touch.previous));
}

// Ids 1, 2 and 3 take slots 0, 1 and 2; ending 2 leaves a gap at slot 1, which is filled before
// slot 3.
TEST_F(TouchSlotTest, EndedSlotInTheMiddleIsTakenByTheNextTouch)
{
    begin({1, 2, 3});
    end({2});
    receiver.deliveries.clear();

    begin({4});
    EXPECT_EQ(1, receiver.deliveries.at(0).touches.at(0).slot);
}

TEST_F(TouchSlotTest, MoveKeepsStartAndShiftsPrevious)
{
    begin({9}, 10, 20);
    move({9}, 15, 25);
    end({9}, 17, 27);

    ASSERT_EQ(3u, receiver.deliveries.size());
    const SeenTouch& moved = receiver.deliveries[1].touches.at(0);
    EXPECT_TRUE(CCPoint(15, 25).equals(moved.point));
    EXPECT_TRUE(CCPoint(10, 20).equals(moved.previous));
    const SeenTouch& ended = receiver.deliveries[2].touches.at(0);
    EXPECT_TRUE(CCPoint(17, 27).equals(ended.point));
    EXPECT_TRUE(CCPoint(10, 20).equals(ended.start));
}

// An end or cancel reaches the delegate even with an empty set, unlike a move or a repeated begin.
// With a count of 0 the arrays may be null.
TEST_F(TouchSlotTest, EndingUnknownTouchStillTellsTheDelegate)
{
    end({77});
    view.handleTouchesCancel(0, nullptr, nullptr, nullptr);

    ASSERT_EQ(2u, receiver.deliveries.size());
    EXPECT_EQ("ended", receiver.deliveries[0].phase);
    EXPECT_TRUE(receiver.deliveries[0].touches.empty());
    EXPECT_EQ("cancelled", receiver.deliveries[1].phase);
    EXPECT_TRUE(log.contains("Engine2d: if the index doesn't exist, it is an error"));
    EXPECT_TRUE(log.contains("Engine2d: touchesEnded or touchesCancel: count = 0"));
}

TEST_F(TouchSlotTest, CancelFreesTheSlot)
{
    begin({5});
    std::vector<int> ids{5};
    send(&CCEGLViewProtocol::handleTouchesCancel, ids, 0, 0);
    // The cancel went through send, which leaves down untouched, so id 5 is dropped by hand or
    // teardown would end it again.
    down.clear();
    receiver.deliveries.clear();

    begin({6});
    EXPECT_EQ(0, receiver.deliveries.at(0).touches.at(0).slot);
}

// The viewport origin is taken off before dividing by the scale: x is (240 - 40) / 2 = 100 and y
// is (170 + 30) / 2 = 100.
TEST_F(TouchSlotTest, PixelsBecomeDesignPointsThroughScaleAndBorder)
{
    view.setMapping(2.0f, CCPoint(40, -30));
    begin({3}, 240, 170);

    const SeenTouch& touch = receiver.deliveries.at(0).touches.at(0);
    EXPECT_TRUE(CCPoint(100, 100).equals(touch.point));
}

// Were the end ignored for lack of a delegate, id 1 would still hold slot 0 and id 2 would get
// slot 1.
TEST_F(TouchSlotTest, ViewWithoutDelegateStillKeepsItsSlots)
{
    view.setTouchDelegate(nullptr);
    begin({1});
    end({1});
    view.setTouchDelegate(&receiver);

    begin({2});
    EXPECT_EQ(0, receiver.deliveries.at(0).touches.at(0).slot);
}

} // namespace
