#include "Common/ViewHelper.h"

#include <cmath>

#include "CCDirector.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIWidget.h"
#include "label_nodes/CCLabelTTF.h"
#include "misc_nodes/CCRenderTexture.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The outline: the text drawn black 24 times around a circle of this radius.
constexpr int kOutlineSteps = 24;
constexpr float kOutlineStepDegrees = 15.0f;
constexpr float kOutlineRadius = 1.5f;
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
const ccBlendFunc kOutlineBlend = {GL_SRC_ALPHA, GL_ONE};
const ccColor3B kOutlineColour = {0, 0, 0};
constexpr int kOutlineZOrder = -1;

// The outline of the label's current text, drawn off screen.
CCSprite* outlineOf(CCLabelTTF* label, float w, float h)
{
    CCRenderTexture* target = CCRenderTexture::create(static_cast<int>(w), static_cast<int>(h));
    if (!target)
    {
        return nullptr;
    }
    const ccBlendFunc blend = label->getBlendFunc();
    const ccColor3B colour = label->getColor();
    const CCPoint position = label->getPosition();
    const CCPoint anchor = label->getAnchorPoint();
    // Drawing marks a node as drawn in its parent's order; off screen that would send an
    // outlined label behind its siblings of the same z-order.
    const unsigned int arrival = label->getOrderOfArrival();
    label->setBlendFunc(kOutlineBlend);
    label->setColor(kOutlineColour);
    label->setAnchorPoint(CCPoint(0.5f, 0.5f));

    target->begin();
    for (int step = 0; step < kOutlineSteps; ++step)
    {
        const float radians = step * kOutlineStepDegrees * kRadiansPerDegree;
        label->setPosition(
            CCPoint(w / 2 + std::sin(radians) * kOutlineRadius, h / 2 + std::cos(radians) * kOutlineRadius));
        label->visit();
    }
    target->end();

    label->setColor(colour);
    label->setBlendFunc(blend);
    label->setPosition(position);
    label->setAnchorPoint(anchor);
    label->setOrderOfArrival(arrival);

    CCSprite* outline = CCSprite::createWithTexture(target->getSprite()->getTexture());
    outline->setPosition(CCPoint(0.0f, 0.0f));
    outline->setAnchorPoint(CCPoint(0.0f, 0.0f));
    outline->setFlipY(true);
    return outline;
}

} // namespace

float ViewHelper::extraHeight()
{
    return CCDirector::sharedDirector()->getWinSize().height - kDesignHeight;
}

float ViewHelper::offsetFor(int type)
{
    switch (type)
    {
    case kAttachTop:
        return extraHeight();
    case kAttachCentre:
        return extraHeight() * 0.5f;
    default:
        return 0.0f;
    }
}

void ViewHelper::attachTo(CCNode* node, int type)
{
    if (node && (type == kAttachTop || type == kAttachCentre))
    {
        node->setPositionY(node->getPositionY() + offsetFor(type));
    }
}

void ViewHelper::attachTo(UIWidget* widget, int type)
{
    if (widget && (type == kAttachTop || type == kAttachCentre))
    {
        widget->setPosition(widget->getPosition() + CCPoint(0.0f, offsetFor(type)));
    }
}

void ViewHelper::resetSize(UIWidget* widget)
{
    if (!widget)
    {
        return;
    }
    const float extra = extraHeight();
    const CCSize size = widget->getContentSize();
    widget->setSize(CCSize(size.width, size.height + extra));
    widget->setPosition(widget->getPosition() - CCPoint(0.0f, extra));
}

void ViewHelper::addTextBorder(UILabel* label)
{
    if (label)
    {
        addTextBorder(label->getVirtualRenderer());
    }
}

void ViewHelper::addTextBorder(CCNode* node)
{
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node);
    if (!label)
    {
        return;
    }
    label->removeAllChildren();
    // The label's own size: an empty text keeps a tiny placeholder texture but measures 0.
    const CCSize size = label->getContentSize();
    if (static_cast<int>(size.width * size.height) == 0)
    {
        return;
    }
    if (CCSprite* outline = outlineOf(label, size.width, size.height))
    {
        label->addChild(outline, kOutlineZOrder);
    }
}
