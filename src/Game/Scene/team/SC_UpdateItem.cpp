/*
 * Lets the player pick one hero, skill or piece of gear from a list and puts it into the player's
 * records once the server has replied. The setters called before entry fix the mode: Browse only
 * shows heroes, Slot fills a place in the line-up or a slot of one of its heroes, Transfer picks a
 * giver for m_receiver. onEnter lists the candidates, with m_buttons parallel to m_heroes or
 * m_items, so m_selection indexes both. Confirming in Slot mode stores the choice with a Pending
 * kind and sends a request; the matching reply handler applies it and returns to the caller.
 */
#include "Game/Scene/team/SC_UpdateItem.h"

#include <string>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/ItemDetailLauncher.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Equipment.h"
#include "label_nodes/CCLabelTTF.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/shared/HeroInfoLayer.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/team/UpdateItemRows.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "network/MessageObserver.h"
#include "network/ReplyEvent.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "XiaoXi.json";
const char kList[] = "XiaoXi_Drag";
const char kTitle[] = "btn_XiTong";
const char kUnused[] = "btn_LiuYan";
const char kConfirm[] = "btn_LingJiang";
const char kEmptyText[] = "text_Des";
const char kBackground[] = "BG2.png";
const char kBand[] = "Gy120.png";
const char kTitlePicture[] = "Gy125.png";
const char kNothingToPickKey[] = "A115";
const char kDuplicateSkillKey[] = "AA_9020";
// Not in the string table: the text the transfer's level check always showed.
const char kTooLowToGive[] = "Hero's level must greater then 2";
const char kNoOldPosition[] = "************** the position can not be ZERO *****************";
const CCPoint kBandAt(0.0f, 776.0f);
const CCSize kListSize(615.0f, 560.0f);
const CCSize kTitleSize(240.0f, 64.0f);
const CCPoint kTitleAt(-200.0f, 334.0f);
const CCPoint kConfirmAt(230.0f, 290.0f);
constexpr int kTitleFontSize = 25;
constexpr int kEmptyTextSize = 24;
constexpr int kLoadingWithCover = 1;
constexpr int kMessageOk = 0;
constexpr int kLowestGiverLevel = 1;
constexpr int kGuideEnterSkill = 9;
constexpr int kGuideEnterEquip = 17;
constexpr int kGuideChosenHero = 10;
constexpr int kGuideChosenEquip = 18;
constexpr int kGuideChosenOther = 19;

// Built on first use, so it can be set at any point of start-up. It holds no maker until
// setTransferScreenMaker is called, which openTransferScreen tests for.
SC_UpdateItem::TransferScreenMaker& transferScreenMaker()
{
    static SC_UpdateItem::TransferScreenMaker maker;
    return maker;
}

ShareLayerManager* sharedLayers()
{
    return ShareLayerManager::m_ptr;
}

PlayerRecord* record()
{
    return PlayerRecord::GetSingletonPtr();
}

const char* titleKeyOf(int slot)
{
    if (slot == UpdateItemCandidates::kHeroSlot)
    {
        return "A609";
    }
    return UpdateItemCandidates::isSkillSlot(slot) ? "A5" : "A4";
}

// The slot of the item's kind on the hero, or emptied with null.
void equipSlot(Hero& hero, int slot, Equipment* item)
{
    // A dynamic_cast of null gives null, which is how a slot is emptied; an item of the wrong kind
    // would empty it too. Skill slots fall to the default and change nothing, since skills go
    // through Hero::SetSkill.
    switch (slot)
    {
    case 4: hero.SetWeapon(dynamic_cast<Weapon*>(item)); break;
    case 5: hero.SetDefence(dynamic_cast<Defence*>(item)); break;
    case 6: hero.SetHorse(dynamic_cast<Horse*>(item)); break;
    case 7: hero.SetOrnament(dynamic_cast<Ornament*>(item)); break;
    default: break;
    }
}

