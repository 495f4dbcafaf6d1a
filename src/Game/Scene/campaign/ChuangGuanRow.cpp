/*
 * Draws the contents of the campaign's rows: a plain title, a stage with its icon and name, the
 * parts of its fight button, or a complete drink row. The methods add nodes to the row or button
 * they are handed and share no state beyond those nodes and the engine's caches. A drink row is
 * finished in one call, while a stage's button is returned loose, for the caller to place before
 * the caption is added. Positions are worked out from the sizes of the given nodes, so these must
 * be final by then.
 */
#include "Game/Scene/campaign/ChuangGuanRow.h"

#include "Common/AnimationHelper.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/MyMenu.h"
#include "Common/TSprite.h"
#include "Common/ViewHelper.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/rows/subLevel.h"
#include "actions/CCAnimate.h"
#include "actions/CCRepeatForever.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "menu_nodes/CCMenuItemSprite.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLimitedRow[] = "Cg0023.png";
const char kLimitedMark[] = "Cg0034.png";
const char kButtonNormal[] = "Gy126.png";
const char kButtonSelected[] = "Gy128.png";
const char kButtonDisabled[] = "Gy127.png";
const char kStamp[] = "SJ7.png";
const char kStar[] = "PVE9.png";
const char kFightCaption[] = "A845";
const char kDrinkFrame[] = "S_wk9.png";
const char kDrinkIcon[] = "XHP6014x.png";
const char kDrinkCaption[] = "E1";
const char kDrinkDescription[] = "Q30";
const char kFightSheet[] = "res/anim/ui_zhandou.plist";
const char kFightFrameFirst[] = "uizd0001.png";
const char kFightFramePattern[] = "uizd00%02d.png";
constexpr int kFightFrames = 11;
constexpr float kFightFrameDelay = 0.17f;
const CCSize kFightButtonSize(129.0f, 64.0f);
const CCSize kTitleBox(520.0f, 100.0f);
const CCSize kDrinkTextBox(230.0f, 60.0f);
const CCPoint kIconFramePlace(50.0f, 5.0f);
constexpr float kTitleFontSize = 24.0f;
constexpr float kNameFontSize = 24.0f;
constexpr float kCaptionFontSize = 30.0f;
constexpr float kDrinkTextFontSize = 20.0f;
constexpr float kIconScale = 0.8f;
constexpr float kStampScale = 0.8f;
// A share of the button's height, not points: 0.95 of a button 64 high puts the star centres at
// 60.8.
constexpr float kStarHeight = 0.95f;
constexpr float kDrinkButtonY = 30.0f;
constexpr int kStarZOrder = 2;
constexpr int kCaptionZOrder = 2;
constexpr int kAnimationZOrder = 1;
const ccColor3B kBlack = {0, 0, 0};
const ccColor3B kDrinkCaptionColour = {254, 144, 0};
const ccColor3B kDrinkIconGrey = {112, 128, 14};
const ccColor3B kDrinkCaptionGrey = {118, 99, 94};

// All button pictures are stretched to one size, so the button does not change size between its
// states. A picture that fails to load is passed on as null.
CCNode* nineSlice(const char* name)
{
    CCScale9Sprite* sprite = CCScale9Sprite::create(Helper::imagePath(name));
    if (sprite)
    {
        sprite->setPreferredSize(kFightButtonSize);
    }
    return sprite;
}

// The frame stands 5 points above the row's lower edge, lifted so that the icon it holds,
// which may be taller than the frame, lies whole on the row too: centred on that edge, half
// of it would hang under the row below.
void placeOnRow(CCSprite* frame)
{
    // The icon must already be in the frame when this runs. For a frame 90 high holding an icon
    // drawn 100 high, the larger half is 50, so the frame's centre goes to 5 + 50 = 55.
    float halfHeight = frame->getContentSize().height / 2;
    CCArray* children = frame->getChildren();
    // The child array is null for a frame without children, and then the frame's own half height
    // counts.
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        // boundingBox includes the child's scale, so an icon 125 high at 0.8 counts as 100. Half
        // of it is enough because the icons are centred in height.
        const CCRect box = static_cast<CCNode*>(children->objectAtIndex(i))->boundingBox();
        halfHeight = std::max(halfHeight, box.size.height / 2);
    }
    frame->setPosition(CCPoint(kIconFramePlace.x, kIconFramePlace.y + halfHeight));
}

