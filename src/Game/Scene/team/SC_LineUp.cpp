/*
 * Works on a copy of the team's order: m_orders[p] is the order number, from 1, of the hero drawn
 * on board p, and the heroes keep their old numbers until the server answers. onEnter builds the
 * layout once, then reads the orders afresh and draws the boards. Swaps change only that copy,
 * guided by m_selected, the first half of a swap, and m_highlighted, the board whose look was last
 * raised. The confirm and change buttons both send the copy. onRecvUpdata then writes it into the
 * heroes, and m_pendingChange decides whether the scene is left or the slot picker opens.
 */
#include "Game/Scene/team/SC_LineUp.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "Common/GameFont.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Layer/ItemDetailLauncher.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"
#include "network/ReplyEvent.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "BuZhen.json";
const char kBoardName[] = "Img_Board_%d";
const char kChangeName[] = "btn_Change_%d";
const char kSwapName[] = "btn_Swap_%d";
const char kHeadName[] = "Img_Head_%d";
const char kFrameName[] = "Img_Frame_%d";
const char kStarName[] = "HeroStar_%d";
const char kHeroNameName[] = "HeroName_%d";
const char kLevelName[] = "HeroLevel_%d";
const char kCancel[] = "zheng_quxiao";
const char kConfirm[] = "zheng_queding";
const char kBoardPicture[] = "Cg008.png";
// Used as it stands: the star strips are not looked up through the resource paths.
const char kStarPicture[] = "res/XJ%d.png";
constexpr int kNameFontSize = 25;
constexpr int kPickHero = 8;
const ccColor3B kLevelColour = {255, 205, 55};
const ccColor3B kWhite = {255, 255, 255};

// Paired by index with kClasses in layoutDeclaration, so an entry added, removed or moved here
// needs the same change there.
const char* const kBoardWidgets[] = {kBoardName, kChangeName, kSwapName,     kHeadName,
                                     kFrameName, kStarName,   kHeroNameName, kLevelName};

// The layout numbers its widgets from 1 while the code counts boards from 0: "Img_Board_%d" with p
// = 0 gives "Img_Board_1". A name longer than 31 characters would be cut to fit.
std::string nameOf(const char* format, int p)
{
    char name[32];
    std::snprintf(name, sizeof name, format, p + 1);
    return name;
}

const char* imagePath(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

int teamSize()
{
    return static_cast<int>(PlayerRecord::GetSingletonPtr()->GetHeroNum());
}

void setTextLabel(UILabel* label, const std::string& text)
{
    label->setFontName(GameFont::kBody);
    label->setText(text.c_str());
    label->setFontSize(kNameFontSize);
    label->setColor(kWhite);
    ViewHelper::addTextBorder(label);
}

} // namespace

void SC_LineUp::Register()
{
    SceneMgr::setSceneMaker(SS_LineUp, &SceneMgr::newScene<SC_LineUp>);
}

// Names the widgets of all eight boards whatever the size of the team: 2 dialog buttons and 8 * 8
// board widgets, 66 in all.
LayoutDeclaration SC_LineUp::layoutDeclaration()
{
    static const char* const kClasses[] = {"UIImageView", "UIButton",    "UIButton", "UIImageView",
                                           "UIImageView", "UIImageView", "UILabel",  "UILabel"};
    LayoutDeclaration declaration{"SC_LineUp", kLayout, {{kCancel, "UIButton"}, {kConfirm, "UIButton"}}};
    for (int p = 0; p < kBoards; ++p)
    {
        for (size_t i = 0; i < sizeof kBoardWidgets / sizeof kBoardWidgets[0]; ++i)
        {
            declaration.widgets.push_back({nameOf(kBoardWidgets[i], p), kClasses[i]});
        }
    }
    return declaration;
}

SC_LineUp::SC_LineUp()
    : m_layout(nullptr)
    , m_selected(-1)
    , m_highlighted(-1)
    , m_pendingChange(-1)
{
}

bool SC_LineUp::init()
{
    return true;
}

sceneState_t SC_LineUp::GetSceneState()
{
    return SS_LineUp;
}

void SC_LineUp::UpdateScene(float)
{
}

void SC_LineUp::MapTouchKey()
{
}

template <class Widget>
Widget* SC_LineUp::widget(const char* format, int p)
{
    return widgetOf<Widget>(m_layout, nameOf(format, p).c_str());
}

void SC_LineUp::onEnter()
{
    if (!m_layout)
    {
        buildLayout();
    }
    // Reading afresh on each entry drops swaps that were never sent. It has to come before
    // UpdateHeroData, which finds its heroes through m_orders.
    readOrders();
    UpdateHeroData();
    // A change left over from an earlier visit would otherwise send the next plain confirm to the
    // slot picker.
    m_pendingChange = -1;
    SceneBase::onEnter();
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->RemoveChild(this, SL_Broadcast);
    }
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kTeamsUpdateOrders,
                                              message_selector(SC_LineUp::onRecvUpdata));
}

