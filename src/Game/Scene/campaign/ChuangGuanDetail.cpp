/*
 * Builds the panel that unfolds under a stage row and fills it with the stage's numbers,
 * description and drops. create loads the backing picture and the layout and gives an autoreleased
 * panel, or null if either fails. The static methods then work on the layout's root widget or on
 * single labels and find their targets by name. bindTexts sets the fonts, colours and drop
 * pictures; showTimes and showWait can then renew one label without another pass over the whole
 * panel.
 */
#include "Game/Scene/campaign/ChuangGuanDetail.h"

#include <cstdio>

#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Equipment.h"
#include "Game/Record/rows/subLevel.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kBacking[] = "Cg006.png";
const char kDescription[] = "levelDes";
const char kExperience[] = "lb_exp";
const char kCoins[] = "lb_gold";
const char kLevel[] = "lb_Level";
const char kStamina[] = "lb_tili";
const char kDropsTitle[] = "Label_jilu";
const char kFirstDrop[] = "iv_tiem1";
const char kSecondDrop[] = "iv_item2";
const char kRepeatCaption[] = "A27";
const char kNumberFont[] = "Microsoft YaHei";
// Labels that get a font but no text from bindTexts. layoutDeclaration walks the same list, so a
// name added here is both declared and styled.
const char* const kBodyLabels[] = {"Label_tili", "Label_chishu", "Label_jianyi", "Label_huode", kDropsTitle};
// Used with a top left anchor: the panel's upper edge lies 20 points above the parent's origin and
// the rest hangs down from there.
const CCPoint kPlace(5.0f, 20.0f);
constexpr int kLayerTouchPriority = 1;
constexpr int kTextSize = 25;
constexpr int kWaitFontSize = 28;
constexpr int kCaptionSize = 20;
constexpr int kDropFrameZOrder = 19;
constexpr float kDropFrameScale = 0.7f;
const ccColor3B kNumberColour = {255, 255, 0};
const ccColor3B kBlack = {0, 0, 0};

UILabel* labelOf(UIWidget* detail, const char* name)
{
    return ChuangGuanDetail::part<UILabel>(detail, name);
}

void showNumber(UIWidget* detail, const char* name, int value)
{
    // The longest int, -2147483648, takes 11 characters and a terminator, so 32 are ample.
    char number[32];
    std::snprintf(number, sizeof(number), "%d", value);
    labelOf(detail, name)->setText(number);
}

} // namespace

const char ChuangGuanDetail::kLayout[] = "ChuangGuanDetail.json";
const char ChuangGuanDetail::kTimesLabel[] = "lb_times";
const char ChuangGuanDetail::kRepeatButton[] = "bt_lianzhan";
const char ChuangGuanDetail::kTimeLabel[] = "timeLable";

LayoutDeclaration ChuangGuanDetail::layoutDeclaration()
{
    std::vector<LayoutWidget> widgets = {{kDescription, "UILabel"},  {kExperience, "UILabel"},  {kCoins, "UILabel"},
                                         {kLevel, "UILabel"},        {kTimesLabel, "UILabel"},  {kStamina, "UILabel"},
                                         {kFirstDrop, "UIImageView"}, {kSecondDrop, "UIImageView"},
                                         {kRepeatButton, "UIButton"}, {kTimeLabel, "UILabel"}};
    // kDropsTitle is declared through this loop, as it is one of kBodyLabels.
    for (const char* name : kBodyLabels)
    {
        widgets.push_back({name, "UILabel"});
    }
    return LayoutDeclaration{"ChuangGuanDetail", kLayout, widgets};
}

ChuangGuanDetail::ChuangGuanDetail() : m_widget(nullptr)
{
}

ChuangGuanDetail* ChuangGuanDetail::create()
{
    ChuangGuanDetail* detail = new ChuangGuanDetail();
    if (detail->initDetail())
    {
        detail->autorelease();
        return detail;
    }
    // The panel has not been autoreleased on this path, so it is deleted directly.
    delete detail;
    return nullptr;
}

