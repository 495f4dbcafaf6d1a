/*
 * Shows the player's renown: six medals with their levels, a total, and the line-up of heroes.
 * init builds the page from the layout with provisional numbers, and onEnter adds the shared
 * layers and asks the server for the renowns. onRecvRenown keeps a copy of the first usable reply,
 * writes the real levels and total, and turns on touch for the medals it reports. The click
 * handlers then open the list or a medal's detail from that copy.
 */
#include "Game/Scene/renown/SCWeiwang.h"

#include "CCDirector.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Layer/renown/ShengwangLayer.h"
#include "Game/Layer/renown/WeiwangInfoLayer.h"
#include "Game/Layer/renown/WeiwangListLayer.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/shared/ShareLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "chengjiu.json";
// The order matters: index i is the medal of main type i + 1, in step with the handlers in
// bindIcons.
const char* const kIcons[] = {"img_chengjiu_1", "img_chengjiu_2", "img_chengjiu_3",
                              "img_chengjiu_4", "img_chengjiu_5", "img_chengjiu_6"};
const char kTotal[] = "txt_zhan";
const char kAll[] = "btn_all";
const char kTitleMark[] = "img_1";
const char kTitleMarkImage[] = "CJ07.png";
const char kHeroListBg[] = "heroListBg";
const char kNumberFont[] = "Microsoft YaHei";
const char kLevelWordKey[] = "A60";
constexpr int kLevelFontSize = 24;
// A medal's level stands in its lower left corner, this far inside the medal's edges.
const CCPoint kLevelInset(8.0f, 4.0f);
const CCPoint kHeroListPosition(0.0f, 755.0f);
// Row i stands at 580 - 40 * i, so the third hero, i = 2, is at y 500.
constexpr float kFirstRowY = 580.0f;
constexpr float kRowStep = 40.0f;
constexpr float kNameX = 160.0f;
constexpr float kStarX = 320.0f;
constexpr float kHeroLevelX = 430.0f;
constexpr float kLevelWordX = 480.0f;
const ccColor3B kYellow = {255, 255, 0};

// The label comes back without a parent; the caller has to add it to one.
UILabel* rowLabel(const std::string& text, const char* font, const CCPoint& anchor, const CCPoint& position)
{
    UILabel* label = UILabel::create();
    label->setFontSize(kLevelFontSize);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setFontName(font);
    label->setText(text.c_str());
    ViewHelper::addTextBorder(label);
    return label;
}

} // namespace

// Names the layout file and the widgets looked up from it with their types. Keep it in step with
// the widgetOf calls in init and bindIcons, which ask for the same names and types.
LayoutDeclaration SCWeiwang::layoutDeclaration()
{
    LayoutDeclaration declaration{
        "SCWeiwang", kLayout, {{kTotal, "UILabelAtlas"}, {kAll, "UIButton"}, {kTitleMark, "UIImageView"}}};
    for (const char* icon : kIcons)
    {
        declaration.widgets.push_back({icon, "UIImageView"});
    }
    return declaration;
}

void SCWeiwang::Register()
{
    // The key has to be the state that GetSceneState returns.
    SceneMgr::setSceneMaker(SS_Weiwang, &SceneMgr::newScene<SCWeiwang>);
}

SCWeiwang::SCWeiwang() : m_layer(nullptr), m_icons(), m_levels(), txt_zhan(nullptr), btn_all(nullptr)
{
}

// Defined here, where game.pb.h makes the message a complete type that m_renowns can delete.
SCWeiwang::~SCWeiwang() = default;

bool SCWeiwang::init()
{
    if (!CCScene::init())
    {
        return false;
    }
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layer);
    ViewHelper::attachTo(m_layer, ViewHelper::kAttachCentre);
    txt_zhan = widgetOf<UILabelAtlas>(m_layer, kTotal);
    btn_all = widgetOf<UIButton>(m_layer, kAll);
    UIImageView* mark = UIImageView::create();
    mark->loadTexture(Helper::imagePath(kTitleMarkImage));
    UIWidget* titleMark = m_layer->GetUIWidget(kTitleMark);
    titleMark->addChild(mark);
    ViewHelper::attachTo(titleMark, ViewHelper::kAttachCentre);
    btn_all->setReleaseListener(this, callfuncO_selector(SCWeiwang::onBtnAllClick));
    btn_all->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(btn_all->getTitleRenderer());
    bindIcons();
    // The player record's figure stands in until the reply brings the renowns to total.
    txt_zhan->setStringValue(std::to_string(PlayerRecord::GetSingletonPtr()->getRenown()).c_str());
    addLineUp();
    return true;
}

