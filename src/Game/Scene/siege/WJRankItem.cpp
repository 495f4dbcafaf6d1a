/*
 * Builds one ladder row from a layout and fills it from a SiegeUser entry. WJRankLayer creates the
 * row, calls setUserData once and places it in its list. The row keeps the player's id and name
 * for its button, which only sends a request; the reply is taken up by WJRankLayer, not by the
 * row.
 */
#include "Game/Scene/siege/WJRankItem.h"

#include "Common/CheckedFormat.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "label_nodes/CCLabelTTF.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/CheckOtherHero.h"
#include "Game/Scene/siege/WJPlaceDigits.h"
#include "game.pb.h"
#include "network/Client.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "weijiao_rank_item.json";
const char kTxtName[] = "txt_name";
const char kTxtLevelGuan[] = "txt_level_guan";
const char kTxtDays[] = "txt_days";
const char kTxtLevel[] = "txt_level";
const char kBtnView[] = "btn_view";
const char kGouyuNum[] = "gouyuNum";
const char kRoundKey[] = "D21";
const char kDaysKey[] = "D23";
const ccColor3B kWhite = {255, 255, 255};

} // namespace

LayoutDeclaration WJRankItem::layoutDeclaration()
{
    return LayoutDeclaration{"WJRankItem",
                             kLayout,
                             {{kTxtName, "UILabel"},
                              {kTxtLevelGuan, "UILabel"},
                              {kTxtDays, "UILabel"},
                              {kTxtLevel, "UILabel"},
                              {kBtnView, "UIButton"},
                              {kGouyuNum, "UILabel"}}};
}

WJRankItem* WJRankItem::create()
{
    return createNode<WJRankItem>();
}

WJRankItem::WJRankItem()
    : m_txtName(nullptr)
    , m_txtLevelGuan(nullptr)
    , m_txtDays(nullptr)
    , m_txtLevel(nullptr)
    , m_btnView(nullptr)
    , m_gouyuNum(nullptr)
{
}

bool WJRankItem::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    // The layout becomes a child of this widget, so the row moves as one piece when the list
    // positions it. The widgets found below belong to that tree; the members only point into it.
    UIWidget* root = MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(root);
    m_txtName = MissingResource::widget<UILabel>(root, kLayout, kTxtName);
    m_txtLevelGuan = MissingResource::widget<UILabel>(root, kLayout, kTxtLevelGuan);
    m_txtDays = MissingResource::widget<UILabel>(root, kLayout, kTxtDays);
    m_txtLevel = MissingResource::widget<UILabel>(root, kLayout, kTxtLevel);
    m_btnView = MissingResource::widget<UIButton>(root, kLayout, kBtnView);
    m_gouyuNum = MissingResource::widget<UILabel>(root, kLayout, kGouyuNum);
    // The level and star labels are left out and keep the font of the layout.
    for (UILabel* label : {m_txtName, m_txtLevelGuan, m_txtDays})
    {
        label->setFontName(GameFont::kBody);
    }
    m_btnView->setReleaseListener(this, callfuncO_selector(WJRankItem::onBtnTeamClick));
    m_btnView->setTouchEnabled(true);
    m_btnView->setTitleColor(kWhite);
    m_btnView->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(m_btnView->getTitleRenderer());
    return true;
}

// Meant to be called once per row: the texts would be overwritten by a second call, but the place
// pictures are added as new children and would lie over the old ones. A null entry leaves the row
// as the layout has it.
void WJRankItem::setUserData(const game::SiegeUser* user)
{
    if (!user)
    {
        return;
    }
    // The id and name are copied because the button may be pressed long after this call, when the
    // entry passed in need not exist any more.
    m_userId = user->id();
    m_userName = user->name();
    m_txtName->setText(user->name().c_str());
    // The round is appended after its text, whereas the days below are put into a format that has
    // a slot for them.
    const std::string round = std::string(Helper::textOf(kRoundKey)) + std::to_string(user->siege_round());
    m_txtLevelGuan->setText(round.c_str());
    m_txtLevel->setText(std::to_string(user->level()).c_str());
    m_txtDays->setText(CheckedFormat::Text(Helper::textOf(kDaysKey), {user->days()}).c_str());
    m_gouyuNum->setText(std::to_string(user->siege_star()).c_str());
    // The pictures go on the row itself, next to the layout. A place above 999 gets none, but the
    // rest of the row stays filled.
    WJPlaceDigits::add(this, user->rank());
}

void WJRankItem::onBtnTeamClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // The name is handed over before the request goes out, since WJRankLayer opens the team view
    // from the reply alone and passes no name.
    CheckOtherHero::expectPlayer(m_userName);
    Client::getInstance()->resquest_crusades_hero(m_userId.c_str());
}
