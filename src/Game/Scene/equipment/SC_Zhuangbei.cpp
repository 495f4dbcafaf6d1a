/*
 * Runs the equipment list scene: a tabbed list of held weapons, armour, mounts and ornaments, a
 * detail panel, and a sell mode. A tab or mode change goes through refresh, which fills m_items
 * from the player record and lets m_lazyRows ask buildRow for rows as needed. The row index ties
 * everything together: it is the button tag, the key in m_shown and the value kept in m_selected
 * and m_ticked, so it holds only until the next refresh. A sale therefore travels as unique ids,
 * and its reply removes the items, credits the silver and rebuilds the list.
 */
#include "Game/Scene/equipment/SC_Zhuangbei.h"

#include <algorithm>
#include <climits>
#include <string>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/MissingResource.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/ItemDetailLayer.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Equipment.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Weapon.h"
#include "Game/SLayer/AlertTrueOrCancel.h"
#include "Game/SLayer/shared/CPlayerInfoLayer.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/equipment/S_Equ_Data.h"
#include "Game/Scene/SceneMgr.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "XiaoXi.json";
const char kList[] = "XiaoXi_Drag";
const char kFrame[] = "XiaoXi_Frame";
const char kHint[] = "text_Des";
// Tabs of the shared layout that this scene has no use for. They are declared with the layout
// because AddButton looks each one up by name to hide it.
const char* const kUnusedTabs[] = {"btn_LingJiang", "btn_LiuYan", "btn_XiTong"};
const char kBackground[] = "BG2.png";
const char kBand[] = "Gy120.png";
const char kTab[] = "Gy124.png";
const char kChosenTab[] = "Gy125.png";
const CCPoint kBandAt(0.0f, 804.0f);
const CCSize kListSize(620.0f, 600.0f);
const CCSize kTabSize(116.0f, 50.0f);
const CCSize kChosenTabSize(128.0f, 55.0f);
const CCSize kQuestionArea(480.0f, 160.0f);
constexpr float kHintDrop = 20.0f;
constexpr float kHintSize = 25.0f;
constexpr float kRowX = 310.0f;
// Distance from the top of the inner container to the first row. refresh and buildRow both
// subtract it, so a row is put where m_lazyRows expects it.
constexpr float kFirstRowDrop = 65.0f;
constexpr float kListWidthLimit = 620.0f;
constexpr float kLeftTitleSize = 25.0f;
constexpr float kQuestionSize = 28.0f;
constexpr int kPanelZOrder = 9;
constexpr int kPanelTouchPriority = 200;
// One above kPanelZOrder, so the sale question is drawn over an item panel.
constexpr int kAlertZOrder = 10;
constexpr int kSharedZOrder = 0;
constexpr int kPanelTeamIndex = 1;
constexpr int kPanelSlot = 1;
constexpr int kValuableStar = 4;
constexpr int kValuableLevel = 2;
constexpr int kMessageType = 0;
// A new player sent here by a won item's go-to button is led on by the tab bar's line-up
// button, where the guide puts that item on a hero.
constexpr int kGuideLineUpTab = 15;
constexpr int kGuideEnter = 25;
constexpr int kGuidePanel = 26;
constexpr int kGuideEnhanced = 28;
constexpr int kGuideBack = 29;
// The order in which the frame gets its buttons.
const int kFrameOrder[] = {S_Item_Button::kAll,    S_Item_Button::kBack,     S_Item_Button::kArmour,
                           S_Item_Button::kMount,  S_Item_Button::kOrnament, S_Item_Button::kSell,
                           S_Item_Button::kWeapon, S_Item_Button::kBackTitle};

PlayerRecord* record()
{
    return PlayerRecord::GetSingletonPtr();
}

ShareLayerManager* sharedLayers()
{
    return ShareLayerManager::m_ptr;
}

// The held items of a kind tab (1001 weapons to 1004 ornaments), in record order.
std::vector<Equipment*> heldOf(int kind)
{
    // The record is used without a null test, so it has to exist before the list is filled. A kind
    // outside the four gives an empty list.
    PlayerRecord* player = record();
    std::vector<Equipment*> items;
    switch (kind)
    {
    case SC_Zhuangbei::kWeapons:
        for (int i = 0; i < player->GetWeaponNum(); ++i) items.push_back(player->GetWeaponByIndex(i));
        break;
    case SC_Zhuangbei::kArmour:
        for (int i = 0; i < player->GetDefenceNum(); ++i) items.push_back(player->GetDefenceByIndex(i));
        break;
    case SC_Zhuangbei::kMounts:
        for (int i = 0; i < player->GetHorseNum(); ++i) items.push_back(player->GetHorseByIndex(i));
        break;
    case SC_Zhuangbei::kOrnaments:
        for (int i = 0; i < player->GetOrnamentNum(); ++i) items.push_back(player->GetOrnamentByIndex(i));
        break;
    default: break;
    }
    return items;
}

