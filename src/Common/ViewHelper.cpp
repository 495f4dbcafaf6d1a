/*
 * Shifts or stretches layout nodes by the difference between window and design height, and puts a
 * black outline behind label texts. An outline is made by drawing the label itself repeatedly into
 * an off-screen texture, with its look changed for the time and put back afterwards. Labels in
 * their plain look share finished outlines through the label texture cache, keyed by text texture
 * and size; others get one drawn anew.
 */
#include "Common/ViewHelper.h"

#include <cmath>
#include <string>

#include "CCDirector.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIWidget.h"
#include "label_nodes/CCLabelTTF.h"
#include "label_nodes/CCLabelTextureCache.h"
#include "misc_nodes/CCRenderTexture.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The outline: the text drawn black 24 times around a circle of this radius.
constexpr int kOutlineSteps = 24;
// 24 steps of 15 degrees close the circle at 360; change the two together.
constexpr float kOutlineStepDegrees = 15.0f;
constexpr float kOutlineRadius = 1.5f;
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
// With black text the colour part adds nothing, while alpha adds up where the copies overlap.
const ccBlendFunc kOutlineBlend = {GL_SRC_ALPHA, GL_ONE};
const ccColor3B kOutlineColour = {0, 0, 0};
constexpr int kOutlineZOrder = -1;

// The zero anchor and position lay the outline over the label's own box. A render texture holds
// its picture upside down, hence the flip.
CCSprite* placedOutline(CCTexture2D* texture)
{
    CCSprite* outline = CCSprite::createWithTexture(texture);
    outline->setPosition(CCPoint(0.0f, 0.0f));
    outline->setAnchorPoint(CCPoint(0.0f, 0.0f));
    outline->setFlipY(true);
    return outline;
}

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
    // With the centre as anchor, the positions below are offsets from the middle of the target.
    label->setAnchorPoint(CCPoint(0.5f, 0.5f));

    target->begin();
    for (int step = 0; step < kOutlineSteps; ++step)
    {
        const float radians = step * kOutlineStepDegrees * kRadiansPerDegree;
        // Step 0 draws 1.5 above the centre, step 6 (90 degrees) 1.5 to its right.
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

    return placedOutline(target->getSprite()->getTexture());
}

// The outline drawn for one look of a text: a label drawn at its plain size, turn and
// opacity gives the same pixels for the same text texture and size.
bool outlineIsShared(CCLabelTTF* label)
{
    // The text colour is not compared, because the outline is drawn black whatever it is.
    return label->getScaleX() == 1.0f && label->getScaleY() == 1.0f && label->getRotationX() == 0.0f &&
           label->getRotationY() == 0.0f && label->getSkewX() == 0.0f && label->getSkewY() == 0.0f &&
           !label->isFlipX() && !label->isFlipY() && label->getDisplayedOpacity() == 255;
}

std::string outlineKind(float w, float h)
{
    // The size is part of the key, so one text texture shown at two sizes gets two outlines.
    return "outline " + std::to_string(w) + " " + std::to_string(h);
}

CCSprite* sharedOutlineOf(CCLabelTTF* label, float w, float h)
{
    CCTexture2D* text = label->getTexture();
    if (!text || !outlineIsShared(label))
    {
        return outlineOf(label, w, h);
    }
    CCLabelTextureCache& cache = CCLabelTextureCache::shared();
    const std::string kind = outlineKind(w, h);
    if (CCTexture2D* kept = cache.derivedFrom(text, kind))
    {
        return placedOutline(kept);
    }
    CCSprite* outline = outlineOf(label, w, h);
    if (outline)
    {
        cache.keepDerived(text, kind, outline->getTexture());
    }
    return outline;
}

} // namespace

float ViewHelper::extraHeight()
{
    // A window 1136 high gives 176: top nodes move up by 176, centre nodes by 88.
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
    // With 176 extra, a widget 100 high at y 300 becomes 276 high at y 124; measured from its
    // bottom edge, the top stays at 400.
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
    // The cast also yields null for a null node, so null and other node classes are left
    // untouched.
    if (!label)
    {
        return;
    }
    // Removes whatever children the label has, not just an outline. It comes before the size check
    // so that a label whose text became empty loses its old outline.
    label->removeAllChildren();
    // The label's own size: an empty text keeps a tiny placeholder texture but measures 0.
    const CCSize size = label->getContentSize();
    if (static_cast<int>(size.width * size.height) == 0)
    {
        return;
    }
    if (CCSprite* outline = sharedOutlineOf(label, size.width, size.height))
    {
        // The negative z-order puts the outline behind the text.
        label->addChild(outline, kOutlineZOrder);
    }
}
