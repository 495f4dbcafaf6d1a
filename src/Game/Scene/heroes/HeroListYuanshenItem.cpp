/*
 * Fills one row for a stack of souls and decides which action it offers. init() reads the layout
 * and binds its widgets, so it has to succeed before setGhost() writes into them. setGhost() then
 * asks the player's record whether a hero of the stack's type is held, and hands over to
 * offerAwakening() or offerRecruit(). A press on either action button stores the stack's unique id
 * in a static shared between rows, then pushes the awakening scene or sends the recruit request.
 */
#include "Game/Scene/heroes/HeroListYuanshenItem.h"

#include "Common/CheckedFormat.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/heroes/SC_Juexing.h"
#include "Game/Scene/SceneMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// A hero at this stage or beyond gets neither a cost lookup nor a tip.
constexpr int kLastAwakeningStage = 10;

// A null name leaves the texture the image already has, so a kind without a picture doesn't turn
// into a load of a bad path.
void loadPicture(UIImageView* image, const char* picture)
{
    if (picture)
    {
        image->loadTexture(Helper::imagePath(picture));
    }
}

} // namespace

const char* const HeroListYuanshenItem::kLayout = "hero_list_item_yuanshen.json";
std::string HeroListYuanshenItem::m_selected_ghost;

// Names and widget classes here match the lookups in init(); change the two together.
LayoutDeclaration HeroListYuanshenItem::layoutDeclaration()
{
    return {"HeroListYuanshenItem",
            kLayout,
            {{"btn_head", "UIButton"},
             {"img_head", "UIImageView"},
             {"txt_name", "UILabel"},
             {"txt_num", "UILabel"},
             {"img_star", "UIImageView"},
             {"btn_juexing", "UIButton"},
             {"btn_zhaomu", "UIButton"},
             {"txt_tip", "UILabel"},
             {"txt_star", "UILabel"}}};
}

HeroListYuanshenItem* HeroListYuanshenItem::create()
{
    return createNode<HeroListYuanshenItem>();
}

HeroListYuanshenItem::HeroListYuanshenItem()
    : m_head(nullptr)
    , m_headImage(nullptr)
    , m_name(nullptr)
    , m_count(nullptr)
    , m_star(nullptr)
    , m_juexing(nullptr)
    , m_zhaomu(nullptr)
    , m_tip(nullptr)
    , m_starLabel(nullptr)
    , m_ghost(nullptr)
{
}

HeroListYuanshenItem::~HeroListYuanshenItem() = default;

bool HeroListYuanshenItem::init()
{
    // The base widget must be set up before children are added; on failure the members stay null
    // and the row can't be filled.
    if (!UIWidget::init())
    {
        return false;
    }
    UIWidget* root = MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(root);
    m_head = MissingResource::widget<UIButton>(root, HeroListYuanshenItem::kLayout, "btn_head");
    m_headImage = MissingResource::widget<UIImageView>(root, HeroListYuanshenItem::kLayout, "img_head");
    m_name = MissingResource::widget<UILabel>(root, HeroListYuanshenItem::kLayout, "txt_name");
    m_count = MissingResource::widget<UILabel>(root, HeroListYuanshenItem::kLayout, "txt_num");
    m_star = MissingResource::widget<UIImageView>(root, HeroListYuanshenItem::kLayout, "img_star");
    m_juexing = MissingResource::widget<UIButton>(root, HeroListYuanshenItem::kLayout, "btn_juexing");
    m_zhaomu = MissingResource::widget<UIButton>(root, HeroListYuanshenItem::kLayout, "btn_zhaomu");
    m_tip = MissingResource::widget<UILabel>(root, HeroListYuanshenItem::kLayout, "txt_tip");
    m_starLabel = MissingResource::widget<UILabel>(root, HeroListYuanshenItem::kLayout, "txt_star");
    m_head->setReleaseListener(this, callfuncO_selector(HeroListYuanshenItem::onBtnHeadClick));
    m_juexing->setReleaseListener(this, callfuncO_selector(HeroListYuanshenItem::onBtnJuexingClick));
    m_zhaomu->setReleaseListener(this, callfuncO_selector(HeroListYuanshenItem::onBtnZhaomuClick));
    for (UIButton* button : {m_juexing, m_zhaomu})
    {
        button->setTitleFontName(GameFont::kHeading);
        ViewHelper::addTextBorder(button->getTitleRenderer());
    }
    for (UILabel* label : {m_name, m_count, m_tip, m_starLabel})
    {
        label->setFontName(GameFont::kBody);
    }
    ViewHelper::addTextBorder(m_starLabel);
    return true;
}