std::vector<int> kindsOf(int filter)
{
    if (filter == SC_Zhuangbei::kAllKinds)
    {
        // This order is also the order of the items on the all tab: weapons first, ornaments last.
        return {SC_Zhuangbei::kWeapons, SC_Zhuangbei::kArmour, SC_Zhuangbei::kMounts, SC_Zhuangbei::kOrnaments};
    }
    return {filter};
}

// The held item of the unique id, of whichever kind; null when none is held.
Equipment* heldById(const std::string& id)
{
    // The id does not tell its kind, so the four collections are tried in turn and the first match
    // wins.
    PlayerRecord* player = record();
    if (Equipment* weapon = player->GetWeaponByUniqueId(id)) return weapon;
    if (Equipment* armour = player->GetDefenceByUniqueId(id)) return armour;
    if (Equipment* mount = player->GetHorseByUniqueId(id)) return mount;
    return player->GetOrnamentByUniqueId(id);
}

// Unlinks and deletes a sold item through its own kind.
void removeHeld(Equipment* item)
{
    PlayerRecord* player = record();
    // GetType counts the kinds from 1 to 4, unlike the 1001 to 1004 of the tabs. The static_cast
    // relies on that number matching the object's real class. For another number nothing is
    // removed.
    switch (item->GetType())
    {
    case 1: player->RemoveWeapon(static_cast<Weapon*>(item)); break;
    case 2: player->RemoveDefence(static_cast<Defence*>(item)); break;
    case 3: player->RemoveHorse(static_cast<Horse*>(item)); break;
    case 4: player->RemoveOrnament(static_cast<Ornament*>(item)); break;
    default: break;
    }
}

// Silver comes from the server's records and the tables: a sum past the int range stops there.
int cappedSum(int value, int added)
{
    // The sum is made in long long because int overflow is undefined. With 2147483000 held and
    // 1000 added, it is 2147484000, and 2147483647 comes back.
    const long long sum = static_cast<long long>(value) + added;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, sum)));
}

bool valuable(const Equipment& item)
{
    // Either condition is enough: a 4-star item at level 1 and a 1-star item at level 2 both
    // count, while a 3-star item at level 1 does not.
    return item.GetStar() >= kValuableStar || item.getLevel() >= kValuableLevel;
}

} // namespace

void SC_Zhuangbei::Register()
{
    SceneMgr::setSceneMaker(SS_Zhuangbei, &SceneMgr::newScene<SC_Zhuangbei>);
}

LayoutDeclaration SC_Zhuangbei::layoutDeclaration()
{
    // Names the widgets that the scene looks up in the layout, with the class expected of each. A
    // widget newly fetched by name belongs here too.
    LayoutDeclaration declaration{
        "SC_Zhuangbei", kLayout, {{kList, "UIDragPanel"}, {kFrame, "Layout"}, {kHint, "UILabel"}}};
    for (const char* tab : kUnusedTabs)
    {
        declaration.widgets.push_back({tab, "UIButton"});
    }
    return declaration;
}

int SC_Zhuangbei::innerHeightFor(int rows)
{
    const int height = rows * kRowHeight;
    // Rows that together come to 620 or less, including no rows at all, get kLeastInnerHeight.
    // Above that the container is exactly as high as its rows.
    return static_cast<float>(height) > kListWidthLimit ? height : kLeastInnerHeight;
}

// m_filter starts as kAllKinds although the scene opens on weapons: the difference is what makes
// the first onEnter call refresh. m_layer at null marks that first entry.
SC_Zhuangbei::SC_Zhuangbei()
    : m_layer(nullptr)
    , m_panel(nullptr)
    , m_list(nullptr)
    , m_filter(kAllKinds)
    , m_selected(-1)
    , m_sellMode(false)
    , m_alertLayer(nullptr)
{
}

bool SC_Zhuangbei::init()
{
    return true;
}

