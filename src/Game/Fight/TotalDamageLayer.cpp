/*
 * Counts a shown number up to a target, one step a frame: setDamage fixes the step and starts the
 * updates, and update stops them once the target is met.
 */
#include "Game/Fight/TotalDamageLayer.h"

#include <algorithm>
#include <climits>
#include <string>

#include "Common/CreateNode.h"
#include "Common/ResManager.h"
#include "label_nodes/CCLabelAtlas.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;

namespace {

const CCSize kSize(156.0f, 100.0f);
const CCPoint kTitlePosition(78.0f, 75.0f);
const CCPoint kNumberPosition(78.0f, 25.0f);
constexpr float kNumberScale = 1.5f;
constexpr int kGlyphWidth = 24;
constexpr int kGlyphHeight = 39;

} // namespace

TotalDamageLayer* TotalDamageLayer::create()
{
    return createNode<TotalDamageLayer>();
}

TotalDamageLayer::TotalDamageLayer() : m_target(0), m_shown(0), m_step(1), m_number(nullptr)
{
}

bool TotalDamageLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    ResManager* res = ResManager::GetSingletonPtr();
    setContentSize(kSize);
    CCSprite* title = CCSprite::create(res->GetImagePath("PVE38.png"));
    if (title)
    {
        title->setPosition(kTitlePosition);
        addChild(title);
    }
    m_number = CCLabelAtlas::create("0", res->GetImagePath("PVE31.png"), kGlyphWidth, kGlyphHeight, '0');
    if (m_number)
    {
        m_number->setScale(kNumberScale);
        m_number->setAnchorPoint(CCPoint(0.5f, 0.5f));
        m_number->setPosition(kNumberPosition);
        addChild(m_number);
    }
    return true;
}

void TotalDamageLayer::setDamage(int total)
{
    m_target = total;
    // Rounded to the nearest whole step, and at least 1 so that small totals still move: 100 / 60
    // + 0.5 is 2.17, so 2 a frame, while 20 gives 0.83, cut to 0 and raised to 1.
    m_step = std::max(1, static_cast<int>(static_cast<float>(total) / kFramesToCount + 0.5f));
    scheduleUpdate();
}

void TotalDamageLayer::update(float)
{
    // The last step may pass the target, and the next frame sets the exact number: 200 counts by
    // 3, reaches 201 and then settles on 200.
    if (m_shown >= m_target)
    {
        m_shown = m_target;
        unscheduleUpdate();
    }
    else
    {
        // A total near the top of the range must not wrap on its last step.
        m_shown = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(m_shown) + m_step));
    }
    if (m_number)
    {
        m_number->setString(std::to_string(m_shown).c_str());
    }
}