void styleTitle(UIButton* button, const char* key)
{
    button->setTitleFontName(GameFont::kHeading);
    button->setTitleText(Helper::textOf(key));
    button->setTitleFontSize(kTitleFontSize);
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

// Null when there is no layer manager, or when the layer is absent or of another type, so callers
// have to test the result.
HeroInfoLayer* heroInfo()
{
    return sharedLayers() ? dynamic_cast<HeroInfoLayer*>(sharedLayers()->GetLayer(SL_HeroInfo)) : nullptr;
}

} // namespace

void SC_UpdateItem::Register()
{
    SceneMgr::setSceneMaker(SS_UpdateItem, &SceneMgr::newScene<SC_UpdateItem>);
    ItemDetailLauncher::setSlotPickerMaker(&SC_UpdateItem::makeForSlot);
}

void SC_UpdateItem::setTransferScreenMaker(TransferScreenMaker maker)
{
    transferScreenMaker() = std::move(maker);
}

LayoutDeclaration SC_UpdateItem::layoutDeclaration()
{
    return LayoutDeclaration{"SC_UpdateItem",
                             kLayout,
                             {{kList, "UIDragPanel"},
                              {kTitle, "UIButton"},
                              {kUnused, "UIButton"},
                              {kConfirm, "UIButton"},
                              {kEmptyText, "UILabel"}}};
}

SceneBase* SC_UpdateItem::makeForSlot(int teamIndex, int slot)
{
    SceneBase* scene = SceneMgr::newScene<SC_UpdateItem>();
    if (scene)
    {
        // The slot must be set before the scene is entered: onEnter builds the list from it, and
        // without it the picker would open in Browse.
        static_cast<SC_UpdateItem*>(scene)->SetSlot(teamIndex, slot);
    }
    return scene;
}

// A scene made without SetSlot or SetHero stays in Browse on the hero slot. In m_teamIndex and
// m_selection, -1 stands for none.
SC_UpdateItem::SC_UpdateItem()
    : m_teamIndex(-1)
    , m_slot(UpdateItemCandidates::kHeroSlot)
    , m_selection(-1)
    , m_browse(true)
    , m_callerSlot(0)
    , m_receiver(nullptr)
    , m_returnState(-1)
    , m_layout(nullptr)
    , m_list(nullptr)
    , m_pending(Pending::None)
    , m_chosenItem(nullptr)
    , m_replacedItem(nullptr)
    , m_chosenHero(nullptr)
    , m_replacedHero(nullptr)
{
}

bool SC_UpdateItem::init()
{
    return true;
}

sceneState_t SC_UpdateItem::GetSceneState()
{
    return SS_UpdateItem;
}

void SC_UpdateItem::MapTouchKey()
{
    // Needs m_layout, which is null until the first onEnter has built it.
    m_layout->MapRelease(kConfirm, callfuncO_selector(SC_UpdateItem::OnTouchConfirm), this);
}

void SC_UpdateItem::UpdateScene(float)
{
}

void SC_UpdateItem::SetSlot(int teamIndex, int slot)
{
    m_teamIndex = teamIndex;
    m_slot = slot;
    m_browse = false;
}

// A null receiver does not give a transfer: mode() then answers Slot, and without a team index
// from SetSlot, validSlot turns the request down and the list stays empty.
void SC_UpdateItem::SetHero(Hero* receiver, int slot)
{
    m_receiver = receiver;
    m_slot = slot;
    m_browse = false;
}

void SC_UpdateItem::SetUpSlot(int callerSlot)
{
    m_callerSlot = callerSlot;
}

void SC_UpdateItem::setSceneFrom(int state)
{
    m_returnState = state;
}

SC_UpdateItem::Mode SC_UpdateItem::mode() const
{
    // Browse is tested first, and after that the receiver alone decides. SetSlot does not clear
    // m_receiver, so a scene that has been given a receiver stays in Transfer.
    if (m_browse)
    {
        return Mode::Browse;
    }
    return m_receiver ? Mode::Transfer : Mode::Slot;
}