sceneState_t SC_Zhuangbei::GetSceneState()
{
    return SS_Zhuangbei;
}

void SC_Zhuangbei::UpdateScene(float)
{
    // The lazy rows are brought up to date first, so that forgetRowsLetGo compares m_shown with
    // the rows that remain after this frame's changes.
    m_lazyRows.refresh();
    forgetRowsLetGo();
}

void SC_Zhuangbei::MapTouchKey()
{
    // Needs the panel, so it can run only after buildPanel. Both btn_close and btn_left close the
    // panel through this scene, while btn_right passes no target and names a method of
    // ItemDetailLayer itself.
    m_panel->MapRelease("btn_close", callfuncO_selector(SC_Zhuangbei::OnTouchExit), this);
    m_panel->MapRelease("btn_left", callfuncO_selector(SC_Zhuangbei::OnTouchExit), this);
    m_panel->MapRelease("btn_right", callfuncO_selector(ItemDetailLayer::TouchReleaseRight));
}

void SC_Zhuangbei::onEnter()
{
    // A return from a scene pushed over the list enters again: what the first entry built stays.
    const bool firstEntry = m_layer == nullptr;
    if (firstEntry)
    {
        buildBackdrop();
        buildList();
    }
    // A return on another tab goes back to weapons, matching the ButtonMode(nullptr) call below,
    // which highlights the weapon tab. A return on the weapon tab skips this rebuild and keeps the
    // rows.
    if (m_filter != kWeapons)
    {
        m_filter = kWeapons;
        refresh();
    }
    if (sharedLayers())
    {
        sharedLayers()->AddLayer(this, SL_PlayerInfo, CCPointZero, kSharedZOrder);
    }
    if (firstEntry)
    {
        // Added without a z order, the list layer gets 0, the same as kSharedZOrder. Among nodes
        // of equal z order the engine draws in order of arrival, so the place of this call between
        // the two AddLayer calls matters.
        addChild(m_layer);
        buildPanel();
    }
    SellMode(false);
    ButtonMode(nullptr);
    if (sharedLayers())
    {
        sharedLayers()->AddLayer(this, SL_MainLabel, CCPointZero, kSharedZOrder);
    }
    SceneBase::onEnter();
    // The panel observes the upgrade reply from its construction, so its handler runs first.
    MessageCenter* bus = MessageCenter::getInstance();
    bus->addObserver(this, ReplyEvent::kEquipsUpdate, message_selector(SC_Zhuangbei::onRecvEquipUpdate));
    bus->addObserver(this, ReplyEvent::kEquipsSold, message_selector(SC_Zhuangbei::onRecvEquipSell));
    if (sharedLayers() && sharedLayers()->GetLayer(SL_PlayerInfo))
    {
        ViewHelper::attachTo(sharedLayers()->GetLayer(SL_PlayerInfo), ViewHelper::kAttachTop);
    }
    GuideLayer::getInstance()->startGuide(kGuideLineUpTab);
    GuideLayer::getInstance()->startGuide(kGuideEnter);
}

void SC_Zhuangbei::buildBackdrop()
{
    if (CCSprite* background = CCSprite::create(Helper::imagePath(kBackground)))
    {
        background->setAnchorPoint(CCPointZero);
        addChild(background);
    }
    if (CCSprite* band = CCSprite::create(Helper::imagePath(kBand)))
    {
        band->setAnchorPoint(CCPoint(0.0f, 0.5f));
        band->setPosition(kBandAt);
        ViewHelper::attachTo(band, ViewHelper::kAttachTop);
        addChild(band);
    }
}

void SC_Zhuangbei::buildList()
{
    // The layer is filled here but joins the scene later, in onEnter. AddButton and the widget
    // lookups need m_layer, and refresh needs the list attached to m_lazyRows, so both come before
    // the first refresh.
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    ViewHelper::attachTo(m_layer, ViewHelper::kAttachTop);
    m_list = widgetOf<UIDragPanel>(m_layer, kList);
    m_list->setSize(kListSize);
    m_list->setDirection(DRAGPANEL_DIR_VERTICAL);
    ViewHelper::resetSize(m_list);
    // The callback captures this and reads m_items and m_sellMode when a row is built, not when
    // the list is laid out.
    m_lazyRows.attach(m_list, [this](size_t index) { return buildRow(index); });
    m_note.attach(m_list);
    AddButton();
    UIWidget* hint = m_layer->GetUIWidget(kHint);
    hint->setPosition(hint->getPosition() - CCPoint(0.0f, kHintDrop));
}