bool ChuangGuanDetail::initDetail()
{
    // Both loads come before any child is added, so a failure leaves nothing half built for create
    // to undo.
    if (!initWithFile(ResManager::GetSingletonPtr()->GetImagePath(kBacking)))
    {
        return false;
    }
    m_widget = UIHelper::instance()->createWidgetFromJsonFile(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    if (!m_widget)
    {
        return false;
    }
    setAnchorPoint(CCPoint(0.0f, 1.0f));
    setPosition(kPlace);
    UILayer* layer = UILayer::create();
    // The panel lies on the backing picture, corner on corner.
    m_widget->setAnchorPoint(CCPoint(0.0f, 0.0f));
    m_widget->setPosition(CCPoint(0.0f, 0.0f));
    layer->setContentSize(m_widget->getSize());
    layer->setTouchPriority(kLayerTouchPriority);
    layer->addWidget(m_widget);
    // m_widget is a plain pointer. It stays valid because the widget hangs in this layer and the
    // layer is a child of the panel.
    addChild(layer);
    return true;
}

void ChuangGuanDetail::bindTexts(UIWidget* detail, const subLevel& stage, const std::string& description, int count)
{
    UILabel* describe = labelOf(detail, kDescription);
    describe->setText(description.c_str());
    describe->setFontName(GameFont::kBody);
    describe->setFontSize(kTextSize);
    showNumber(detail, kExperience, stage.exp);
    showNumber(detail, kCoins, stage.coin);
    showNumber(detail, kLevel, stage.recommendedLevel);
    showTimes(labelOf(detail, kTimesLabel), count, stage.times);
    // The stamina label gets only its look here; its text is not written by this method.
    for (const char* name : {kExperience, kCoins, kLevel, kTimesLabel, kStamina})
    {
        UILabel* label = labelOf(detail, name);
        label->setFontName(kNumberFont);
        label->setFontSize(kTextSize);
        label->setColor(kNumberColour);
        ViewHelper::addTextBorder(label);
    }
    for (const char* name : kBodyLabels)
    {
        labelOf(detail, name)->setFontName(GameFont::kBody);
    }
    UILabel* wait = labelOf(detail, kTimeLabel);
    wait->setFontName(GameFont::kBody);
    wait->setFontSize(kWaitFontSize);
    bindDrop(detail, kFirstDrop, stage.dropIds[0]);
    bindDrop(detail, kSecondDrop, stage.dropIds[1]);
    // The title goes only when both drops are absent. With kNoId first and a real id second, the
    // first picture is hidden and the title stays over the second.
    if (stage.dropIds[0] == subLevel::kNoId && stage.dropIds[1] == subLevel::kNoId)
    {
        labelOf(detail, kDropsTitle)->setVisible(false);
    }
}

void ChuangGuanDetail::bindDrop(UIWidget* detail, const char* name, int id)
{
    UIImageView* picture = part<UIImageView>(detail, name);
    if (id == subLevel::kNoId)
    {
        picture->setVisible(false);
        return;
    }
    std::string small;
    Equipment::GetSName(id, small);
    picture->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(small.c_str()));
    CDataManager* tables = CDataManager::Instance();
    const char* frameName = tables ? Helper::getFrameNameByStar(tables->GetStartById(id)) : nullptr;
    // Without tables, a frame name or a parent, the drop picture is still shown, just unframed.
    if (!frameName || !picture->getParent())
    {
        return;
    }
    // The frame is a sibling of the picture, not a child, so it can take over the picture's
    // position unchanged and be scaled on its own. Each call adds a new frame, so binding the same
    // widget twice would stack them.
    UIImageView* frame = UIImageView::create();
    frame->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(frameName));
    frame->setPosition(picture->getPosition());
    frame->setZOrder(kDropFrameZOrder);
    frame->setScale(kDropFrameScale);
    picture->getParent()->addChild(frame);
}

void ChuangGuanDetail::showTimes(UILabel* label, int count, int limit)
{
    char times[32];
    // A count of 2 with a limit of 5 reads "2/5". Two of the longest ints, the slash and the
    // terminator need 24 characters, within the 32.
    std::snprintf(times, sizeof(times), "%d/%d", count, limit);
    label->setText(times);
    ViewHelper::addTextBorder(label);
}

void ChuangGuanDetail::showWait(UILabel* label, int seconds)
{
    char wait[32];
    Helper::getTimeString(seconds, wait, sizeof(wait));
    label->setText(wait);
    // The text is set first, so a label hidden until now never appears with its old content.
    if (!label->isVisible())
    {
        label->setVisible(true);
    }
}

void ChuangGuanDetail::addRepeatCaption(UIButton* button)
{
    UILabel* caption = UILabel::create();
    caption->setText(StringManager::GetSingletonPtr()->GetString(kRepeatCaption));
    caption->setFontSize(kCaptionSize);
    caption->setFontName(GameFont::kHeading);
    caption->setColor(kBlack);
    caption->setPosition(CCPoint(0.0f, 0.0f));
    // As a child of the button the caption moves and hides with it. Each call adds another one, so
    // call this once for a button.
    button->addChild(caption);
}