void SC_UpdateItem::onEnter()
{
    // A return from a scene pushed over the picker enters again: the layers are made once.
    const bool firstEntry = m_layout == nullptr;
    if (firstEntry)
    {
        // Added before the other children so that it lies beneath them: children of equal z-order
        // are drawn in the order they were added.
        buildBackdrop();
    }
    if (sharedLayers())
    {
        sharedLayers()->AddLayer(this, SL_SelfInfoBoard, CCPointZero, 0);
    }
    if (firstEntry)
    {
        buildLayout();
    }
    // Runs on each entry, not only the first, so the list shows what changed in the records while
    // another scene was on top. The earlier selection is lost with the old rows.
    InitItem();
    if (sharedLayers())
    {
        sharedLayers()->AddLayer(this, SL_MainLabel, CCPointZero, 0);
    }
    SceneBase::onEnter();
    MessageCenter* bus = MessageCenter::getInstance();
    bus->addObserver(this, ReplyEvent::kTeamsUpdateCards, message_selector(SC_UpdateItem::onRecvChangeHero));
    bus->addObserver(this, ReplyEvent::kTeamsUpdateSkills, message_selector(SC_UpdateItem::onRecvChangeSkill));
    bus->addObserver(this, ReplyEvent::kTeamsUpdateEquips, message_selector(SC_UpdateItem::onRecvChangeEquip));
    if (sharedLayers())
    {
        ViewHelper::attachTo(sharedLayers()->GetLayer(SL_SelfInfoBoard), ViewHelper::kAttachTop);
    }
    if (firstEntry)
    {
        ViewHelper::attachTo(m_layout, ViewHelper::kAttachTop);
    }
    // These steps point at the list's first row; with nothing listed, their dark layer would
    // hold every other touch and leave the player no way on.
    if (!m_buttons.empty())
    {
        offerGuideSteps({kGuideEnterSkill, kGuideEnterEquip});
    }
}

void SC_UpdateItem::onExit()
{
    // OnTouchConfirm raises the loading cover, and the way to the transfer screen leaves it up; it
    // comes down here as the scene goes.
    LoadingLayer::close();
    SceneBase::onExit();
}

void SC_UpdateItem::buildBackdrop()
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

void SC_UpdateItem::buildLayout()
{
    m_layout = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    m_list = widgetOf<UIDragPanel>(m_layout, kList);
    m_list->setDirection(DRAGPANEL_DIR_VERTICAL);
    m_list->setSize(kListSize);
    addChild(m_layout);
    ViewHelper::resetSize(m_list);
}

void SC_UpdateItem::InitItem()
{
    // m_buttons points into the rows that removeAllChildren drops below, and m_selection is an
    // index into m_buttons, so all of them are reset together with the rows.
    m_heroes.clear();
    m_items.clear();
    m_buttons.clear();
    m_selection = -1;
    m_list->removeAllChildren();
    // Shows the confirm button and sets the usual title again. showBrowseFooter overrides both for
    // Browse, so it has to run after this.
    styleHeader();
    m_layout->GetUIWidget(kEmptyText)->setVisible(false);
    if (!validSlot())
    {
        showNothingToPick();
    }
    else if (m_slot == UpdateItemCandidates::kHeroSlot)
    {
        listHeroes();
    }
    else
    {
        listItems();
    }
    UIWidget* unused = m_layout->GetUIWidget(kUnused);
    unused->setTouchEnabled(false);
    unused->setVisible(false);
    if (m_browse)
    {
        showBrowseFooter();
    }
}

void SC_UpdateItem::styleHeader()
{
    UIButton* title = widgetOf<UIButton>(m_layout, kTitle);
    title->setTouchEnabled(false);
    title->loadTextureNormal(Helper::imagePath(kTitlePicture));
    title->setScale9Enabled(true);
    title->setSize(kTitleSize);
    title->setPosition(kTitleAt);
    styleTitle(title, titleKeyOf(m_slot));
    UIButton* confirm = widgetOf<UIButton>(m_layout, kConfirm);
    confirm->setTouchEnabled(true);
    confirm->setVisible(true);
    confirm->setPosition(kConfirmAt);
    styleTitle(confirm, "A58");
}

void SC_UpdateItem::showBrowseFooter()
{
    styleTitle(widgetOf<UIButton>(m_layout, kTitle), "A100");
    UIWidget* confirm = m_layout->GetUIWidget(kConfirm);
    confirm->setTouchEnabled(false);
    confirm->setVisible(false);
}