void SC_Zhuangbei::buildPanel()
{
    m_panel = new ItemDetailLayer();
    addChild(m_panel, kPanelZOrder);
    ViewHelper::attachTo(m_panel, ViewHelper::kAttachCentre);
    m_panel->setTouchPriority(kPanelTouchPriority);
    // The panel is built once and starts hidden; openPanel and OnTouchExit then only switch its
    // visibility.
    m_panel->SetVisible(false);
}

// Shows as well as hides, depending on shown. Touch follows visibility, so a hidden button takes
// no taps. The result is false only for a null name.
bool SC_Zhuangbei::HideButton(LayerBase* layer, const char* name, bool shown)
{
    if (!name)
    {
        return false;
    }
    UIWidget* widget = layer->GetUIWidget(name);
    widget->setVisible(shown);
    widget->setTouchEnabled(shown);
    return true;
}

void SC_Zhuangbei::AddButton()
{
    for (const char* tab : kUnusedTabs)
    {
        HideButton(m_layer, tab, false);
    }
    UIButton** buttons = m_buttons.buttons;
    buttons[S_Item_Button::kBackTitle]->setReleaseListener(this, callfuncO_selector(SC_Zhuangbei::OnTouchBack));
    buttons[S_Item_Button::kAll]->setReleaseListener(this, callfuncO_selector(SC_Zhuangbei::OnTouchAll));
    buttons[S_Item_Button::kWeapon]->setReleaseListener(this, callfuncO_selector(SC_Zhuangbei::OnTouchWeapon));
    buttons[S_Item_Button::kArmour]->setReleaseListener(this, callfuncO_selector(SC_Zhuangbei::OnTouchDefence));
    buttons[S_Item_Button::kMount]->setReleaseListener(this, callfuncO_selector(SC_Zhuangbei::OnTouchHorse));
    buttons[S_Item_Button::kOrnament]->setReleaseListener(this, callfuncO_selector(SC_Zhuangbei::OnTouchOrnament));
    buttons[S_Item_Button::kSell]->setReleaseListener(this, callfuncO_selector(SC_Zhuangbei::OnTouchSell));
    buttons[S_Item_Button::kBack]->setReleaseListener(this, callfuncO_selector(SC_Zhuangbei::OnTouchBack));
    UIWidget* frame = m_layer->GetUIWidget(kFrame);
    // The buttons come from m_buttons and not from the layout, so each is put into the frame by
    // hand.
    for (int index : kFrameOrder)
    {
        ViewHelper::addTextBorder(buttons[index]->getTitleRenderer());
        frame->addChild(buttons[index]);
    }
    // Comes after the loop because addChild makes the frame retain each button. ButtonMode goes on
    // using the same pointers, so the buttons have to stay children of the frame.
    m_buttons.release();
}

void SC_Zhuangbei::ButtonMode(CCObject* sender)
{
    // A null sender means the weapon tab. A sender that is no UIButton leaves chosen null, and
    // then no tab is highlighted.
    UIButton* chosen = sender ? dynamic_cast<UIButton*>(sender) : m_buttons.buttons[S_Item_Button::kWeapon];
    // Resets every button from kAll to kOrnament before the chosen one is enlarged, so the
    // previous choice need not be remembered. The tab enumerators have to stay together in that
    // range.
    for (int i = S_Item_Button::kAll; i <= S_Item_Button::kOrnament; ++i)
    {
        UIButton* tab = m_buttons.buttons[i];
        tab->loadTextures(Helper::imagePath(kTab), Helper::imagePath(kTab), "");
        tab->setScale9Enabled(true);
        tab->setSize(kTabSize);
    }
    if (chosen)
    {
        chosen->loadTextures(Helper::imagePath(kChosenTab), Helper::imagePath(kChosenTab), "");
        chosen->setScale9Enabled(true);
        chosen->setSize(kChosenTabSize);
    }
}

void SC_Zhuangbei::selectTab(CCObject* sender, int filter)
{
    PlayMusicMgr::playClick();
    ButtonMode(sender);
    // A tap on the tab already shown only repeats the click and the highlight; the list keeps its
    // rows and its scroll position.
    if (m_filter != filter)
    {
        m_filter = filter;
        refresh();
    }
}

