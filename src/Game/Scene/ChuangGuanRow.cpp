/*
 * Builds the pieces of a campaign row, which become children of the row or button passed in, so
 * the node tree keeps them alive. A stage row is put together from separate calls, while a drink
 * row is finished in one. The fight button comes back without a place or a parent, and it must be
 * positioned before its caption is added, because the caption's place is worked out from it. Most
 * pictures that cannot be loaded are left out and the rest of the row is still built.
 */
#include "Game/Scene/ChuangGuanRow.h"

#include "Common/GameFont.h"
#include "Common/MyMenu.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/TSprite.h"
#include "Common/ViewHelper.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/subLevel.h"
#include "actions/CCAnimate.h"
#include "actions/CCRepeatForever.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "menu_nodes/CCMenuItemSprite.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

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
// Indexed from `kLowestStar`: the first frame is for star 2 and the last for star 6.
const char* const kStarFrames[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
constexpr int kLowestStar = 2;
constexpr int kFightFrames = 11;
constexpr float kFightFrameDelay = 0.17f;
// The three button pictures are all stretched to this size, so the button does not change size
// with its state.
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
constexpr float kStarHeight = 0.95f;
constexpr float kDrinkButtonY = 30.0f;
constexpr float kButtonRightMargin = 60.0f;
constexpr int kStarZOrder = 2;
constexpr int kCaptionZOrder = 2;
constexpr int kAnimationZOrder = 1;
constexpr int kStampTag = 98;
const ccColor3B kBlack = {0, 0, 0};
const ccColor3B kDrinkCaptionColour = {254, 144, 0};
const ccColor3B kDrinkIconGrey = {112, 128, 14};
const ccColor3B kDrinkCaptionGrey = {118, 99, 94};

const char* image(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

const char* text(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

// The result is in the node's own coordinates, which suits a child of that node. The node's scale
// and position play no part.
CCPoint centreOf(const CCNode* node)
{
    const CCSize& size = node->getContentSize();
    return CCPoint(size.width / 2, size.height / 2);
}

CCNode* nineSlice(const char* name)
{
    CCScale9Sprite* sprite = CCScale9Sprite::create(image(name));
    if (sprite)
    {
        sprite->setPreferredSize(kFightButtonSize);
    }
    return sprite;
}

// The stage's icon, centred in the frame of its star, or null when either is missing.
CCSprite* iconInFrame(int id)
{
    CDataManager* tables = CDataManager::Instance();
    // Without tables the frame name is null too, so the function returns below before `tables` is
    // used again.
    const char* frameName = tables ? ChuangGuanRow::frameOfStar(tables->GetStartById(id)) : nullptr;
    CCSprite* frame = frameName ? CCSprite::create(image(frameName)) : nullptr;
    if (!frame)
    {
        return nullptr;
    }
    // A path longer than 127 characters is cut, and its picture is then not found.
    char path[128];
    std::snprintf(path, sizeof(path), "res/%s", tables->GetImageSById(id));
    const std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
    // Only a missing frame makes the result null. If just the icon fails to load, the frame is
    // returned empty.
    if (CCSprite* icon = CCSprite::create(full.c_str()))
    {
        icon->setScale(kIconScale);
        icon->setPosition(centreOf(frame));
        frame->addChild(icon);
    }
    return frame;
}

} // namespace

const ccColor3B ChuangGuanRow::kCaptionLocked = {255, 222, 0};
const ccColor3B ChuangGuanRow::kCaptionCleared = {254, 144, 0};
const ccColor3B ChuangGuanRow::kCaptionDisabled = {122, 122, 118};

const char* ChuangGuanRow::frameOfStar(int star)
{
    // Star 2 gives index 0 and star 6 gives index 4; star 1 gives -1 and star 7 gives 5, both
    // outside the table and answered with null.
    const int index = star - kLowestStar;
    const int count = static_cast<int>(sizeof(kStarFrames) / sizeof(kStarFrames[0]));
    return index >= 0 && index < count ? kStarFrames[index] : nullptr;
}

void ChuangGuanRow::addTitle(TSprite* row, const std::string& title)
{
    // The text is centred both ways inside a fixed box, so a title that wraps stays centred on the
    // row.
    CCLabelTTF* label = CCLabelTTF::create(title.c_str(), GameFont::kBody, kTitleFontSize, kTitleBox,
                                           kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter);
    label->setColor(kBlack);
    label->setAnchorPoint(CCPoint(0.5f, 0.5f));
    label->setPosition(centreOf(row));
    row->addChild(label);
}

void ChuangGuanRow::decorateStage(TSprite* row, const subLevel& stage, const std::string& name)
{
    if (stage.times < kLimitedBelow)
    {
        if (CCTexture2D* limited = CCTextureCache::sharedTextureCache()->addImage(image(kLimitedRow)))
        {
            // The row's own picture is replaced, so nothing extra lies between the row and its
            // children.
            row->setTexture(limited);
        }
        if (CCSprite* mark = CCSprite::create(image(kLimitedMark)))
        {
            const CCSize& size = row->getContentSize();
            mark->setPosition(CCPoint(size.width * 0.5f, size.height * 0.75f));
            row->addChild(mark);
        }
    }
    // The first entry of `secondIds` stands for the whole stage, so the stage must have at least
    // one.
    if (CCSprite* frame = iconInFrame(stage.secondIds[0]))
    {
        frame->setPosition(kIconFramePlace);
        row->addChild(frame);
    }
    CCLabelTTF* label = CCLabelTTF::create(name.c_str(), GameFont::kBody, kNameFontSize);
    label->setColor(kBlack);
    label->setPosition(centreOf(row));
    row->addChild(label);
}

CCMenuItemSprite* ChuangGuanRow::makeFightButton(CCObject* target, SEL_MenuHandler selector)
{
    CCMenuItemSprite* button = CCMenuItemSprite::create(nineSlice(kButtonNormal), nineSlice(kButtonSelected), target,
                                                        selector);
    // The factory call takes only the normal and selected pictures; this one shows once the button
    // is disabled.
    button->setDisabledImage(nineSlice(kButtonDisabled));
    return button;
}

CCLabelTTF* ChuangGuanRow::addFightCaption(TSprite* row, CCNode* button)
{
    CCLabelTTF* caption = CCLabelTTF::create(text(kFightCaption), GameFont::kHeading, kCaptionFontSize);
    // Position plus half the size is the middle of a button anchored at its lower left corner: at
    // (400, 20) with 129 by 64 it gives (464.5, 52). The caption is a child of the row and not of
    // the button, so the button's parent must share the row's origin, and moving the button later
    // leaves the caption behind.
    caption->setPosition(button->getPosition() + centreOf(button));
    ViewHelper::addTextBorder(caption);
    row->addChild(caption, kCaptionZOrder);
    // No colour is set here; the label is returned so that the caller can choose one.
    return caption;
}

void ChuangGuanRow::addStamp(CCNode* button)
{
    CCSprite* stamp = CCSprite::create(image(kStamp));
    if (!stamp)
    {
        return;
    }
    // The content size ignores the scale, so the stamp sits slightly above the button's lower
    // edge. A stamp 50 high is centred at 25 and, drawn 40 high, spans 5 to 45.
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
    // The first star moves left as the number grows, and the others follow one star width apart.
    // On a button 129 wide with stars 30 wide, one star is at 64.5, and three are at 25.8, 55.8
    // and 85.8.
    const float firstX = stars == 1 ? 0.5f : (stars == 2 ? 0.35f : 0.2f);
    for (int k = 0; k < stars; ++k)
    {
        CCSprite* star = CCSprite::create(image(kStar));
        // All the stars share one picture, so if it is missing the rest would fail as well.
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
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // The sheet has to be in the cache before its frames can be looked up by name.
    cache->addSpriteFramesWithFile(kFightSheet);
    CCArray* frames = CCArray::createWithCapacity(kFightFrames);
    for (int i = 1; i <= kFightFrames; ++i)
    {
        char name[32];
        // The names run from uizd0001.png to uizd0011.png, so the count starts at 1.
        std::snprintf(name, sizeof(name), "uizd00%02d.png", i);
        CCSpriteFrame* frame = cache->spriteFrameByName(name);
        // One missing frame drops the whole animation. Nothing has been added to the button yet,
        // so there is nothing to undo.
        if (!frame)
        {
            return;
        }
        frames->addObject(frame);
    }
    CCSprite* sprite = CCSprite::createWithSpriteFrameName(kFightFrameFirst);
    if (!sprite)
    {
        return;
    }
    const CCSize& size = button->getContentSize();
    sprite->setPosition(CCPoint(size.width / 2, size.height / 2 + 5.0f));
    // Eleven frames of 0.17 seconds make a loop of 1.87 seconds, which repeats for as long as the
    // sprite keeps the action.
    sprite->runAction(CCRepeatForever::create(CCAnimate::create(CCAnimation::createWithSpriteFrames(frames, kFightFrameDelay))));
    button->addChild(sprite, kAnimationZOrder);
}

void ChuangGuanRow::decorateDrink(TSprite* row, int chapter, bool available, CCObject* target, SEL_MenuHandler selector)
{
    // Stays null when the frame or the icon cannot be loaded, which is why it is tested again
    // before greying.
    CCSprite* icon = nullptr;
    if (CCSprite* frame = CCSprite::create(image(kDrinkFrame)))
    {
        frame->setPosition(kIconFramePlace);
        icon = CCSprite::create(image(kDrinkIcon));
        if (icon)
        {
            const CCSize& size = frame->getContentSize();
            icon->setPosition(CCPoint(size.width / 2 + 10.0f, size.height / 2));
            frame->addChild(icon);
        }
        row->addChild(frame);
    }
    CCMenuItemImage* button = CCMenuItemImage::create(image(kButtonNormal), image(kButtonSelected), target, selector);
    button->setDisabledImage(CCSprite::create(image(kButtonDisabled)));
    // The handler receives the button as its sender and can read the chapter from this tag.
    button->setTag(chapter);
    const CCSize& rowSize = row->getContentSize();
    // For a row 600 wide and a button 129 wide, x is 600 - 129 - 60 = 411.
    button->setPosition(CCPoint(rowSize.width - button->getContentSize().width - kButtonRightMargin, kDrinkButtonY));
    MyMenu* menu = MyMenu::create(button, nullptr);
    // With the menu at the row's origin, the button's position is also valid in the row, and the
    // caption below relies on that.
    menu->setPosition(CCPoint(0.0f, 0.0f));
    row->addChild(menu);
    CCLabelTTF* caption = CCLabelTTF::create(text(kDrinkCaption), GameFont::kHeading, kCaptionFontSize);
    caption->setColor(kDrinkCaptionColour);
    // The caption goes exactly on the button's position, without the half size that
    // `addFightCaption` adds.
    caption->setPosition(button->getPosition());
    ViewHelper::addTextBorder(caption);
    row->addChild(caption, kCaptionZOrder);
    CCLabelTTF* description = CCLabelTTF::create(text(kDrinkDescription), GameFont::kBody, kDrinkTextFontSize,
                                                 kDrinkTextBox, kCCTextAlignmentLeft);
    description->setColor(kBlack);
    description->setPosition(centreOf(row));
    row->addChild(description);
    if (!available)
    {
        // Disabling the button changes only its own picture. The icon and caption are not its
        // children, so each is greyed separately.
        menu->setTouchEnabled(false);
        button->setEnabled(false);
        if (icon)
        {
            icon->setColor(kDrinkIconGrey);
        }
        caption->setColor(kDrinkCaptionGrey);
    }
}
