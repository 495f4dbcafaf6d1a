/*
 * Shows a handbook of heroes, equipment and skills as a grid of tiles, one kind at a time, with a
 * panel for the chosen entry. setEntries fills the three lists, and m_mode picks the one that
 * ShowFrame draws and OnTouchSelect reads. A tile carries its index in that list as its tag, so a
 * tap leads back to the entry and from there to showHero or showItem. The screen and its one panel
 * are built on the first onEnter and kept for later ones.
 */
#include "Game/Scene/bag/SC_TuJian.h"

#include <algorithm>

#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Equipment.h"
#include "Game/Record/Hero.h"
#include "Game/Record/lists/handbook_data.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "TuJian.json";
const char kGrid[] = "TuJian_Drag";
const char kHeroButton[] = "btn_Gen";
const char kEquipmentButton[] = "btn_Equ";
const char kSkillButton[] = "btn_Skill";
const char* const _btn_str[] = {kSkillButton, kEquipmentButton, kHeroButton};
const char* const _full_frame[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
const char* const _blank_frame[] = {"S_wk1.png", "S_wk2.png", "S_wk3.png", "S_wk4.png", "S_wk5.png"};
constexpr int kGrades = 5;
const char kPlainButton[] = "Gy124.png";
const char kChosenButton[] = "Gy125.png";
constexpr float kPictureScale = 0.83f;
const CCPoint kNameAt(0.0f, -75.0f);
constexpr int kNameSize = 20;
constexpr int kBoardZOrder = 0;
constexpr int kTabBarZOrder = 0;
constexpr int kIdsPerKind = 1000;
constexpr int kSkillKind = 1;
constexpr int kFirstEquipmentKind = 2;

// Grades 1 to 5 map to indexes 0 to 4: grade 3 gives S_wk3.png for a skill and S_wk9.png for the
// rest. Another grade gives an empty string, not null, so addTile can test its first character.
const char* frameOf(const S_TuJian_Info& entry, bool skill)
{
    if (entry.grade < 1 || entry.grade > kGrades)
    {
        return "";
    }
    return (skill ? _blank_frame : _full_frame)[entry.grade - 1];
}

// The entry's type and the kind its id names must agree: an entry that says weapon for an
// armour id shows nothing.
bool idFitsType(const S_TuJian_Info& entry, bool skill)
{
    // The kind is the id's thousands: 1000 to 1999 are skills, and the equipment types follow from
    // 2 upwards in the order of their constants. A weapon has to have kind 2, so id 2015 fits it
    // and 3015 does not.
    const int kind = entry.id / kIdsPerKind;
    if (skill)
    {
        return kind == kSkillKind;
    }
    return entry.type >= S_TuJian_Info::kWeapon && entry.type <= S_TuJian_Info::kOrnament &&
           kind == entry.type + kFirstEquipmentKind - S_TuJian_Info::kWeapon;
}

} // namespace

LayoutDeclaration SC_TuJian::layoutDeclaration()
{
    LayoutDeclaration declaration{"SC_TuJian", kLayout, {{kGrid, "UIDragPanel"}}};
    for (const char* button : _btn_str)
    {
        declaration.widgets.push_back({button, "UIButton"});
    }
    return declaration;
}

void SC_TuJian::Register()
{
    SceneMgr::setSceneMaker(SS_TuJian, &SceneMgr::newScene<SC_TuJian>);
}

SC_TuJian::SC_TuJian() : m_mode(kHeroMode), m_layer(nullptr), m_grid(nullptr), m_selected(-1), m_detail(nullptr)
{
}

SC_TuJian::~SC_TuJian()
{
}

bool SC_TuJian::init()
{
    return true;
}

sceneState_t SC_TuJian::GetSceneState()
{
    return SS_TuJian;
}

void SC_TuJian::UpdateScene(float)
{
}

