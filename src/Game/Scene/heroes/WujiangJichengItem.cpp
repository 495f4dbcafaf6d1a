/*
 * Builds a hero row from its layout and fills it in a separate step. init must run first, because
 * it finds the widgets that setHero writes to; setHero then stores the hero and shows its data,
 * and can be called again to show another one. A press on the button reads the stored hero, checks
 * the growth cap and pushes the transfer scene.
 */
#include "Game/Scene/heroes/WujiangJichengItem.h"

#include <string>

#include "Common/CTouchHeroHead.h"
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
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/Scene/heroes/SC_ChuanGong.h"
#include "Game/Scene/SceneMgr.h"
#include "label_nodes/CCLabelTTF.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const CCPoint kHeadIconPosition(15.0f, 10.0f);
constexpr float kHeadIconScale = 0.9f;
constexpr int kMessageOk = 0;

// A null picture name leaves the image's present texture in place, so a hero without a matching
// picture keeps what the layout or an earlier hero showed.
void loadPicture(UIImageView* image, const char* picture)
{
    if (picture)
    {
        image->loadTexture(Helper::imagePath(picture));
    }
}

} // namespace

const char* const WujiangJichengItem::kLayout = "hero_list_item_jicheng.json";

LayoutDeclaration WujiangJichengItem::layoutDeclaration()
{
    return {"WujiangJichengItem",
            kLayout,
            {{"btn_head", "UIButton"},
             {"img_head", "UIImageView"},
             {"txt_name", "UILabel"},
             {"txt_level", "UILabel"},
             {"img_star", "UIImageView"},
             {"btn_jicheng", "UIButton"},
             {"txt_star", "UILabel"}}};
}

WujiangJichengItem* WujiangJichengItem::create()
{
    return createNode<WujiangJichengItem>();
}

WujiangJichengItem::WujiangJichengItem()
    : m_head(nullptr)
    , m_headImage(nullptr)
    , m_name(nullptr)
    , m_level(nullptr)
    , m_star(nullptr)
    , m_jicheng(nullptr)
    , m_starLabel(nullptr)
    , m_headIcon(nullptr)
    , m_hero(nullptr)
{
}

WujiangJichengItem::~WujiangJichengItem() = default;

bool WujiangJichengItem::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    UIWidget* root = MissingResource::readLayout(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(root);
    m_head = MissingResource::widget<UIButton>(root, WujiangJichengItem::kLayout, "btn_head");
    // The layout's head button stays hidden and takes no touches; the head icon created further
    // down is placed on the row separately.
    m_head->setTouchEnabled(false);
    m_head->setVisible(false);
    m_head->setReleaseListener(this, callfuncO_selector(WujiangJichengItem::onBtnHeadClick));
    m_headImage = MissingResource::widget<UIImageView>(root, WujiangJichengItem::kLayout, "img_head");
    m_name = MissingResource::widget<UILabel>(root, WujiangJichengItem::kLayout, "txt_name");
    m_level = MissingResource::widget<UILabel>(root, WujiangJichengItem::kLayout, "txt_level");
    m_star = MissingResource::widget<UIImageView>(root, WujiangJichengItem::kLayout, "img_star");
    m_jicheng = MissingResource::widget<UIButton>(root, WujiangJichengItem::kLayout, "btn_jicheng");
    m_starLabel = MissingResource::widget<UILabel>(root, WujiangJichengItem::kLayout, "txt_star");
    // The handler is virtual and is called through a member pointer, so a derived row changes the
    // action by overriding it and needs no second binding.
    m_jicheng->setReleaseListener(this, callfuncO_selector(WujiangJichengItem::onBtnJichengClick));
    m_jicheng->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(m_jicheng->getTitleRenderer());
    for (UILabel* label : {m_name, m_level, m_starLabel})
    {
        label->setFontName(GameFont::kBody);
    }
    ViewHelper::addTextBorder(m_starLabel);
    m_headIcon = CTouchHeroHead::create();
    if (m_headIcon)
    {
        m_headIcon->setPosition(kHeadIconPosition);
        m_headIcon->setScale(kHeadIconScale);
        // Added after the layout root, so the icon draws above it. A failed create leaves the
        // pointer null, which setHero checks again.
        addChild(m_headIcon);
    }
    return true;
}

// Keeps a plain pointer that this class never deletes, so the hero must outlive the row or be
// replaced before the next press. Null clears the stored hero but leaves the old texts and
// pictures showing; the button then only clicks.
void WujiangJichengItem::setHero(Hero* hero)
{
    m_hero = hero;
    if (!hero)
    {
        return;
    }
    loadPicture(m_headImage, hero->GetHeadImageName());
    m_name->setText(hero->GetHeroName().c_str());
    ViewHelper::addTextBorder(m_name);
    // The level is appended to the text for A591, so level 12 gives that text followed by 12.
    m_level->setText((std::string(Helper::textOf("A591")) + std::to_string(hero->GetLevel())).c_str());
    ViewHelper::addTextBorder(m_level);
    loadPicture(m_star, GradePictures::starStrip(hero->GetStar()));
    if (const char* frame = GradePictures::itemFrame(hero->GetStar()))
    {
        m_head->loadTextureNormal(Helper::imagePath(frame));
    }
    m_head->setTouchEnabled(false);
    if (m_headIcon)
    {
        m_headIcon->setHero(hero);
    }
}

void WujiangJichengItem::onBtnHeadClick(CCObject*)
{
    PlayMusicMgr::playClick();
}

void WujiangJichengItem::onBtnJichengClick(CCObject*)
{
    PlayMusicMgr::playClick();
    if (!m_hero)
    {
        return;
    }
    // Checked at the press and not when the row is filled, so a level gained since then counts. At
    // the cap the player gets a message and no scene is created.
    if (SC_ChuanGong::atGrowthCap(*m_hero))
    {
        MessageLayer::show(Helper::textOf("A473"), kMessageOk);
        return;
    }
    SC_ChuanGong* scene = SC_ChuanGong::create();
    if (!scene)
    {
        return;
    }
    scene->setHero(m_hero);
    SceneMgr::getInstance()->PushState(scene);
}