// The stage's icon, centred in the frame of its star, or null when either is missing.
CCSprite* iconInFrame(int id)
{
    CDataManager* tables = CDataManager::Instance();
    const char* frameName = tables ? Helper::getFrameNameByStar(tables->GetStartById(id)) : nullptr;
    CCSprite* frame = frameName ? CCSprite::create(Helper::imagePath(frameName)) : nullptr;
    // Missing tables also end here, since they leave the frame name null; the lookup below can
    // therefore use tables unchecked.
    if (!frame)
    {
        return nullptr;
    }
    char path[128];
    std::snprintf(path, sizeof(path), "res/%s", tables->GetImageSById(id));
    const std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
    // A missing icon still returns the bare frame; null comes back only when there is no frame.
    if (CCSprite* icon = CCSprite::create(full.c_str()))
    {
        icon->setScale(kIconScale);
        icon->setPosition(Helper::centreOf(frame));
        frame->addChild(icon);
    }
    return frame;
}

} // namespace

const ccColor3B ChuangGuanRow::kCaptionLocked = {255, 222, 0};
const ccColor3B ChuangGuanRow::kCaptionCleared = {254, 144, 0};
const ccColor3B ChuangGuanRow::kCaptionDisabled = {122, 122, 118};

void ChuangGuanRow::addTitle(TSprite* row, const std::string& title)
{
    CCLabelTTF* label = CCLabelTTF::create(title.c_str(), GameFont::kBody, kTitleFontSize, kTitleBox,
                                           kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter);
    label->setColor(kBlack);
    label->setAnchorPoint(CCPoint(0.5f, 0.5f));
    label->setPosition(Helper::centreOf(row));
    row->addChild(label);
}

void ChuangGuanRow::decorateStage(TSprite* row, const subLevel& stage, const std::string& name)
{
    // The comparison is strict, so a stage whose times equal kLimitedBelow keeps the ordinary row.
    // The limited picture and the mark are loaded separately, and either may be missing without
    // stopping the other.
    if (stage.times < kLimitedBelow)
    {
        if (CCTexture2D* limited = CCTextureCache::sharedTextureCache()->addImage(Helper::imagePath(kLimitedRow)))
        {
            row->setTexture(limited);
        }
        if (CCSprite* mark = CCSprite::create(Helper::imagePath(kLimitedMark)))
        {
            const CCSize& size = row->getContentSize();
            // On a row 600 by 120 the mark's centre lies at 300, 90.
            mark->setPosition(CCPoint(size.width * 0.5f, size.height * 0.75f));
            row->addChild(mark);
        }
    }
    if (CCSprite* frame = iconInFrame(stage.secondIds[0]))
    {
        // Placed only now that iconInFrame has put the icon in, because the height of the icon
        // decides how far the frame is lifted.
        placeOnRow(frame);
        row->addChild(frame);
    }
    CCLabelTTF* label = CCLabelTTF::create(name.c_str(), GameFont::kBody, kNameFontSize);
    label->setColor(kBlack);
    label->setPosition(Helper::centreOf(row));
    row->addChild(label);
}

CCMenuItemSprite* ChuangGuanRow::makeFightButton(CCObject* target, SEL_MenuHandler selector)
{
    // The button comes back without position or parent; the caller has to add it to a menu, which
    // also keeps the autoreleased item alive.
    CCMenuItemSprite* button = CCMenuItemSprite::create(nineSlice(kButtonNormal), nineSlice(kButtonSelected), target,
                                                        selector);
    button->setDisabledImage(nineSlice(kButtonDisabled));
    return button;
}

CCLabelTTF* ChuangGuanRow::addFightCaption(TSprite* row, CCNode* button)
{
    CCLabelTTF* caption = CCLabelTTF::create(Helper::textOf(kFightCaption), GameFont::kHeading, kCaptionFontSize);
    // The caption belongs to the row, not the button, so the button must be placed first and in
    // the row's coordinates. Adding the centre offset to its position suits a button anchored at
    // its lower left corner.
    caption->setPosition(button->getPosition() + Helper::centreOf(button));
    ViewHelper::addTextBorder(caption);
    row->addChild(caption, kCaptionZOrder);
    return caption;
}

void ChuangGuanRow::addStamp(CCNode* button)
{
    CCSprite* stamp = CCSprite::create(Helper::imagePath(kStamp));
    if (!stamp)
    {
        return;
    }
    // Scaling works around the stamp's centre, so the drawn stamp ends slightly above the button's
    // lower edge: at 50 high the centre is at 25, the drawn half is 20, and 5 points stay free.
    stamp->setPosition(CCPoint(100.0f, stamp->getContentSize().height / 2));
    stamp->setScale(kStampScale);
    // The tag lets the stamp be found again among the button's children.
    button->addChild(stamp, 0, kStampTag);
}