// Browse and Transfer deal in heroes only. In Slot mode the hero slot accepts a team index with no
// hero yet, since a hero can be added to an empty place, while a skill or gear slot needs a hero
// to wear the item.
bool SC_UpdateItem::validSlot() const
{
    switch (mode())
    {
    case Mode::Browse: return m_slot == UpdateItemCandidates::kHeroSlot;
    case Mode::Transfer: return m_slot == UpdateItemCandidates::kHeroSlot;
    default: break;
    }
    if (m_slot == UpdateItemCandidates::kHeroSlot)
    {
        return m_teamIndex >= 0 && m_teamIndex < static_cast<int>(PlayerRecord::kMaxLineup);
    }
    return UpdateItemCandidates::isItemSlot(m_slot) && slotHero() != nullptr;
}

Hero* SC_UpdateItem::slotHero() const
{
    return m_teamIndex >= 0 ? record()->GetHero(static_cast<unsigned int>(m_teamIndex)) : nullptr;
}

// The inner height is rows * kRowHeight + kListMargin, so zero rows leave just the margin and
// nothing to scroll through.
void SC_UpdateItem::sizeList(int rows)
{
    m_list->setInnerContainerSize(CCSize(m_list->getSize().width,
                                         static_cast<float>(rows * UpdateItemRows::kRowHeight + UpdateItemRows::kListMargin)));
}

// Outside Browse the confirm button stays usable, and with no selection it leads the player back
// out of the empty list.
void SC_UpdateItem::showNothingToPick()
{
    sizeList(0);
    UILabel* text = widgetOf<UILabel>(m_layout, kEmptyText);
    text->setFontName(GameFont::kBody);
    text->setFontSize(kEmptyTextSize);
    text->setText(Helper::textOf(kNothingToPickKey));
    ViewHelper::addTextBorder(text);
    text->setVisible(true);
}

void SC_UpdateItem::listItems()
{
    m_items = UpdateItemCandidates::items(m_slot, slotHero());
    if (m_items.empty())
    {
        showNothingToPick();
        return;
    }
    const int rows = static_cast<int>(m_items.size());
    sizeList(rows);
    // Rows are placed against the inner height, so it is read only after sizeList has set it for
    // this number of rows.
    const float height = m_list->getInnerContainerSize().height;
    for (int k = 0; k < rows; ++k)
    {
        UIImageView* cell = UpdateItemRows::cell(height, k);
        UpdateItemRows::fillItem(cell, *m_items[static_cast<size_t>(k)], m_slot);
        addRowButton(cell, k, false);
        m_list->addChild(cell);
    }
}

void SC_UpdateItem::listHeroes()
{
    // Sorting comes before heroSource gathers the heroes, because the rows keep the order of that
    // source.
    record()->SortPackHeroByStar();
    int teamHeroes = 0;
    const std::vector<Hero*> source = UpdateItemCandidates::heroSource(mode(), m_receiver, teamHeroes);
    // The hero now in the place, or null for an empty one; the other modes have no such hero to
    // hand to heroShown.
    const Hero* ownHero = mode() == Mode::Slot ? slotHero() : nullptr;
    for (size_t i = 0; i < source.size(); ++i)
    {
        if (UpdateItemCandidates::heroShown(mode(), source[i], ownHero))
        {
            m_heroes.push_back(source[i]);
        }
    }
    if (m_heroes.empty())
    {
        showNothingToPick();
        return;
    }
    sizeList(static_cast<int>(m_heroes.size()));
    const float height = m_list->getInnerContainerSize().height;
    for (size_t k = 0; k < m_heroes.size(); ++k)
    {
        const int row = static_cast<int>(k);
        UIImageView* cell = UpdateItemRows::cell(height, row);
        // The team mark goes by row number, so it relies on heroSource putting the team's heroes
        // first and on heroShown dropping none of them in Browse.
        UpdateItemRows::fillHero(cell, *m_heroes[k], m_browse && row < teamHeroes);
        addRowButton(cell, row, m_browse);
        m_list->addChild(cell);
    }
}