void SC_Zhuangbei::OnTouchAll(CCObject* sender)
{
    selectTab(sender, kAllKinds);
}

void SC_Zhuangbei::OnTouchWeapon(CCObject* sender)
{
    selectTab(sender, kWeapons);
}

void SC_Zhuangbei::OnTouchDefence(CCObject* sender)
{
    selectTab(sender, kArmour);
}

void SC_Zhuangbei::OnTouchHorse(CCObject* sender)
{
    selectTab(sender, kMounts);
}

void SC_Zhuangbei::OnTouchOrnament(CCObject* sender)
{
    selectTab(sender, kOrnaments);
}

void SC_Zhuangbei::refresh()
{
    // The built rows go before the items they were made from. From here on the old indexes mean
    // nothing, as m_items is filled again.
    m_lazyRows.clear();
    m_shown.clear();
    m_items.clear();
    const size_t most = LazyRows::mostRows(static_cast<float>(kRowHeight));
    size_t held = 0;
    for (int kind : kindsOf(m_filter))
    {
        held += heldOf(kind).size();
        listItemsOf(kind);
    }
    const size_t listed = m_items.size();
    // The min lets resize only shorten the list; growing it would append null items. If 130 were
    // listed and most were 100, the last 30 would drop out and m_note would be told 100 of 130.
    m_items.resize(std::min(listed, most));
    m_note.say(m_items.size(), listed);
    // The ornament tab keeps the height counted before sell mode left the worn items out.
    const size_t counted = m_filter == kOrnaments ? std::min(held, most) : m_items.size();
    const float height = static_cast<float>(innerHeightFor(static_cast<int>(counted)));
    m_list->setInnerContainerSize(CCSize(m_list->getSize().width, height));
    // Gives the first row's place and the spacing. buildRow computes the same places from the
    // container's height, so the container is resized before this call.
    m_lazyRows.setEvenRows(m_items.size(), height - kFirstRowDrop, static_cast<float>(kRowHeight));
    SellMode(m_sellMode);
}

void SC_Zhuangbei::listItemsOf(int kind)
{
    for (Equipment* item : heldOf(kind))
    {
        // A worn item has a position above 0 and is left out in sell mode, so it cannot be picked
        // for sale. Null entries of the record are skipped before they are read.
        if (item && !(m_sellMode && item->getPosition() > 0) && S_Equ_Data::listable(*item))
        {
            m_items.push_back(item);
        }
    }
}

UIWidget* SC_Zhuangbei::buildRow(size_t index)
{
    std::unique_ptr<S_Equ_Data> row(new S_Equ_Data(m_items[index], m_sellMode));
    row->fill();
    const float height = m_list->getInnerContainerSize().height;
    const int tag = static_cast<int>(index);
    // Row 0 lies kFirstRowDrop below the top and each further row kRowHeight lower, since y grows
    // upwards. This has to agree with the values refresh gives to setEvenRows.
    row->root()->setPosition(CCPoint(kRowX, height - kFirstRowDrop - static_cast<float>(kRowHeight * tag)));
    // OnTouchSelect reads this tag back as the index into m_items.
    row->action()->setTag(tag);
    row->action()->setName(("zb_row_" + std::to_string(index)).c_str());
    row->action()->setReleaseListener(this, callfuncO_selector(SC_Zhuangbei::OnTouchSelect));
    // A row that was let go and is built again gets its tick back from m_ticked, which outlives
    // the row objects.
    if (m_sellMode && std::find(m_ticked.begin(), m_ticked.end(), tag) != m_ticked.end())
    {
        row->setTicked(true);
    }
    m_list->addChild(row->root());
    // The root is fetched before the move, because row is empty once m_shown owns it.
    UIWidget* root = row->root();
    m_shown[index] = std::move(row);
    return root;
}

void SC_Zhuangbei::forgetRowsLetGo()
{
    for (auto it = m_shown.begin(); it != m_shown.end();)
    {
        // A different or missing root at this index means m_lazyRows has dropped the row, so its
        // S_Equ_Data goes too. erase returns the next iterator, which keeps the walk valid.
        if (m_lazyRows.rowAt(it->first) == it->second->root())
        {
            ++it;
            continue;
        }
        it = m_shown.erase(it);
    }
}

