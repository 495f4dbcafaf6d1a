/*
 * Shows what a lost siege achieved and, on either button, clears the running siege and goes back
 * to the start page. The figures are copied into the labels in init, while SC_Weijiao still holds
 * them; endSiege later sets them to zero. The panel has to be a child of the result panel, because
 * endSiege removes its parent and relies on this panel going along with it.
 */
#include "Game/Scene/siege/WJOverLayer.h"

#include <string>

#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Scene/siege/SC_Weijiao.h"
#include "Game/Scene/siege/WJLayouts.h"
#include "label_nodes/CCLabelTTF.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLevelsKey[] = "D143";
const char kTipKey[] = "D145";
const ccColor3B kStarsColour = {255, 165, 0};

} // namespace

WJOverLayer* WJOverLayer::create()
{
    return createNode<WJOverLayer>();
}

WJOverLayer::WJOverLayer() : m_txt1(nullptr), m_txtGou(nullptr), m_txtTip(nullptr), m_btnClose(nullptr), m_btnOk(nullptr)
{
}

bool WJOverLayer::init()
{
    if (!UILayer::init())
    {
        return false;
    }
    UIWidget* root = WJLayouts::read(WJLayouts::kOver);
    addWidget(root);
    bindWidgets(root);
    // The levels are the round less one, so a siege lost in round 6 shows 5 levels.
    SC_Weijiao* siege = SC_Weijiao::getInstance();
    // The round was raised by the lost fight too.
    m_txt1->setText(CheckedFormat::Text(Helper::textOf(kLevelsKey), {siege->getRound() - 1}).c_str());
    m_txtGou->setText(std::to_string(siege->getStarNum()).c_str());
    m_txtTip->setText(Helper::textOf(kTipKey));
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    return true;
}

void WJOverLayer::bindWidgets(UIWidget* root)
{
    const char* layout = WJLayouts::kOver;
    m_txt1 = WJLayouts::find<UILabel>(root, layout, "txt_1");
    m_txtGou = WJLayouts::find<UILabel>(root, layout, "txt_gou");
    m_txtTip = WJLayouts::find<UILabel>(root, layout, "txt_tip");
    // The fourth label only needs the font. Its text stays as the layout has it, so no member
    // keeps it.
    for (UILabel* label : {m_txt1, m_txtGou, m_txtTip, WJLayouts::find<UILabel>(root, layout, "txt_get_gou")})
    {
        label->setFontName(GameFont::kBody);
    }
    m_txtGou->setColor(kStarsColour);
    m_btnClose = WJLayouts::find<UIButton>(root, layout, "btn_close");
    m_btnOk = WJLayouts::find<UIButton>(root, layout, "btn_ok");
    m_btnClose->setReleaseListener(this, callfuncO_selector(WJOverLayer::onBtnCloseClick));
    m_btnOk->setReleaseListener(this, callfuncO_selector(WJOverLayer::onBtnOKClick));
    m_btnOk->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(m_btnOk->getTitleRenderer());
}

// The base class is still called so that the buttons get their press, but its answer is dropped.
// Returning true claims the touch even where it hits no button, so it counts as handled by this
// panel.
bool WJOverLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    UILayer::ccTouchBegan(touch, event);
    return true;
}

void WJOverLayer::onBtnCloseClick(CCObject*)
{
    // Disabled before anything else, so a second tap on this button cannot end the siege twice.
    m_btnClose->setTouchEnabled(false);
    endSiege();
}

void WJOverLayer::onBtnOKClick(CCObject*)
{
    m_btnOk->setTouchEnabled(false);
    endSiege();
}

// Both buttons end here. The round, the stars gathered and used, and the four bonuses go back to
// zero so that the next siege does not inherit them. The sieges left and the ladder place are not
// set here.
void WJOverLayer::endSiege()
{
    PlayMusicMgr::playClick();
    SC_Weijiao* siege = SC_Weijiao::getInstance();
    siege->setGouyu(0);
    siege->setLayerType(SC_Weijiao::kMainLayer);
    siege->setRound(0);
    siege->setStarNum(0);
    siege->setUseStar(0);
    siege->setAddHP(0);
    siege->setAddAttack(0);
    siege->setAddDef(0);
    siege->setAddForce(0);
    // The result panel goes, and this panel with it; the callback holds this one to its end.
    if (CCNode* result = getParent())
    {
        result->removeFromParent();
    }
}
