/*
 * Keeps four labels equal to the player's name, level, coins and ingots. refresh() rewrites them
 * all from the player record, and it runs on each entry to a scene and on each message that the
 * player's numbers changed. The observer lasts from constructor to destructor, independent of
 * entering and leaving.
 */
#include "Game/SLayer/shared/CPlayerInfoLayer.h"

#include <string>

#include "Common/GameFont.h"
#include "Common/ResManager.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/shared/SelfInfoBoardLayer.h"
#include "ccMacros.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"

using engine2d::extension::UILabel;

namespace {

const char* const kLayout = "PlayerInfo.json";
const char* const _text_str[] = {"Player_Name", "Text_Level", "Text_JinBi", "Text_YuanBao"};

// Positions in _text_str and in the texts array of refresh(). All three must keep the same order,
// or a value lands on the wrong label.
enum Field
{
    kName,
    kLevel,
    kCoins,
    kIngots,
};

} // namespace

LayoutDeclaration CPlayerInfoLayer::layoutDeclaration()
{
    LayoutDeclaration declaration{"CPlayerInfoLayer", kLayout, {}};
    for (const char* name : _text_str)
    {
        declaration.widgets.push_back({name, "UILabel"});
    }
    return declaration;
}

CPlayerInfoLayer::CPlayerInfoLayer()
    : ShareLayer(ResManager::GetSingletonPtr()->GetJsonPath(kLayout))
    , m_selfInfoBoard(nullptr)
{
    for (const char* name : _text_str)
    {
        widgetOf<UILabel>(this, name)->setFontName(GameFont::kBody);
    }
    // Observed from the start and not from the first entry: the strip is up to date when a
    // screen first shows it, and stays so while none does.
    MessageCenter::getInstance()->addObserver(this, GameEvent::kPlayerNumbersChanged,
                                              message_selector(CPlayerInfoLayer::onRecvRefresh));
}

CPlayerInfoLayer::~CPlayerInfoLayer()
{
    // A kept layer goes on observing between scenes: only its end stops it.
    MessageCenter::getInstance()->removeAllObservers(this);
}

void CPlayerInfoLayer::onEnter()
{
    ShareLayer::onEnter();
    refresh();
}

void CPlayerInfoLayer::onExit()
{
    ShareLayer::onExit();
}

void CPlayerInfoLayer::SetData(ShareLayer* playerBoard)
{
    // Becomes null when the given layer is null or is not a SelfInfoBoardLayer.
    m_selfInfoBoard = dynamic_cast<SelfInfoBoardLayer*>(playerBoard);
}

void CPlayerInfoLayer::refresh()
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    // Listed in the order of Field: index 2, for example, is the coin count and goes to
    // Text_JinBi.
    const std::string texts[] = {player->getName(), std::to_string(player->getLevel()),
                                 std::to_string(player->getCoinNum()), std::to_string(player->getGoldNum())};
    for (int field : {kName, kLevel, kCoins, kIngots})
    {
        widgetOf<UILabel>(this, _text_str[field])->setText(texts[field].c_str());
    }
}

void CPlayerInfoLayer::onRecvRefresh(void*)
{
    // The message's data is not used; the values are read afresh from the player record.
    refresh();
}