void SC_TuJian::onEnter()
{
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->AddLayer(this, SL_SelfInfoBoard, CCPoint(0, 0), kBoardZOrder);
    }
    // The layer doubles as the sign that the screen has been built, so entering again makes no
    // second grid or panel.
    if (!m_layer)
    {
        m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
        addChild(m_layer);
        m_layer->setTouchPriority(0);
        m_grid = widgetOf<UIDragPanel>(m_layer, kGrid);
        m_grid->setDirection(DRAGPANEL_DIR_VERTICAL);
        // One panel for the whole visit: its close button only hides it.
        m_detail = new ItemDetailLayer();
        m_detail->UseBtnEvent();
        addChild(m_detail, kDetailZOrder);
        // Null stands for the hero button, which matches the hero mode the constructor starts in.
        ButtonMode(nullptr);
        ShowFrame();
    }
    if (ShareLayerManager::m_ptr)
    {
        ShareLayerManager::m_ptr->AddLayer(this, SL_MainLabel, CCPoint(0, 0), kTabBarZOrder);
    }
    SceneBase::onEnter();
}

void SC_TuJian::onEnterTransitionDidFinish()
{
    SceneBase::onEnterTransitionDidFinish();
    // The panel is made in onEnter, which runs before the transition ends, so the pointer is set
    // by now.
    m_detail->SetVisible(false);
}

// Needs m_layer, which exists only from the first onEnter on.
void SC_TuJian::MapTouchKey()
{
    m_layer->MapRelease(ResManager::GetSingletonPtr()->GetUIPath(kHeroButton),
                        callfuncO_selector(SC_TuJian::OnTouchGen), this);
    m_layer->MapRelease(ResManager::GetSingletonPtr()->GetUIPath(kEquipmentButton),
                        callfuncO_selector(SC_TuJian::OnTouchEqu), this);
    m_layer->MapRelease(ResManager::GetSingletonPtr()->GetUIPath(kSkillButton),
                        callfuncO_selector(SC_TuJian::OnTouchSkill), this);
}

void SC_TuJian::OnTouchGen(CCObject* sender)
{
    switchMode(sender, kHeroMode);
}

void SC_TuJian::OnTouchEqu(CCObject* sender)
{
    switchMode(sender, kEquipmentMode);
}

void SC_TuJian::OnTouchSkill(CCObject* sender)
{
    switchMode(sender, kSkillMode);
}

void SC_TuJian::switchMode(CCObject* sender, int mode)
{
    PlayMusicMgr::playClick();
    // A tap on the button of the current mode stops here, so the grid keeps its scroll position
    // and its selection.
    if (m_mode == mode)
    {
        return;
    }
    ButtonMode(sender);
    // Set before ShowFrame, which finds its list through m_mode.
    m_mode = mode;
    ShowFrame();
}

void SC_TuJian::ButtonMode(CCObject* sender)
{
    PlayMusicMgr::playClick();
    // All three buttons go back to the plain picture first, so the button chosen before needs no
    // record of its own.
    for (const char* name : _btn_str)
    {
        UIButton* button = widgetOf<UIButton>(m_layer, name);
        button->loadTextureNormal(Helper::imagePath(kPlainButton));
        button->loadTexturePressed(Helper::imagePath(kPlainButton));
    }
    UIButton* chosen = sender ? dynamic_cast<UIButton*>(sender) : nullptr;
    // A null sender, or one that is not a button, falls back to the hero button.
    chosen = chosen ? chosen : widgetOf<UIButton>(m_layer, kHeroButton);
    chosen->loadTextureNormal(Helper::imagePath(kChosenButton));
    chosen->loadTexturePressed(Helper::imagePath(kChosenButton));
}

// Gives a pointer to the scene's own list, so ShowFrame's tiles can write into its entries; an
// unknown mode gives null, which the callers test for.
std::vector<S_TuJian_Info>* SC_TuJian::listOf(int mode)
{
    switch (mode)
    {
    case kHeroMode: return &m_heroes;
    case kEquipmentMode: return &m_equipment;
    case kSkillMode: return &m_skills;
    default: return nullptr;
    }
}

// Replaces one kind's entries and ignores an unknown mode. The grid is not redrawn here: the new
// entries show at the next ShowFrame.
void SC_TuJian::setEntries(int mode, const std::vector<S_TuJian_Info>& entries)
{
    if (std::vector<S_TuJian_Info>* list = listOf(mode))
    {
        *list = entries;
    }
}

