/*
 * Runs the handbook screen: it builds the layout once, lets three tabs choose which group fills
 * the dragged panel, and opens a detail panel for a touched tile. Entering the scene triggers the
 * build, and a tab touch hands the new group to the scene's handbook_data. A touched tile's tag is
 * turned into an entry id, and the type of that id decides whether a hero or an equipment record
 * is shown. The selected group has to match the one last given to set_sc, because tile tags are
 * looked up within it.
 */
#include "Game/Scene/bag/sc_handbook.h"

#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "label_nodes/CCLabelTTF.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Equipment.h"
#include "Game/Record/Hero.h"
#include "Game/Record/rows/cHeroItem.h"
#include "Game/Record/lists/handbook_data.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "handbook.json";
const char kPanel[] = "hb_drag";
const char kLabelStrip[] = "horizontal_label_img";
// In the order of the groups they show.
const char* const kTabs[sc_handbook::kGroupCount] = {"hero_btn", "equ_btn", "skill_btn"};
const char kChosenTab[] = "Gy125.png";
const char kOtherTab[] = "Gy124.png";
constexpr float kTabTitleSize = 28.0f;
const ccColor3B kWhite = {255, 255, 255};

} // namespace

LayoutDeclaration sc_handbook::layoutDeclaration()
{
    // The tab names come from kTabs, the same list bindTabs looks up, so the declared widgets and
    // the bound ones cannot drift apart.
    LayoutDeclaration declaration{"sc_handbook", kLayout, {{kPanel, "UIDragPanel"}, {kLabelStrip, "UIImageView"}}};
    for (const char* tab : kTabs)
    {
        declaration.widgets.push_back({tab, "UIButton"});
    }
    return declaration;
}

void sc_handbook::Register()
{
    SceneMgr::setSceneMaker(SS_Handbook, &SceneMgr::newScene<sc_handbook>);
}

// m_selected starts at the group buildScreen fills first, so a touch on the hero tab right after
// opening changes nothing.
sc_handbook::sc_handbook()
    : m_layer(nullptr), m_panel(nullptr), m_detail(nullptr), m_selected(hb_select_hero)
{
    handbook_record::instance()->check_self();
    m_data.reset(new handbook_data());
}

// Defined here because the header only forward-declares Hero and handbook_data, and unique_ptr
// needs the full types to delete them.
sc_handbook::~sc_handbook() = default;

bool sc_handbook::init()
{
    return true;
}

sceneState_t sc_handbook::GetSceneState()
{
    return SS_Handbook;
}

void sc_handbook::UpdateScene(float)
{
}

void sc_handbook::MapTouchKey()
{
}

void sc_handbook::onEnter()
{
    // m_layer doubles as the mark that the screen has been built; the shared layer below is asked
    // for on each entry.
    if (!m_layer)
    {
        buildScreen();
    }
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->AddLayer(this, SL_MainLabel, CCPoint(0, 0), kTabBarZOrder);
    }
    SceneBase::onEnter();
}

// Once: a scene pushed over the handbook and popped again finds it as it was.
void sc_handbook::buildScreen()
{
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    addChild(m_layer);
    m_panel = widgetOf<UIDragPanel>(m_layer, kPanel);
    m_panel->setDirection(DRAGPANEL_DIR_VERTICAL);
    m_panel->setSize(CCSize(m_panel->getSize().width, m_panel->getSize().height + ViewHelper::extraHeight()));
    m_data->prepare(hb_select_hero);
    // The panel is looked up and sized before this call, because set_sc receives the scene, and
    // get_hb_drag would return null until m_panel is set.
    m_data->set_sc(this, hb_select_hero);
    m_detail = new ItemDetailLayer();
    m_detail->UseBtnEvent();
    addChild(m_detail, kDetailZOrder);
    bindTabs();
    ViewHelper::attachTo(m_layer->GetUIWidget(kLabelStrip), ViewHelper::kAttachTop);
    ViewHelper::attachTo(m_detail, ViewHelper::kAttachCentre);
}