S_Equ_Data* SC_Zhuangbei::shownRow(int index) const
{
    // The test for a negative index comes before the cast, which would turn -1 into a huge key.
    // Null also comes back for a valid item whose row is not built at the moment, so callers have
    // to test the result.
    const auto found = index < 0 ? m_shown.end() : m_shown.find(static_cast<size_t>(index));
    return found == m_shown.end() ? nullptr : found->second.get();
}

void SC_Zhuangbei::SellMode(bool on)
{
    for (const auto& row : m_shown)
    {
        row.second->SellMode(on);
    }
    m_buttons.SellMode(m_sellMode);
    UILabel* hint = widgetOf<UILabel>(m_layer, kHint);
    hint->setFontName(GameFont::kBody);
    hint->setText(Helper::textOf("A115"));
    hint->setFontSize(kHintSize);
    ViewHelper::addTextBorder(hint);
    // The hint says there is nothing to choose: over a list of items it would say the opposite.
    hint->setVisible(!on && m_items.empty());
}

bool SC_Zhuangbei::liveRow(int index) const
{
    return index >= 0 && index < rowCount();
}

void SC_Zhuangbei::OnTouchSelect(CCObject* sender)
{
    PlayMusicMgr::playClick();
    UIWidget* button = dynamic_cast<UIWidget*>(sender);
    // Anything but a widget gives -1, which liveRow rejects. The index is kept after the panel
    // opens, because onRecvEquipUpdate uses it to find the row to update.
    m_selected = button ? button->getTag() : -1;
    if (!liveRow(m_selected))
    {
        return;
    }
    if (m_sellMode)
    {
        toggleTick(m_selected);
        return;
    }
    openPanel(m_selected);
}

void SC_Zhuangbei::toggleTick(int index)
{
    // Second guard against selling a worn item, beside the filter in listItemsOf.
    if (itemAt(index)->getPosition() > 0)
    {
        return;
    }
    // m_ticked holds each index at most once: with 2 and 5 ticked, a tap on 5 leaves 2, and a tap
    // on 7 then gives 2 and 7. The row's mark is set from the state before the change, hence the
    // comparison with end.
    auto found = std::find(m_ticked.begin(), m_ticked.end(), index);
    if (S_Equ_Data* row = shownRow(index))
    {
        row->setTicked(found == m_ticked.end());
    }
    if (found != m_ticked.end())
    {
        m_ticked.erase(found);
        return;
    }
    m_ticked.push_back(index);
}

void SC_Zhuangbei::openPanel(int index)
{
    // Keeps taps off the list while the panel is open. OnTouchExit turns touch on again, so any
    // other way of closing the panel must do so too.
    m_layer->setTouchEnabled(false);
    m_panel->SetCurrentEquipment(itemAt(index), kPanelTeamIndex, kPanelSlot);
    m_panel->SetVisible(true);
    UIButton* left = MissingResource::widget<UIButton>(m_panel->getRootWidget(), ItemDetailLayer::kLayout, "btn_left");
    left->setTitleFontName(GameFont::kHeading);
    left->setTitleText(Helper::textOf("A292"));
    left->setTitleFontSize(kLeftTitleSize);
    ViewHelper::addTextBorder(left->getTitleRenderer());
    GuideLayer::getInstance()->close(kGuideEnter);
    GuideLayer::getInstance()->startGuide(kGuidePanel);
}

void SC_Zhuangbei::OnTouchExit(CCObject*)
{
    PlayMusicMgr::playClick();
    m_panel->SetVisible(false);
    m_layer->setTouchEnabled(true);
    GuideLayer::getInstance()->close(kGuideEnhanced);
    GuideLayer::getInstance()->startGuide(kGuideBack);
}

void SC_Zhuangbei::OnTouchSell(CCObject*)
{
    PlayMusicMgr::playClick();
    // The same button has two roles: the first press enters sell mode, later presses sell what is
    // ticked. The flag is set before refresh because listItemsOf and buildRow read it.
    if (!m_sellMode)
    {
        m_selected = -1;
        m_sellMode = true;
        refresh();
        SellMode(true);
        m_ticked.clear();
        return;
    }
    if (m_ticked.empty())
    {
        return;
    }
    // One valuable item among the ticked is enough to ask, and the question is asked once for the
    // whole sale. Without one, the request goes out directly.
    for (int index : m_ticked)
    {
        if (liveRow(index) && valuable(*itemAt(index)))
        {
            askBeforeSelling();
            return;
        }
    }
    OnTouchSellSure();
}