// Rows must be added in order from 0, because OnTouchSelect uses the button's tag as an index into
// m_buttons. Browse rows get the spread button, whose handler never sets m_selection.
void SC_UpdateItem::addRowButton(UIImageView* cell, int row, bool spread)
{
    UIButton* button = spread ? UpdateItemRows::spreadButton(row, this, callfuncO_selector(SC_UpdateItem::OnTouchSpread))
                              : UpdateItemRows::selectButton(row, this, callfuncO_selector(SC_UpdateItem::OnTouchSelect));
    cell->addChild(button);
    m_buttons.push_back(button);
}

void SC_UpdateItem::OnTouchSelect(CCObject* sender)
{
    closeGuideSteps({kGuideEnterSkill, kGuideEnterEquip});
    offerGuideSteps({kGuideChosenHero, kGuideChosenEquip, kGuideChosenOther});
    PlayMusicMgr::playClick();
    UIWidget* widget = dynamic_cast<UIWidget*>(sender);
    // A sender that is not a widget becomes -1 and is dropped by the range check.
    const int row = widget ? widget->getTag() : -1;
    if (row < 0 || row >= static_cast<int>(m_buttons.size()))
    {
        return;
    }
    // The old button is reset before the new one is marked, so tapping the chosen row again leaves
    // it chosen. A choice can be moved but not taken back by tapping.
    if (m_selection >= 0)
    {
        m_buttons[static_cast<size_t>(m_selection)]->loadTextureNormal(Helper::imagePath(UpdateItemRows::kSelectPicture));
    }
    m_selection = row;
    m_buttons[static_cast<size_t>(row)]->loadTextureNormal(Helper::imagePath(UpdateItemRows::kChosenPicture));
    // m_items is empty while heroes are listed, so the toast comes up for skills and gear only.
    if (row < static_cast<int>(m_items.size()))
    {
        toastWearer(*m_items[static_cast<size_t>(row)]);
    }
}

void SC_UpdateItem::toastWearer(const Equipment& item)
{
    if (const Hero* wearer = UpdateItemCandidates::wearerOf(item))
    {
        const std::string text = CheckedFormat::Text(Helper::textOf("A332"), {wearer->GetHeroName()});
        ToastLayer::show(text.c_str(), true);
    }
}

void SC_UpdateItem::OnTouchSpread(CCObject*)
{
    PlayMusicMgr::playClick();
}

void SC_UpdateItem::OnTouchConfirm(CCObject*)
{
    // The cover goes up before anything is checked, so each path below that neither sends a
    // request nor leaves the scene has to close it. After a request takeReply closes it, and on
    // leaving onExit does.
    LoadingLayer::show(kLoadingWithCover, 0);
    PlayMusicMgr::playClick();
    // Confirming without a choice is the way out: a picker opened from the transfer screen goes
    // back to it with no giver, any other returns to its caller.
    if (m_selection < 0)
    {
        if (m_returnState == SS_ChuanGong)
        {
            openTransferScreen(nullptr);
        }
        else
        {
            returnToCaller();
        }
        return;
    }
    if (mode() == Mode::Transfer)
    {
        EatHero();
        return;
    }
    // Team indices count from 0 and order numbers from 1, so team index 2 asks for the hero of
    // order 3.
    Hero* hero = record()->getHeroByOrder(m_teamIndex + 1);
    // A skill or gear slot whose hero is not found also goes to confirmHero. m_heroes is empty
    // then, so the range check there refuses and closes the cover without sending anything.
    if (m_slot == UpdateItemCandidates::kHeroSlot || !hero)
    {
        confirmHero(hero);
    }
    else
    {
        confirmItem(hero);
    }
}

