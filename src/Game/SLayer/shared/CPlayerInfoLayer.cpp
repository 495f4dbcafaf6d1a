#include "Game/SLayer/shared/CPlayerInfoLayer.h"

#include <string>

#include "Common/GameFont.h"
#include "Common/MissingResource.h"
#include "Common/ResManager.h"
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
        UILabel* label = dynamic_cast<UILabel*>(GetUIWidget(name));
        MissingResource::require(label, getLayoutFile(), std::string("widget ") + name + " is not a label");
        label->setFontName(GameFont::kBody);
    }
    MessageCenter::getInstance()->addObserver(this, GameEvent::kPlayerNumbersChanged,
                                              message_selector(CPlayerInfoLayer::onRecvRefresh));
}

CPlayerInfoLayer::~CPlayerInfoLayer()
{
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
    m_selfInfoBoard = dynamic_cast<SelfInfoBoardLayer*>(playerBoard);
}

void CPlayerInfoLayer::refresh()
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    const std::string texts[] = {player->getName(), std::to_string(player->getLevel()),
                                 std::to_string(player->getCoinNum()), std::to_string(player->getGoldNum())};
    for (int field : {kName, kLevel, kCoins, kIngots})
    {
        static_cast<UILabel*>(GetUIWidget(_text_str[field]))->setText(texts[field].c_str());
    }
}

void CPlayerInfoLayer::onRecvRefresh(void*)
{
    refresh();
}