void SC_LineUp::buildLayout()
{
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layout);
    ViewHelper::attachTo(m_layout, ViewHelper::kAttachTop);
    // Boards start hidden and deaf to touch, and only those with a hero are opened later, so a
    // team of three leaves boards 4 to 8 hidden.
    for (int p = 0; p < kBoards; ++p)
    {
        UIImageView* board = widget<UIImageView>(kBoardName, p);
        board->setTouchEnabled(false);
        board->setVisible(false);
        board->setScale(kNormalScale);
        m_boards[p].board = board;
    }
    InitButtonEvent();
}

// The server's order of the team, as the records hold it.
void SC_LineUp::readOrders()
{
    m_orders.clear();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    for (unsigned int i = 0; i < player->GetHeroNum(); ++i)
    {
        m_orders.push_back(player->GetHero(i)->GetOrderable());
    }
}

void SC_LineUp::InitButtonEvent()
{
    // Boards beyond the team are not bound and keep null pointers for all but the board image,
    // which is why showChangeButton tests its button first.
    const int boards = std::min(teamSize(), kBoards);
    for (int p = 0; p < boards; ++p)
    {
        bindBoard(p);
    }
    bindDialogButton(kCancel, callfuncO_selector(SC_LineUp::OnTouchClose));
    bindDialogButton(kConfirm, callfuncO_selector(SC_LineUp::OnTouchSure));
}

void SC_LineUp::bindBoard(int p)
{
    Board& board = m_boards[p];
    board.change = widget<UIButton>(kChangeName, p);
    board.change->setReleaseListener(this, callfuncO_selector(SC_LineUp::OnTouchChange));
    // The tag brings the board index, from 0, back to the handlers through tagOf. The swap button
    // and the board image carry the same number.
    board.change->setTag(p);
    board.change->setPressedActionEnabled(true);
    showChangeButton(p, false);
    UIButton* swap = widget<UIButton>(kSwapName, p);
    swap->setReleaseListener(this, callfuncO_selector(SC_LineUp::OnTouchSwap));
    swap->setTag(p);
    swap->setPressedActionEnabled(true);
    swap->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(swap->getTitleRenderer());
    board.board->setTouchEnabled(true);
    board.board->setTag(p);
    board.board->setReleaseListener(this, callfuncO_selector(SC_LineUp::OnTouchSelect));
    board.head = widget<UIImageView>(kHeadName, p);
    board.frame = widget<UIImageView>(kFrameName, p);
    board.star = widget<UIImageView>(kStarName, p);
    board.name = widget<UILabel>(kHeroNameName, p);
    board.level = widget<UILabel>(kLevelName, p);
    board.level->setColor(kLevelColour);
}

