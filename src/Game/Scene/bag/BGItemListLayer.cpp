/*
 * Lists items with their counts in a scrolling modal dialog, filled in one of two ways. setItem()
 * previews a gift pack from the pack table and sets the pack texts itself; showRewards() makes a
 * BGItem row for each gift of a reply and leaves the texts to a separate setType() call. Both size
 * the scroll area first and then place rows downwards from m_innerHeight. Neither clears the list,
 * so a layer is meant to be filled once.
 */
#include "Game/Scene/bag/BGItemListLayer.h"

#include <algorithm>
#include <string>

#include "Common/CheckedFormat.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "label_nodes/CCLabelTTF.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Consumable.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/bag/BGItem.h"
#include "common.pb.h"
#include "xml/XmlLibao.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "weijiao_reward.json";
const char kBack[] = "img_back";
const char kTitleImage[] = "img_title";
const char kReward[] = "txt_reward";
const char kList[] = "lst_item";
const char kOk[] = "btn_ok";
const char kClose[] = "btn_close";
const char kBoxTitleKey[] = "A206";
const char kBoxRewardKey[] = "A824";
const char kPackTitleKey[] = "A567";
const char kPackRewardKey[] = "A826";
const char kCountKey[] = "A827";
const char kSoulSuffixKey[] = "A101";
constexpr float kTitleSize = 32.0f;
const ccColor3B kWhite = {255, 255, 255};
const ccColor3B kItemTextColour = {128, 0, 0};
constexpr int kItemTextSize = 28;
constexpr float kPreviewTopGap = 65.0f;
constexpr float kPreviewFrameX = 105.0f;
const CCPoint kPreviewNameAt(65.0f, 5.0f);
const CCPoint kPreviewCountAt(65.0f, -50.0f);
constexpr int kSmallPictureBelow = 2000;
constexpr float kSmallScale = 0.8f;
// Indexed by star minus kLowestFramedStar. The five names have to match the range 2 to 6, so a new
// star needs both a name here and a changed bound.
const char* const kStarFrames[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
constexpr int kLowestFramedStar = 2;
constexpr int kHighestFramedStar = 6;
// Anchored at its lower left corner, so names and counts of different lengths start at the same x.
UILabel* previewLabel(const std::string& text, const CCPoint& at)
{
    UILabel* label = UILabel::create();
    label->setAnchorPoint(CCPoint(0, 0));
    label->setFontSize(kItemTextSize);
    label->setColor(kItemTextColour);
    label->setText(text.c_str());
    label->setPosition(at);
    return label;
}

} // namespace

LayoutDeclaration BGItemListLayer::layoutDeclaration()
{
    return LayoutDeclaration{"BGItemListLayer",
                             kLayout,
                             {{kBack, "UIImageView"},
                              {kTitleImage, "UIImageView"},
                              {kReward, "UILabel"},
                              {kList, "UIScrollView"},
                              {kOk, "UIButton"},
                              {kClose, "UIButton"}}};
}

BGItemListLayer* BGItemListLayer::create()
{
    return createNode<BGItemListLayer>();
}

// Star 2 gives entry 0, "S_wk7.png", and star 6 gives entry 4, "S_wk11.png"; 1 or 7 gives the
// empty string. The result is never null, so callers can test its first character.
const char* BGItemListLayer::frameOfStar(int star)
{
    return star >= kLowestFramedStar && star <= kHighestFramedStar ? kStarFrames[star - kLowestFramedStar] : "";
}

BGItemListLayer::BGItemListLayer()
    : m_page(nullptr)
    , m_back(nullptr)
    , m_titleImage(nullptr)
    , m_title(nullptr)
    , m_reward(nullptr)
    , m_list(nullptr)
    , m_ok(nullptr)
    , m_close(nullptr)
    , m_previewedType(kNoProp)
    , m_rewardCount(0)
    , m_innerHeight(0.0f)
{
}

BGItemListLayer::~BGItemListLayer()
{
}

bool BGItemListLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    m_page = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    m_page->setTouchPriority(kPageTouchPriority);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    addChild(m_page);
    bindWidgets();
    return true;
}

void BGItemListLayer::bindWidgets()
{
    m_back = widgetOf<UIImageView>(m_page, kBack);
    m_titleImage = widgetOf<UIImageView>(m_page, kTitleImage);
    m_titleImage->setVisible(false);
    m_reward = widgetOf<UILabel>(m_page, kReward);
    m_list = widgetOf<UIScrollView>(m_page, kList);
    m_list->setDirection(SCROLLVIEW_DIR_VERTICAL);
    m_list->setTouchEnabled(true);
    m_ok = widgetOf<UIButton>(m_page, kOk);
    m_ok->setTitleFontName(GameFont::kHeading);
    m_ok->setTitleColor(kWhite);
    ViewHelper::addTextBorder(m_ok->getTitleRenderer());
    m_ok->setTouchEnabled(true);
    m_close = widgetOf<UIButton>(m_page, kClose);
    m_close->setTouchEnabled(true);
    m_page->MapRelease(kOk, callfuncO_selector(BGItemListLayer::onBtnOKClick), this);
    m_page->MapRelease(kClose, callfuncO_selector(BGItemListLayer::onBtnCloseClick), this);

    // The title is text. The layout's title picture stays hidden and serves only to give this
    // label its position.
    m_title = UILabel::create();
    m_title->setFontName(GameFont::kHeading);
    m_title->setFontSize(kTitleSize);
    m_title->setText(Helper::textOf(kBoxTitleKey));
    m_title->setPosition(m_titleImage->getPosition());
    ViewHelper::addTextBorder(m_title);
    m_back->addChild(m_title);
    m_reward->setText(Helper::textOf(kPackRewardKey));
}

