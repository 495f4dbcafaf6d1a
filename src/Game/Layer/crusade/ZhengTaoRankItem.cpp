/*
 * Fills one row of the crusade ranking and lets the player ask for that user's team. init reads
 * the row layout and hooks up the button, so it has to succeed before setData, which finds its
 * labels by name under m_root. setData also keeps the user's id and name, and a later release of
 * the button sends that id to the server.
 */
#include "Game/Layer/crusade/ZhengTaoRankItem.h"

#include "Common/CheckedFormat.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/PlayMusicMgr.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/CheckOtherHero.h"
#include "Game/Layer/crusade/ZhengTaoLayouts.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "ccTypes.h"
#include "network/Client.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kDamageKey[] = "D37";
const ccColor3B kLastHitColour = ccc3(255, 0, 0);

UILabel* label(UIWidget* root, const char* name)
{
    return ZhengTaoLayouts::find<UILabel>(root, ZhengTaoLayouts::kRankRow, name);
}

} // namespace

ZhengTaoRankItem* ZhengTaoRankItem::create()
{
    return createNode<ZhengTaoRankItem>();
}

bool ZhengTaoRankItem::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    m_root = ZhengTaoLayouts::read(ZhengTaoLayouts::kRankRow);
    addChild(m_root);
    m_team = ZhengTaoLayouts::find<UIButton>(m_root, ZhengTaoLayouts::kRankRow, "btn_team");
    m_team->setReleaseListener(this, callfuncO_selector(ZhengTaoRankItem::onBtnTeamClick));
    m_team->setTouchEnabled(true);
    m_team->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(m_team->getTitleRenderer());
    return true;
}

void ZhengTaoRankItem::setData(const game::CrusadeUser& user, int rank, bool lastHit)
{
    m_userId = user.id();
    m_userName = user.name();
    // A place kept for a player the server no longer names has no team to look at.
    m_team->setTouchEnabled(!m_userId.empty());
    ZhengTaoLayouts::find<UIImageView>(m_root, ZhengTaoLayouts::kRankRow, "img_icon")->setVisible(lastHit);
    UILabel* place = label(m_root, "txt_rank");
    // The place number and the last-hit picture are never visible together; the rank passed for a
    // last-hit row ends up in a hidden label.
    place->setVisible(!lastHit);
    place->setText(CheckedFormat::Text("%d", {rank}).c_str());
    label(m_root, "txt_name")->setText(user.name().c_str());
    label(m_root, "txt_level")->setText(CheckedFormat::Text("%d", {user.level()}).c_str());
    UILabel* damage = label(m_root, "txt_damage");
    damage->setText(CheckedFormat::Text("%s%d", {StringManager::GetSingletonPtr()->GetString(kDamageKey), user.damage()})
                        .c_str());
    // addRow fills a row once, right after creating it, so the red never has to be taken back.
    if (lastHit)
    {
        damage->setColor(kLastHitColour);
    }
}

void ZhengTaoRankItem::onBtnTeamClick(CCObject*)
{
    PlayMusicMgr::playClick();
    // init leaves the button enabled, so a row that setData has not filled yet gets here with an
    // empty id.
    if (m_userId.empty())
    {
        return;
    }
    // The expected name is handed over before the request goes out, so it is in place when the
    // reply comes.
    CheckOtherHero::expectPlayer(m_userName);
    Client::getInstance()->resquest_crusades_hero(m_userId.c_str());
}