void SC_UpdateItem::confirmHero(Hero* hero)
{
    if (m_selection >= static_cast<int>(m_heroes.size()))
    {
        refuse(nullptr);
        return;
    }
    m_chosenHero = m_heroes[static_cast<size_t>(m_selection)];
    // Both heroes and the kind are stored before the request goes out, because the reply handler
    // does not read its message and works from these members alone.
    m_replacedHero = hero;
    m_pending = Pending::Hero;
    const std::string chosenId = m_chosenHero->GetUniqueId();
    // An empty place: the new hero goes behind the present team, so with four heroes the request
    // names position 5, whatever m_teamIndex was, and no hero to replace.
    if (!hero)
    {
        Client::getInstance()->request_team_update_cards(chosenId.c_str(), static_cast<int>(record()->GetHeroNum()) + 1,
                                                         nullptr);
        return;
    }
    const std::string oldId = hero->GetUniqueId();
    Client::getInstance()->request_team_update_cards(chosenId.c_str(), hero->GetPosition(), oldId.c_str());
}

void SC_UpdateItem::confirmItem(Hero* hero)
{
    if (m_selection >= static_cast<int>(m_items.size()))
    {
        refuse(nullptr);
        return;
    }
    Equipment* chosen = m_items[static_cast<size_t>(m_selection)];
    Equipment* old = hero->GetEquipment(m_slot);
    const bool skill = UpdateItemCandidates::isSkillSlot(m_slot);
    // GetID tells which skill it is, while getUniqueId, sent below, tells the single copy. A hero
    // may not hold two copies of the same skill, even when they are different items.
    if (skill && holdsSkillId(*hero, chosen->GetID()))
    {
        refuse(kDuplicateSkillKey);
        return;
    }
    // An empty slot takes its position from the hero. If an item is there, its own position is
    // used instead; one below 1 marks an item that nobody wears, so the request is dropped rather
    // than sent with it.
    int position = hero->GetEquPostion(static_cast<unsigned int>(m_slot));
    if (old)
    {
        if (old->getPosition() < 1)
        {
            CCLog("%s", kNoOldPosition);
            refuse(nullptr);
            return;
        }
        position = old->getPosition();
    }
    m_chosenItem = chosen;
    m_replacedItem = old;
    m_pending = skill ? Pending::Skill : Pending::Equip;
    const std::string chosenId = chosen->getUniqueId();
    const std::string oldId = old ? old->getUniqueId() : std::string();
    if (skill)
    {
        Client::getInstance()->request_team_update_skills(chosenId.c_str(), position, oldId.c_str());
    }
    else
    {
        Client::getInstance()->request_team_update_equips(chosenId.c_str(), position, oldId.c_str());
    }
}

bool SC_UpdateItem::holdsSkillId(const Hero& hero, int skillId) const
{
    // The slot being changed is not left out, so swapping a skill for another copy of itself is
    // refused as well.
    for (int slot = 0; slot < Hero::kSkillSlots; ++slot)
    {
        const Skill* held = hero.GetSkill(slot);
        if (held && held->GetID() == skillId)
        {
            return true;
        }
    }
    return false;
}

// Ends a confirm that sends nothing. Without a key the cover just closes and the player can choose
// again.
void SC_UpdateItem::refuse(const char* key)
{
    LoadingLayer::close();
    if (key)
    {
        MessageLayer::show(Helper::textOf(key), kMessageOk);
    }
}

void SC_UpdateItem::EatHero()
{
    if (m_selection >= static_cast<int>(m_heroes.size()))
    {
        refuse(nullptr);
        return;
    }
    Hero* giver = m_heroes[static_cast<size_t>(m_selection)];
    // A hero of level 1 is turned away, one of level 2 passes.
    if (giver->GetLevel() <= kLowestGiverLevel)
    {
        LoadingLayer::close();
        MessageLayer::show(kTooLowToGive, kMessageOk);
        return;
    }
    if (sharedLayers())
    {
        sharedLayers()->RemoveChild(this, SL_All);
    }
    openTransferScreen(giver);
}

// A null giver opens the screen with the receiver alone. If no maker is set or it returns null,
// the picker stays and the cover must be closed here, because onExit will not run.
void SC_UpdateItem::openTransferScreen(Hero* giver)
{
    SceneBase* scene = transferScreenMaker() ? transferScreenMaker()(m_receiver, giver) : nullptr;
    if (!scene)
    {
        CCLog("no scene for state %d", SS_ChuanGong);
        LoadingLayer::close();
        return;
    }
    // Through the manager, which must know the scene it shows: the picker is gone after this.
    SceneMgr::getInstance()->changeSceneToscene(SS_ChuanGong, scene, false);
}