bool BGItemListLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchBegan(touch, event);
    return true;
}

// Any type other than kBoxRewards gets the gift pack texts.
void BGItemListLayer::setType(int type)
{
    const bool box = type == kBoxRewards;
    m_title->setText(Helper::textOf(box ? kBoxTitleKey : kPackTitleKey));
    m_reward->setText(Helper::textOf(box ? kBoxRewardKey : kPackRewardKey));
    ViewHelper::addTextBorder(m_title);
}

void BGItemListLayer::setInnerSize(float width, float height)
{
    m_list->setInnerContainerSize(CCSize(width, height));
    // A list shorter than its view is raised to the view's height; rows are placed from the
    // raised top, so a short list starts at the top of the view.
    m_innerHeight = m_list->getInnerContainerSize().height;
}

void BGItemListLayer::setItem(const Consumable* prop)
{
    if (!prop)
    {
        return;
    }
    m_previewedType = prop->getType();
    setType(kGiftPack);
    const st_libao* pack = XmlLibao::getInstance()->getLibaoByType(m_previewedType);
    // A type the pack table does not know leaves an empty list under the pack title, with
    // previewedType() already set.
    if (!pack)
    {
        return;
    }
    // Three items need 375 and get the minimum of 600; five need 625 and get it.
    const float height = std::max(kPreviewMinHeight, kPreviewPitch * static_cast<float>(pack->items.size()));
    setInnerSize(kPreviewWidth, height);
    for (size_t i = 0; i < pack->items.size(); ++i)
    {
        // With an inner height of 600 the frames of three items sit at y 535, 410 and 285. The gap
        // of 65 is taken off once, and each further item goes 125 lower.
        addPreviewItem(pack->items[i].type, pack->items[i].num, m_innerHeight - kPreviewTopGap - kPreviewPitch * i);
    }
}

// Picture, name and count are children of the frame, so their positions are relative to it and y
// alone places the whole entry.
void BGItemListLayer::addPreviewItem(int id, int count, float y)
{
    CDataManager* tables = CDataManager::Instance();
    UIImageView* frame = UIImageView::create();
    loadFrame(frame, tables->GetStartById(id));
    frame->setPosition(CCPoint(kPreviewFrameX, y));
    m_list->addChild(frame);

    UIImageView* picture = UIImageView::create();
    picture->loadTexture(Helper::imagePath(tables->GetImageSById(id)));
    const bool small = id < kSmallPictureBelow;
    picture->setScale(small ? kSmallScale : 1.0f);
    frame->addChild(picture);

    // Ids below 2000 get the string table's suffix after their name as well as the smaller
    // picture; other names are shown as they are.
    const std::string suffix = small ? Helper::textOf(kSoulSuffixKey) : "";
    frame->addChild(previewLabel(tables->GetNameByID(id) + suffix, kPreviewNameAt));
    frame->addChild(previewLabel(CheckedFormat::Text(Helper::textOf(kCountKey), {count}), kPreviewCountAt));
}

void BGItemListLayer::showRewards(const google::protobuf::RepeatedPtrField<game::Gift>& gifts)
{
    m_rewardCount = gifts.size();
    // No minimum here, unlike the preview: the list raises a short height to its view by itself.
    setInnerSize(kRewardWidth, kRewardPitch * static_cast<float>(m_rewardCount));
    for (int i = 0; i < m_rewardCount; ++i)
    {
        BGItem* row = BGItem::create();
        row->setBgItem(gifts.Get(i).gift_type(), gifts.Get(i).num());
        // A row is placed one pitch below the top it hangs from. Three rewards in a height of 390
        // go to y 260, 130 and 0; if the view raises the height to 500, they go to 370, 240 and
        // 110.
        row->setPosition(CCPoint(0, m_innerHeight - kRewardPitch - kRewardPitch * static_cast<float>(i)));
        m_list->addChild(row);
    }
}

// Confirming also moves the guide on: step 22 is closed before step 23 starts. After
// removeFromParent() this layer may be gone, so the lines that follow use only the guide singleton
// and constants, no members.
void BGItemListLayer::onBtnOKClick(CCObject*)
{
    PlayMusicMgr::playClick();
    removeFromParent();
    GuideLayer::getInstance()->close(kGiftGuideStep);
    GuideLayer::getInstance()->startGuide(kNextGuideStep);
}

// Leaves the guide where it is; only the OK button advances it.
void BGItemListLayer::onBtnCloseClick(CCObject*)
{
    PlayMusicMgr::playClick();
    removeFromParent();
}

void BGItemListLayer::loadFrame(UIImageView* frame, int star)
{
    const char* picture = frameOfStar(star);
    // An empty name means the star has no frame, so the image is not replaced.
    if (*picture)
    {
        frame->loadTexture(Helper::imagePath(picture));
    }
}

std::string BGItemListLayer::titleText() const
{
    return m_title->getStringValue();
}

std::string BGItemListLayer::rewardText() const
{
    return m_reward->getStringValue();
}