// The pointer is kept without taking ownership. A null ghost leaves the row's look as it was, but
// the action buttons then do nothing, because their handlers test m_ghost first.
void HeroListYuanshenItem::setGhost(Ghost* ghost)
{
    m_ghost = ghost;
    if (!ghost)
    {
        return;
    }
    // A temporary hero given just the type id supplies the star grade, head picture and name, so
    // the row can be drawn for a hero the player doesn't hold.
    Hero kind;
    kind.SetID(ghost->getType());
    const int grade = kind.GetStar();
    loadPicture(m_headImage, kind.GetHeadImageName());
    if (const char* frame = GradePictures::itemFrame(grade))
    {
        m_head->loadTextureNormal(Helper::imagePath(frame));
    }
    // The head serves as a frame here: with touch off, its release listener doesn't fire once the
    // row is filled.
    m_head->setTouchEnabled(false);
    m_name->setText((kind.GetHeroName() + Helper::textOf("A101")).c_str());
    ViewHelper::addTextBorder(m_name);
    m_count->setText(CheckedFormat::Text("%s:%d", {std::string(Helper::textOf("A117")), ghost->getCount()}).c_str());
    ViewHelper::addTextBorder(m_count);
    loadPicture(m_star, GradePictures::starStrip(grade));
    // Awakening reads star and stage from the held hero itself, while recruiting has just the
    // grade of the kind to go by.
    if (const Hero* owned = PlayerRecord::GetSingletonPtr()->getHeroByType(ghost->getType()))
    {
        offerAwakening(*owned);
    }
    else
    {
        offerRecruit(grade);
    }
    ViewHelper::addTextBorder(m_tip);
}

// Visibility and touch change together, so a hidden button takes no press.
void HeroListYuanshenItem::showButton(UIButton* button, bool shown)
{
    button->setVisible(shown);
    button->setTouchEnabled(shown);
}

void HeroListYuanshenItem::showMissing(const char* key, int missing)
{
    m_tip->setVisible(true);
    m_tip->setText(CheckedFormat::Text(Helper::textOf(key), {missing}).c_str());
}

// A grade without a cost, or an empty stack, offers nothing: recruiting from no souls at
// all would ask the server for a hero the player cannot pay for.
void HeroListYuanshenItem::offerRecruit(int grade)
{
    showButton(m_juexing, false);
    int need = 0;
    const bool priced = GradePictures::recruitCost(grade, need);
    const int count = m_ghost->getCount();
    // A count equal to the cost is enough. With a cost of 30 and 12 souls held, the tip reports 30
    // - 12 = 18 missing; without a cost there is no number to report and the tip is hidden.
    if (!priced || count < 1 || count < need)
    {
        showButton(m_zhaomu, false);
        if (priced)
        {
            showMissing("A619", need - count);
        }
        else
        {
            m_tip->setVisible(false);
        }
        return;
    }
    m_tip->setVisible(false);
    showButton(m_zhaomu, true);
}

void HeroListYuanshenItem::offerAwakening(const Hero& hero)
{
    showButton(m_zhaomu, false);
    if (hero.GetStage() >= kLastAwakeningStage)
    {
        m_tip->setVisible(false);
        return;
    }
    int need = 0;
    // The cost depends on both star and current stage, so it has to be looked up again after an
    // awakening.
    if (!GradePictures::awakeningCost(hero.GetStar(), hero.GetStage(), need))
    {
        m_tip->setVisible(false);
        showButton(m_juexing, false);
        return;
    }
    // With a cost of 50 and 35 souls held the tip reports 15; at exactly 50 the button appears.
    if (m_ghost->getCount() < need)
    {
        showMissing("A618", need - m_ghost->getCount());
        showButton(m_juexing, false);
        return;
    }
    m_tip->setVisible(false);
    showButton(m_juexing, true);
}

Ghost* HeroListYuanshenItem::getSelectedGhost()
{
    if (m_selected_ghost.empty())
    {
        return nullptr;
    }
    return PlayerRecord::GetSingletonPtr()->GetGhostByUniqueId(m_selected_ghost);
}

void HeroListYuanshenItem::setSelectedGhost(const std::string& uniqueId)
{
    m_selected_ghost = uniqueId;
}

void HeroListYuanshenItem::onBtnHeadClick(CCObject*)
{
    PlayMusicMgr::playClick();
}

// The hero is looked up again at the press, since the record may have changed after the row was
// filled; without one no scene is made.
void HeroListYuanshenItem::onBtnJuexingClick(CCObject*)
{
    PlayMusicMgr::playClick();
    if (!m_ghost)
    {
        return;
    }
    setSelectedGhost(m_ghost->getUniqueId());
    Hero* hero = PlayerRecord::GetSingletonPtr()->getHeroByType(m_ghost->getType());
    if (!hero)
    {
        return;
    }
    SC_Juexing* scene = static_cast<SC_Juexing*>(SceneMgr::newScene<SC_Juexing>());
    if (!scene)
    {
        return;
    }
    // Hero and soul are handed over before the push, so the scene has both by the time it is
    // shown.
    scene->setHero(hero);
    scene->setGhost(m_ghost);
    SceneMgr::getInstance()->PushState(scene);
}

// This just sends the request. The row keeps its count and buttons until setGhost() is called
// again.
void HeroListYuanshenItem::onBtnZhaomuClick(CCObject*)
{
    PlayMusicMgr::playClick();
    if (!m_ghost)
    {
        return;
    }
    setSelectedGhost(m_ghost->getUniqueId());
    Client::getInstance()->request_hero_recruit(m_ghost->getUniqueId().c_str(), m_ghost->getType());
}
