/*
 * Two digit labels and a pair of scrolling actions make an endless reel, cut to one cell by a
 * scissor rectangle. Setting the atlas builds the labels and fixes the cell size, and scrolling
 * does nothing until that has worked. From then on each step's end callback starts the next step,
 * while the scheduled update only counts the time down. The two meet in the callback, which stops
 * the reel once the time is up and the target has arrived.
 */
#include "Common/ScrollNumberLayer.h"

#include "CCDirector.h"
#include "actions/CCCallFunc.h"
#include "actions/CCMoveBy.h"
#include "actions/CCSequence.h"
#include "label_nodes/CCLabelAtlas.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCGLDispatch.h"
#include "platform/linux/CCEGLView.h"

using namespace engine2d;

namespace {

const char* const kDigitTexts[ScrollNumberLayer::kDigits] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

unsigned int following(unsigned int digit)
{
    // Wraps round, so 9 is followed by 0 and the reel never runs out of digits.
    return (digit + 1) % ScrollNumberLayer::kDigits;
}

} // namespace

ScrollNumberLayer* ScrollNumberLayer::create()
{
    ScrollNumberLayer* layer = new ScrollNumberLayer();
    if (layer->init())
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

ScrollNumberLayer::ScrollNumberLayer()
    : m_first(nullptr), m_second(nullptr), m_remaining(0.0f), m_next(0), m_target(0), m_upper(nullptr),
      m_lower(nullptr), m_rolling(false)
{
}

bool ScrollNumberLayer::init()
{
    return CCLayerColor::init();
}

void ScrollNumberLayer::setAtlasNum(unsigned int digit, const char* charMapFile, unsigned int itemWidth,
                                    unsigned int itemHeight, unsigned int startChar)
{
    if (digit >= kDigits)
    {
        return;
    }
    m_next = following(digit);
    if (!m_first)
    {
        m_first = CCLabelAtlas::create(kDigitTexts[digit], charMapFile, itemWidth, itemHeight, startChar);
        m_second = CCLabelAtlas::create(kDigitTexts[m_next], charMapFile, itemWidth, itemHeight, startChar);
        if (!m_first || !m_second)
        {
            // Both or neither: with both pointers null, a later call tries to build them again and
            // scrollToNum refuses to start.
            m_first = m_second = nullptr;
            return;
        }
        // One character cell. Its height is also the distance of a reel step, and visit clips to
        // this size.
        setContentSize(CCSize(static_cast<float>(itemWidth), static_cast<float>(itemHeight)));
        addChild(m_first);
        addChild(m_second);
    }
    else
    {
        // After a roll the labels may have traded places: the shown digit goes on the
        // first label, back in view, and the one below waits with the next digit.
        m_first->stopAllActions();
        m_second->stopAllActions();
        // Stopping the actions drops the callback that would have continued the reel. If the flag
        // stayed set, scrollToNum would wait for a step that never ends.
        m_rolling = false;
        m_first->setString(kDigitTexts[digit]);
        m_second->setString(kDigitTexts[m_next]);
    }
    placeLabels();
}

void ScrollNumberLayer::placeLabels()
{
    m_first->setPosition(CCPoint(0.0f, 0.0f));
    m_second->setPosition(CCPoint(0.0f, -getContentSize().height));
    m_upper = m_first;
    m_lower = m_second;
}

void ScrollNumberLayer::scrollToNum(unsigned int target, float seconds)
{
    // Written as a negated comparison so that a NaN time is refused as well as zero and negative
    // ones.
    if (target >= kDigits || !(seconds > 0.0f) || !m_first)
    {
        return;
    }
    m_target = target;
    m_remaining = seconds;
    // Restarts the count when it is already running.
    unscheduleUpdate();
    scheduleUpdate();
    // A reel already turning takes the new target and time on its next step.
    if (!m_rolling)
    {
        m_rolling = true;
        runNumScrollAnimation();
    }
}

void ScrollNumberLayer::update(float dt)
{
    // Running out of time doesn't halt the reel by itself; onNumScrollOver reads the remainder
    // when a step ends, so a digit is never left halfway.
    m_remaining -= dt;
    if (m_remaining <= 0.0f)
    {
        unscheduleUpdate();
    }
}

void ScrollNumberLayer::runNumScrollAnimation()
{
    const CCPoint step(0.0f, getContentSize().height);
    m_upper->runAction(CCMoveBy::create(kStepTime, step));
    // Only the lower label carries the callback, so it runs once per step, when the new digit has
    // fully arrived.
    m_lower->runAction(CCSequence::create(CCMoveBy::create(kStepTime, step),
                                          CCCallFunc::create(this, callfunc_selector(ScrollNumberLayer::onNumScrollOver)),
                                          nullptr));
}

void ScrollNumberLayer::onNumScrollOver()
{
    // Here m_next is the digit that has just come into view. Starting from 3 with target 5 and 1
    // second, 5 first arrives after two steps, at about 0.3 seconds, too early. The time runs out
    // during the seventh step, so the reel goes on to the twelfth, at about 1.8 seconds, where 5
    // shows again.
    if (m_remaining <= 0.0f && m_next == m_target)
    {
        m_rolling = false;
        return;
    }
    CCLabelAtlas* out = m_upper;
    m_upper = m_lower;
    m_lower = out;
    // The label that left at the top is reused below the visible one, with the digit after it. If
    // 4 has just arrived, m_next becomes 5 and this label shows 5.
    m_lower->setPosition(CCPoint(0.0f, -m_lower->getContentSize().height));
    m_next = following(m_next);
    m_lower->setString(kDigitTexts[m_next]);
    runNumScrollAnimation();
}

CCPoint ScrollNumberLayer::screenOrigin()
{
    CCNode* running = CCDirector::sharedDirector()->getRunningScene();
    CCPoint origin;
    for (CCNode* node = this; node; node = node->getParent())
    {
        // Plain addition ignores scale and rotation. The running scene's own position is still
        // counted before the loop ends.
        origin = origin + node->getPosition();
        if (node == running)
        {
            break;
        }
    }
    return origin;
}

void ScrollNumberLayer::visit()
{
    const CCPoint origin = screenOrigin();
    if (origin.x > kDesignWidth || origin.x < 0.0f)
    {
        return;
    }
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    // Remembered so that the test is switched off afterwards only if it was switched on here; an
    // ancestor that is clipping still has it enabled for its other children.
    const bool wasClipping = view->isScissorEnabled();
    if (!wasClipping)
    {
        engine2d::glEnable(GL_SCISSOR_TEST);
    }
    const CCSize size = getContentSize();
    view->setScissorInPoints(origin.x, origin.y, size.width, size.height);
    CCLayerColor::visit();
    if (!wasClipping)
    {
        engine2d::glDisable(GL_SCISSOR_TEST);
    }
}