void SC_TuJian::ShowFrame()
{
    // The index belonged to the tiles about to be removed.
    m_selected = -1;
    m_grid->removeAllChildren();
    std::vector<S_TuJian_Info>* list = listOf(m_mode);
    if (!list)
    {
        return;
    }
    const int count = static_cast<int>(list->size());
    const float height = handbook_data::gridHeight(count, m_grid->getSize().height);
    // The tiles are placed down from the container's top, so the height is settled first and
    // handed to each of them.
    m_grid->setInnerContainerSize(CCSize(m_grid->getSize().width, height));
    for (int i = 0; i < count; ++i)
    {
        addTile((*list)[i], i, height);
    }
}

// Takes the entry by reference because the picture's name is looked up here and stored in it.
void SC_TuJian::addTile(S_TuJian_Info& entry, int index, float height)
{
    const bool skill = m_mode == kSkillMode;
    UIImageView* frame = UIImageView::create();
    frame->setTouchEnabled(true);
    if (*frameOf(entry, skill))
    {
        frame->loadTexture(Helper::imagePath(frameOf(entry, skill)));
    }
    const float x = kFirstX + kColumnWidth * static_cast<float>(index % kColumns);
    frame->setPosition(CCPoint(x, height - kTopGap - kRowHeight * static_cast<float>(index / kColumns)));
    frame->setTag(index);
    frame->setReleaseListener(this, callfuncO_selector(SC_TuJian::OnTouchSelect));

    entry.imageName = CDataManager::Instance()->GetImageSById(entry.id);
    UIImageView* picture = UIImageView::create();
    picture->setScale(kPictureScale);
    picture->loadTexture(Helper::imagePath(entry.imageName.c_str()));
    frame->addChild(picture);

    UILabel* name = UILabel::create();
    name->setPosition(kNameAt);
    name->setFontName(GameFont::kBody);
    name->setFontSize(kNameSize);
    name->setText(entry.GetName().c_str());
    frame->addChild(name);

    // A skill's frame is drawn over its picture, the other frames under theirs.
    if (skill)
    {
        frame->setZOrder(1);
        picture->setZOrder(-1);
    }
    m_grid->addChild(frame);
}

void SC_TuJian::OnTouchSelect(CCObject* tile)
{
    PlayMusicMgr::playClick();
    UIWidget* touched = dynamic_cast<UIWidget*>(tile);
    const std::vector<S_TuJian_Info>* list = listOf(m_mode);
    // The list may have been replaced through setEntries since the tiles were drawn, so the tag is
    // checked against its present size before it is used as an index.
    if (!touched || !list || touched->getTag() < 0 || touched->getTag() >= static_cast<int>(list->size()))
    {
        return;
    }
    m_selected = touched->getTag();
    const S_TuJian_Info& entry = (*list)[m_selected];
    if (m_mode == kHeroMode)
    {
        showPanel();
        showHero(entry);
        return;
    }
    // Here the panel is opened inside showItem, once there is an item to show; a hero has no such
    // test.
    showItem(entry);
}

void SC_TuJian::showHero(const S_TuJian_Info& entry)
{
    Hero* hero = new Hero();
    hero->SetID(entry.id);
    hero->SetCountry(entry.country);
    // The panel gets the new hero before m_hero lets go of the old one, so it is not left with a
    // hero that has just been freed.
    m_detail->SetHero(hero, -1);
    m_hero.reset(hero);
}

void SC_TuJian::showItem(const S_TuJian_Info& entry)
{
    // An id that does not fit its type does not reach replace, so m_item keeps what it had and the
    // panel stays as it was.
    Equipment* item = idFitsType(entry, m_mode == kSkillMode) ? m_item.replace(entry.id) : nullptr;
    if (!item)
    {
        return;
    }
    // The entry's grade is used as the item's level, and it is set before the panel takes the
    // item.
    item->setLevel(entry.grade);
    m_detail->SetCurrentEquipment(item, -1, -1);
    showPanel();
}

// Turns touch and visibility on at each selection, since the panel is only hidden, and not
// removed, between two of them.
void SC_TuJian::showPanel()
{
    m_detail->setTouchMode(kCCTouchesOneByOne);
    m_detail->setTouchEnabled(true);
    m_detail->SetVisible(true);
}