void SCWeiwang::bindIcons()
{
    // A selector passes on the sender but no number, so each medal has its own method that
    // supplies its position.
    const SEL_CallFuncO handlers[RenownTypes::kMainCount] = {
        callfuncO_selector(SCWeiwang::onBtnWeiwang1Click), callfuncO_selector(SCWeiwang::onBtnWeiwang2Click),
        callfuncO_selector(SCWeiwang::onBtnWeiwang3Click), callfuncO_selector(SCWeiwang::onBtnWeiwang4Click),
        callfuncO_selector(SCWeiwang::onBtnWeiwang5Click), callfuncO_selector(SCWeiwang::onBtnWeiwang6Click)};
    for (int i = 0; i < RenownTypes::kMainCount; ++i)
    {
        m_icons[i] = widgetOf<UIImageView>(m_layer, kIcons[i]);
        m_icons[i]->setReleaseListener(this, handlers[i]);
        m_levels[i] = UILabel::create();
        m_levels[i]->setFontSize(kLevelFontSize);
        // Anchored at its lower left corner, the label grows to the right and upwards as the level
        // gains digits.
        m_levels[i]->setAnchorPoint(CCPoint(0.0f, 0.0f));
        const CCSize& medal = m_icons[i]->getSize();
        // Children are placed from the medal's centre, so half the size is taken off to reach the
        // corner: on a medal 100 wide, x is 8 - 50 = -42.
        m_levels[i]->setPosition(CCPoint(kLevelInset.x - medal.width / 2, kLevelInset.y - medal.height / 2));
        m_levels[i]->setFontName(kNumberFont);
        m_levels[i]->setText("0");
        m_icons[i]->addChild(m_levels[i]);
        // Loaded after the size was read, so the label's place comes from the size the medal had
        // before this picture. The table of main types counts from 1, hence i + 1.
        m_icons[i]->loadTexture(Helper::imagePath(RenownTypes::mainAt(i + 1)->icon));
    }
}

// Adds one row of name, stars and level for each hero the record returns. It runs once, from init,
// so later changes to the line-up do not reach these labels.
void SCWeiwang::addLineUp()
{
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    const std::string levelWord = StringManager::GetSingletonPtr()->GetString(kLevelWordKey);
    for (unsigned int i = 0; i < player->GetHeroNum(); ++i)
    {
        const Hero* hero = player->GetHero(i);
        if (!hero)
        {
            // A missing hero leaves its row empty, because y depends on i and the heroes below do
            // not move up.
            continue;
        }
        const float y = kFirstRowY - kRowStep * static_cast<float>(i);
        UIWidget* root = m_layer->getRootLayout();
        root->addChild(rowLabel(hero->GetHeroName(), GameFont::kBody, CCPoint(0.0f, 0.5f), CCPoint(kNameX, y)));
        // With no strip for the star count, the row goes without a star picture.
        if (const char* strip = GradePictures::starStrip(hero->GetStar()))
        {
            UIImageView* star = UIImageView::create();
            star->loadTexture(Helper::imagePath(strip));
            star->setPosition(CCPoint(kStarX, y));
            root->addChild(star);
        }
        // Anchored on the right, levels of one or two digits both end at x 430, and the level word
        // ends at 480.
        UILabel* level = rowLabel(std::to_string(hero->GetLevel()), kNumberFont, CCPoint(1.0f, 0.5f),
                                  CCPoint(kHeroLevelX, y));
        level->setColor(kYellow);
        root->addChild(level);
        root->addChild(rowLabel(levelWord, GameFont::kBody, CCPoint(1.0f, 0.5f), CCPoint(kLevelWordX, y)));
    }
}