void SC_Zhuangbei::askBeforeSelling()
{
    // The layer is created on the first question and kept for later ones, but it is handed to the
    // alert class each time.
    if (!m_alertLayer)
    {
        m_alertLayer = CCLayer::create();
        addChild(m_alertLayer, kAlertZOrder);
    }
    xe::Alert::setAlertLayer(m_alertLayer);
    // Only the confirming button has a callback, so cancelling sends nothing and leaves m_ticked
    // as it was. If the alert cannot be created, nothing is sent either.
    xe::AlertTrueOrCancel* alert =
        xe::AlertTrueOrCancel::create(this, callfunc_selector(SC_Zhuangbei::OnTouchSellSure), nullptr);
    if (!alert)
    {
        return;
    }
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    CCLabelTTF* question = CCLabelTTF::create(Helper::textOf("A431"), GameFont::kBody, kQuestionSize, kQuestionArea,
                                              kCCTextAlignmentCenter);
    question->setPosition(CCPoint(window.width / 2, window.height / 2));
    ViewHelper::addTextBorder(question);
    alert->addContent(question);
    alert->showAlert();
}

void SC_Zhuangbei::OnTouchSellSure()
{
    // Rebuilt from the ticks on each request, so it describes the latest one. The ticks stay until
    // the reply arrives.
    m_sentIds.clear();
    for (int index : m_ticked)
    {
        if (liveRow(index))
        {
            m_sentIds.push_back(itemAt(index)->getUniqueId());
        }
    }
    Client::getInstance()->request_equip_sell(m_sentIds);
}

// Leaves sell mode for both back buttons. The flag is cleared before refresh, so the worn items
// return to the list.
void SC_Zhuangbei::OnTouchBack(CCObject*)
{
    PlayMusicMgr::playClick();
    m_selected = -1;
    m_sellMode = false;
    refresh();
    SellMode(false);
    m_ticked.clear();
}

// The reply names no items: what leaves is what the request sent, looked up afresh, since
// a rebuild between the request and its reply may have renumbered the rows.
void SC_Zhuangbei::onRecvEquipSell(void*)
{
    int total = 0;
    for (const std::string& id : m_sentIds)
    {
        Equipment* item = heldById(id);
        // An item no longer held, or one without a design row, is passed over without credit; in
        // the second case it stays in the record.
        if (!item || !S_Equ_Data::designRow(item->GetID()))
        {
            continue;
        }
        // The credit has to be read and the panel made to forget the item before removeHeld, which
        // deletes it.
        const int credit = S_Equ_Data::saleCredit(*item);
        m_panel->forgetItem(item);
        removeHeld(item);
        // An item worth nothing is still removed; it only adds no silver and does not count
        // towards the message.
        if (credit > 0)
        {
            record()->setCoinNum(cappedSum(record()->getCoinNum(), credit));
            total = cappedSum(total, credit);
            refreshPlayerStrip();
        }
    }
    // Emptied so that another reply without a new request removes and credits nothing.
    m_sentIds.clear();
    if (total > 0)
    {
        const std::string text = CheckedFormat::Text(
            "%s%d%s", {Helper::textOf("A639"), total, Helper::textOf("A76")});
        MessageLayer::show(text.c_str(), kMessageType);
    }
    // m_items still holds pointers to the deleted items until this rebuild, so nothing may read
    // them between the loop and here.
    refresh();
    m_ticked.clear();
}

void SC_Zhuangbei::refreshPlayerStrip()
{
    ShareLayerManager* shared = sharedLayers();
    // A missing manager, a missing layer and a layer of another class all end as null, and the
    // strip is then left alone.
    if (CPlayerInfoLayer* strip = shared ? dynamic_cast<CPlayerInfoLayer*>(shared->GetLayer(SL_PlayerInfo)) : nullptr)
    {
        strip->refresh();
    }
}

// The selected row may be gone (-1 after a sale or a return, or past the rows of a rebuild).
void SC_Zhuangbei::onRecvEquipUpdate(void* reply)
{
    const game::m_equips_update* update = replyOf<game::m_equips_update>(reply);
    if (!update)
    {
        return;
    }
    const int level = update->level();
    CCLog("equip update to: %d", level);
    if (S_Equ_Data* row = shownRow(m_selected))
    {
        row->setLevel(level);
    }
    // Rebuilds the list even when no row was selected or the selected row is not built at the
    // moment.
    refresh();
}