void sc_handbook::bindTabs()
{
    for (int group = 0; group < kGroupCount; ++group)
    {
        UIButton* tab = widgetOf<UIButton>(m_layer, kTabs[group]);
        tab->setTag(group);
        tab->setTitleFontName(GameFont::kHeading);
        tab->setTitleFontSize(kTabTitleSize);
        tab->setTitleColor(kWhite);
        ViewHelper::addTextBorder(tab->getTitleRenderer());
        tab->setReleaseListener(this, callfuncO_selector(sc_handbook::on_touch_tag));
        // Pushed in group order, so an index into m_tabs is also a group number; on_touch_tag
        // relies on this.
        m_tabs.push_back(tab);
    }
    m_tabs[hb_select_hero]->loadTextureNormal(Helper::imagePath(kChosenTab));
}

void sc_handbook::onEnterTransitionDidFinish()
{
    SceneBase::onEnterTransitionDidFinish();
    m_detail->SetVisible(false);
}

void sc_handbook::on_touch_tag(CCObject* button)
{
    PlayMusicMgr::playClick();
    // The group is the tab's place among the three, never a number read off the widget.
    int group = 0;
    while (group < kGroupCount && m_tabs[group] != button)
    {
        ++group;
    }
    // An unknown sender leaves group at 3, which is kGroupCount. That case and the tab already
    // chosen both leave before a picture changes.
    if (group == kGroupCount || group == m_selected)
    {
        return;
    }
    // Repainting all three tabs spares tracking which one was chosen before.
    for (int other = 0; other < kGroupCount; ++other)
    {
        m_tabs[other]->loadTextureNormal(Helper::imagePath(other == group ? kChosenTab : kOtherTab));
    }
    // The cast holds because group is 0 to 2 here and kTabs follows the order of the enum's
    // groups.
    m_selected = static_cast<hb_select_t>(group);
    m_data->set_sc(this, m_selected);
}

void sc_handbook::on_touch_item(CCObject* picture)
{
    PlayMusicMgr::playClick();
    UIWidget* tile = dynamic_cast<UIWidget*>(picture);
    if (!tile)
    {
        return;
    }
    // The tag is an index within the selected group, not an id, and it must name an existing entry
    // since the result is used at once.
    const int id = m_data->find_item_by_index(tile->getTag(), m_selected)->get_id();
    // The four equipment types share one holder and skills have their own, so showing a skill
    // leaves the last equipment record alone. An id of another type returns with the panel
    // unchanged.
    switch (handbook_item::get_hb_type_by_id(id))
    {
    case handbook_item::hb_type_hero: showHero(id); break;
    case handbook_item::hb_type_skill: showItem(m_skill, id); break;
    case handbook_item::hb_type_weapon:
    case handbook_item::hb_type_armor:
    case handbook_item::hb_type_horse:
    case handbook_item::hb_type_ornament: showItem(m_equipment, id); break;
    default: return;
    }
    m_detail->setTouchMode(kCCTouchesOneByOne);
    m_detail->setTouchEnabled(true);
    m_detail->SetVisible(true);
}

// Each replaces the one shown before only once the panel shows the new one.
void sc_handbook::showHero(int id)
{
    Hero* hero = new Hero();
    hero->SetID(id);
    // A hero without a table row is still shown, with its id but no skill or country set here.
    if (const cHeroItem* row = CDataManager::Instance()->GetHero(id))
    {
        hero->SetSkill(0, row->skillId);
        hero->SetCountry(row->country);
    }
    m_detail->SetHero(hero, -1);
    m_hero.reset(hero);
}

void sc_handbook::showItem(KeptEquipment& kept, int id)
{
    if (Equipment* item = kept.replace(id))
    {
        m_detail->SetCurrentEquipment(item, -1, -1);
    }
}