void SC_LineUp::bindDialogButton(const char* name, SEL_CallFuncO handler)
{
    UIButton* button = widgetOf<UIButton>(m_layout, name);
    button->setReleaseListener(this, handler);
    button->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

void SC_LineUp::UpdateHeroData()
{
    // With ten heroes only the first eight are drawn, but m_orders still holds and sends all ten.
    const int boards = std::min(static_cast<int>(m_orders.size()), std::min(teamSize(), kBoards));
    for (int p = 0; p < boards; ++p)
    {
        showHero(p);
    }
}

void SC_LineUp::showHero(int p)
{
    // Order number n is looked up at index n - 1, so this relies on the records being sorted by
    // order, as onRecvUpdata leaves them. If no hero is found the board keeps what it showed
    // before.
    Hero* hero = PlayerRecord::GetSingletonPtr()->GetHero(static_cast<unsigned int>(m_orders[p] - 1));
    if (!hero)
    {
        CCLog("SC_LineUp: no hero of order %d for board %d", m_orders[p], p + 1);
        return;
    }
    Board& board = m_boards[p];
    board.board->setVisible(true);
    board.board->setTouchEnabled(true);
    board.head->loadTexture(imagePath(hero->GetHeadImageName()));
    const int grade = hero->GetStar();
    // A grade without a frame picture leaves the present frame in place.
    if (const char* frame = GradePictures::itemFrame(grade))
    {
        board.frame->loadTexture(imagePath(frame));
    }
    char star[32];
    // The strips are numbered one below the grade: grade 5 loads res/XJ4.png.
    std::snprintf(star, sizeof star, kStarPicture, grade - 1);
    board.star->loadTexture(star);
    setTextLabel(board.name, hero->GetHeroName());
    setTextLabel(board.level, std::to_string(hero->GetLevel()));
}

int SC_LineUp::tagOf(CCObject* sender)
{
    return static_cast<UIWidget*>(sender)->getTag();
}

void SC_LineUp::showChangeButton(int p, bool shown)
{
    if (UIButton* change = m_boards[p].change)
    {
        change->setVisible(shown);
        change->setTouchEnabled(shown);
    }
}

void SC_LineUp::setBoardLook(int p, float scale, int zOrder)
{
    UIImageView* board = m_boards[p].board;
    board->loadTexture(imagePath(kBoardPicture));
    board->setScale(scale);
    board->setZOrder(zOrder);
}

void SC_LineUp::OnTouchSelect(CCObject* sender)
{
    PlayMusicMgr::playClick();
    select(tagOf(sender));
}

// Makes t the first half of a swap and moves the highlight to it. A second tap on the highlighted
// board only toggles its look; m_selected stays t, so the swap button of another board still pairs
// with it.
void SC_LineUp::select(int t)
{
    m_selected = t;
    if (t == m_highlighted)
    {
        toggleHighlight(t);
        return;
    }
    if (m_highlighted >= 0)
    {
        showChangeButton(m_highlighted, false);
        setBoardLook(m_highlighted, kNormalScale, kNormalZOrder);
    }
    showChangeButton(t, true);
    setBoardLook(t, kHighlightScale, kHighlightZOrder);
    m_highlighted = t;
}

void SC_LineUp::toggleHighlight(int t)
{
    UIImageView* board = m_boards[t].board;
    // The scale itself is the state. The exact comparison works because this class sets it
    // straight from the two constants. After a swap the board is back at kNormalScale while
    // m_highlighted still names it, so the next tap enlarges it again.
    const bool enlarge = board->getScale() == kNormalScale;
    board->setScale(enlarge ? kHighlightScale : kNormalScale);
    showChangeButton(t, enlarge);
    board->setZOrder(kNormalZOrder);
}

void SC_LineUp::OnTouchSwap(CCObject* sender)
{
    PlayMusicMgr::playClick();
    const int t = tagOf(sender);
    // With no other board selected, a swap button acts like a tap on its own board: the first
    // press selects, a press on a different board then swaps.
    if (m_selected < 0 || m_selected == t)
    {
        select(t);
        return;
    }
    // OnTouchChange clears m_highlighted but leaves m_selected, so a selected board does not imply
    // a highlighted one.
    if (m_highlighted >= 0)
    {
        showChangeButton(m_highlighted, false);
    }
    showChangeButton(m_selected, false);
    m_boards[m_selected].board->setScale(kNormalScale);
    // Orders {1, 2, 3} with board 0 selected and the swap button of board 2 pressed become {3, 2,
    // 1}.
    std::swap(m_orders[t], m_orders[m_selected]);
    m_selected = -1;
    UpdateHeroData();
}

void SC_LineUp::OnTouchChange(CCObject* sender)
{
    PlayMusicMgr::playClick();
    if (m_highlighted >= 0)
    {
        showChangeButton(m_highlighted, false);
    }
    m_highlighted = -1;
    // The board index can serve as team index for the slot picker only after the reply has
    // renumbered and sorted the team, so the picker waits for onRecvUpdata.
    m_pendingChange = tagOf(sender);
    sendOrders();
}

void SC_LineUp::OnTouchSure(CCObject*)
{
    // One request at a time: the reply leaves the scene.
    m_layout->GetUIWidget(kConfirm)->setTouchEnabled(false);
    sendOrders();
}

void SC_LineUp::OnTouchClose(CCObject*)
{
    PlayMusicMgr::playClick();
    SceneMgr::getInstance()->changeSceneTo(DataContainer::getInstance()->getParentScene(), false);
}

void SC_LineUp::sendOrders()
{
    Client::getInstance()->request_team_update_orders(m_orders);
}

void SC_LineUp::onRecvUpdata(void*)
{
    const int boards = std::min(teamSize(), kBoards);
    for (int p = 0; p < boards; ++p)
    {
        setBoardLook(p, kNormalScale, kNormalZOrder);
    }
    // The sort goes by the numbers written here, and listeners to the message must find the team
    // already in its new order.
    renumber();
    PlayerRecord::GetSingletonPtr()->SortHeroByOrder();
    MessageCenter::getInstance()->pushMessage(GameEvent::kLineUpChanged, nullptr);
    if (m_pendingChange < 0)
    {
        SceneMgr::getInstance()->changeSceneTo(DataContainer::getInstance()->getParentScene(), false);
        return;
    }
    ItemDetailLauncher::current()->openSlotPicker(m_pendingChange, kPickHero);
}

// Each hero takes the place of the board its old order number now stands on.
void SC_LineUp::renumber()
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    const unsigned int heroes = std::min(player->GetHeroNum(), static_cast<unsigned int>(m_orders.size()));
    for (unsigned int i = 0; i < heroes; ++i)
    {
        Hero* hero = player->GetHero(i);
        // With m_orders {3, 2, 1} the hero numbered 1 is found at index 2 and becomes 3, and the
        // hero numbered 3 becomes 1. Each hero is visited once and m_orders stays unchanged, so a
        // new number is never looked up as an old one. A number that is not found is kept.
        const auto board = std::find(m_orders.begin(), m_orders.end(), hero->GetOrderable());
        if (board != m_orders.end())
        {
            hero->SetOrderable(static_cast<int>(board - m_orders.begin()) + 1);
        }
    }
}