sceneState_t SCWeiwang::GetSceneState()
{
    return SS_Weiwang;
}

void SCWeiwang::UpdateScene(float) {}

void SCWeiwang::MapTouchKey() {}

void SCWeiwang::onEnter()
{
    SceneBase::onEnter();
    // Without the manager the shared layers are left out, but the renowns are still requested.
    if (ShareLayerManager* shared = ShareLayerManager::m_ptr)
    {
        shared->AddLayer(this, SL_HeroList, kHeroListPosition, 0);
        ShareLayer* heroList = shared->GetLayer(SL_HeroList);
        ViewHelper::attachTo(heroList, ViewHelper::kAttachTop);
        shared->AddLayer(this, SL_MainLabel, CCPointZero, 0);
        // A build without the hero list's screen shows a placeholder, which has no background.
        if (UIWidget* background = heroList->getWidgetByName(kHeroListBg))
        {
            background->setVisible(true);
        }
    }
    // Observe before requesting, so that the reply cannot come while nobody listens for it.
    MessageCenter::getInstance()->addObserver(this, ReplyEvent::kRenownsIndex,
                                              message_selector(SCWeiwang::onRecvRenown));
    Client::getInstance()->request_renowns();
}

void SCWeiwang::onRecvRenown(void* msg)
{
    const game::m_renowns_index* renowns = replyOf<game::m_renowns_index>(msg);
    // The first valid reply wins. Later ones are dropped, so the copy whose address the list and
    // detail layers are given is not replaced.
    if (m_renowns || !renowns)
    {
        return;
    }
    // A copy of its own lets the scene read the renowns in clicks long after this message has been
    // handled.
    m_renowns.reset(new game::m_renowns_index(*renowns));
    for (const game::Renown& renown : m_renowns->renowns())
    {
        const int position = RenownTypes::positionOf(renown.renown_type());
        // Zero means the type is not one of the main ones and has no medal; position 3 goes to
        // index 2.
        if (position != 0)
        {
            m_levels[position - 1]->setText(std::to_string(renown.level()).c_str());
            m_icons[position - 1]->setTouchEnabled(true);
        }
    }
    // Covers medals the reply did not mention too, which keep their "0". The early return above
    // makes this run once, so borders are not added twice.
    for (UILabel* level : m_levels)
    {
        ViewHelper::addTextBorder(level);
    }
    txt_zhan->setStringValue(std::to_string(ShengwangLayer::totalOf(*m_renowns)).c_str());
}

const game::Renown* SCWeiwang::getRenownByType(int type) const
{
    // Before the reply the pointer handed to the search is null.
    return RenownTypes::find(m_renowns.get(), type);
}

void SCWeiwang::onBtnAllClick(CCObject*)
{
    // Until the reply has come there is nothing to list, and the click does nothing.
    if (!m_renowns)
    {
        return;
    }
    if (WeiwangListLayer* list = WeiwangListLayer::create())
    {
        // The data goes in before the list is shown. The pointer is a plain one: the scene keeps
        // ownership.
        list->setData(m_renowns.get());
        list->show();
    }
}

// The common end of the six medal handlers. The position counts from 1, as in RenownTypes, and is
// not an index into m_icons.
void SCWeiwang::openInfo(int position)
{
    WeiwangInfoLayer::showMainType(m_renowns.get(), position, kInfoTouchPriority);
}

// The sender is ignored here and in the five handlers below; the method itself fixes the position.
void SCWeiwang::onBtnWeiwang1Click(CCObject*)
{
    openInfo(1);
}

void SCWeiwang::onBtnWeiwang2Click(CCObject*)
{
    openInfo(2);
}

void SCWeiwang::onBtnWeiwang3Click(CCObject*)
{
    openInfo(3);
}

void SCWeiwang::onBtnWeiwang4Click(CCObject*)
{
    openInfo(4);
}

void SCWeiwang::onBtnWeiwang5Click(CCObject*)
{
    openInfo(5);
}

void SCWeiwang::onBtnWeiwang6Click(CCObject*)
{
    // Position 6 belongs to kIcons[5], the last medal; a further medal would need its own handler
    // and an entry in both arrays.
    openInfo(6);
}