void SC_UpdateItem::returnToCaller()
{
    SceneMgr* manager = SceneMgr::getInstance();
    // Pops only while this picker is the current scene and there is a state below it; otherwise
    // the pop would take away some other screen.
    if (manager->getStateStack().empty() || manager->getCurrentScene() != this)
    {
        CCLog("slot picker: no screen below to return to");
        LoadingLayer::close();
        return;
    }
    manager->PopState(true);
}

bool SC_UpdateItem::takeReply(Pending kind)
{
    // A reply counts only while this picker waits for that kind, so an answer to another screen's
    // request changes nothing. Clearing m_pending makes a second reply of the same kind fall
    // through too.
    if (m_pending != kind)
    {
        return false;
    }
    m_pending = Pending::None;
    LoadingLayer::close();
    return true;
}

void SC_UpdateItem::onRecvChangeHero(void*)
{
    if (!takeReply(Pending::Hero))
    {
        return;
    }
    GuideLayer::getInstance()->close(kGuideChosenHero);
    record()->ChangeHero(m_chosenHero, m_replacedHero);
    if (HeroInfoLayer* panel = heroInfo())
    {
        panel->SetHero(m_chosenHero, m_teamIndex);
    }
    // The choice is cleared before returnToCaller, and nothing after that call uses a member,
    // since the pop takes this scene off the stack. The other two reply handlers keep the same
    // order.
    m_chosenHero = nullptr;
    m_replacedHero = nullptr;
    returnToCaller();
    MessageCenter::getInstance()->pushMessage(GameEvent::kLineUpChanged, nullptr);
}

void SC_UpdateItem::onRecvChangeSkill(void*)
{
    if (!takeReply(Pending::Skill))
    {
        return;
    }
    Skill* chosen = dynamic_cast<Skill*>(m_chosenItem);
    Hero* hero = slotHero();
    if (chosen && hero)
    {
        // The chosen skill may sit on another hero. It is taken off there first, while its
        // position still tells which of that hero's slots it fills.
        if (Hero* wearer = UpdateItemCandidates::wearerOf(*chosen))
        {
            wearer->SetSkill(nullptr, Helper::getSkillPosition(chosen->getPosition()), true);
        }
        hero->SetSkill(chosen, m_slot, true);
    }
    if (m_replacedItem)
    {
        // Position 0 marks the old skill as worn by nobody, the same state confirmItem tests for
        // with a position below 1.
        m_replacedItem->setPosition(0);
    }
    m_chosenItem = nullptr;
    m_replacedItem = nullptr;
    returnToCaller();
    if (HeroInfoLayer* panel = heroInfo())
    {
        panel->refresh();
    }
}

void SC_UpdateItem::onRecvChangeEquip(void*)
{
    if (!takeReply(Pending::Equip))
    {
        return;
    }
    GuideLayer::getInstance()->close(kGuideChosenEquip);
    Hero* hero = slotHero();
    if (m_chosenItem && hero)
    {
        // The wearer's slot is emptied before the new one is filled. The other way round, wearerOf
        // could already find the new hero, and the slot just filled would be cleared again.
        if (Hero* wearer = UpdateItemCandidates::wearerOf(*m_chosenItem))
        {
            equipSlot(*wearer, m_slot, nullptr);
        }
        equipSlot(*hero, m_slot, m_chosenItem);
    }
    m_chosenItem = nullptr;
    m_replacedItem = nullptr;
    returnToCaller();
    // The hero panel belongs to the shared layers, not to this scene, so it is looked up again
    // after the return and redrawn only if it is there.
    if (HeroInfoLayer* panel = heroInfo())
    {
        panel->refresh();
    }
}

void SC_UpdateItem::offerGuideSteps(std::initializer_list<int> steps)
{
    for (int step : steps)
    {
        GuideLayer::getInstance()->startGuide(step);
    }
}

void SC_UpdateItem::closeGuideSteps(std::initializer_list<int> steps)
{
    for (int step : steps)
    {
        GuideLayer::getInstance()->close(step);
    }
}