void ChuangGuanRow::addStars(CCNode* button, int stars)
{
    if (stars <= 0)
    {
        return;
    }
    const CCSize& size = button->getContentSize();
    // The start moves left as stars are added: on a button 129 wide, one star sits at 64.5, two
    // start at 45.15 and three at 25.8. Each further star stands one star width to the right.
    const float firstX = stars == 1 ? 0.5f : (stars == 2 ? 0.35f : 0.2f);
    for (int k = 0; k < stars; ++k)
    {
        CCSprite* star = CCSprite::create(Helper::imagePath(kStar));
        // Every star uses the same picture, so one failure ends the loop.
        if (!star)
        {
            return;
        }
        star->setPosition(CCPoint(size.width * firstX + k * star->getContentSize().width, size.height * kStarHeight));
        button->addChild(star, kStarZOrder);
    }
}

void ChuangGuanRow::addFightAnimation(CCNode* button)
{
    // The sheet has to be loaded first, because createWithSpriteFrameName finds frames only in the
    // cache.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kFightSheet);
    CCAnimation* animation =
        AnimationHelper::cachedFrameAnimation(kFightFramePattern, 1, kFightFrames, kFightFrameDelay);
    if (!animation)
    {
        return;
    }
    CCSprite* sprite = CCSprite::createWithSpriteFrameName(kFightFrameFirst);
    if (!sprite)
    {
        return;
    }
    const CCSize& size = button->getContentSize();
    sprite->setPosition(CCPoint(size.width / 2, size.height / 2 + 5.0f));
    // Repeats until the sprite is removed. Its z-order of 1 keeps it under the stars, which have
    // 2.
    sprite->runAction(CCRepeatForever::create(CCAnimate::create(animation)));
    button->addChild(sprite, kAnimationZOrder);
}

void ChuangGuanRow::decorateDrink(TSprite* row, int chapter, bool available, CCObject* target, SEL_MenuHandler selector)
{
    // Declared out here so the unavailable case below can grey it; it stays null if the frame or
    // the icon fails to load.
    CCSprite* icon = nullptr;
    if (CCSprite* frame = CCSprite::create(Helper::imagePath(kDrinkFrame)))
    {
        icon = CCSprite::create(Helper::imagePath(kDrinkIcon));
        if (icon)
        {
            const CCSize& size = frame->getContentSize();
            icon->setPosition(CCPoint(size.width / 2 + 10.0f, size.height / 2));
            frame->addChild(icon);
        }
        // Follows adding the icon, whose height placeOnRow has to see.
        placeOnRow(frame);
        row->addChild(frame);
    }
    CCMenuItemImage* button =
        CCMenuItemImage::create(Helper::imagePath(kButtonNormal), Helper::imagePath(kButtonSelected), target, selector);
    button->setDisabledImage(CCSprite::create(Helper::imagePath(kButtonDisabled)));
    // The tag carries the chapter to the selector, which receives the button as its sender.
    button->setTag(chapter);
    const CCSize& rowSize = row->getContentSize();
    button->setPosition(CCPoint(rowSize.width - button->getContentSize().width - kButtonRightMargin, kDrinkButtonY));
    MyMenu* menu = MyMenu::create(button, nullptr);
    // A menu starts out centred on the window; moving it to the row's origin makes the button's
    // position count in the row's coordinates.
    menu->setPosition(CCPoint(0.0f, 0.0f));
    row->addChild(menu);
    CCLabelTTF* caption = CCLabelTTF::create(Helper::textOf(kDrinkCaption), GameFont::kHeading, kCaptionFontSize);
    caption->setColor(kDrinkCaptionColour);
    // This button keeps its centre anchor, so its position is already its middle and no offset is
    // added, unlike in addFightCaption.
    caption->setPosition(button->getPosition());
    ViewHelper::addTextBorder(caption);
    row->addChild(caption, kCaptionZOrder);
    CCLabelTTF* description = CCLabelTTF::create(Helper::textOf(kDrinkDescription), GameFont::kBody, kDrinkTextFontSize,
                                                 kDrinkTextBox, kCCTextAlignmentLeft);
    description->setColor(kBlack);
    description->setPosition(Helper::centreOf(row));
    row->addChild(description);
    // Disabling the button switches it to its disabled picture. The icon and caption are separate
    // nodes on the row, so they are greyed by hand.
    if (!available)
    {
        menu->setTouchEnabled(false);
        button->setEnabled(false);
        if (icon)
        {
            icon->setColor(kDrinkIconGrey);
        }
        caption->setColor(kDrinkCaptionGrey);
    }
}
