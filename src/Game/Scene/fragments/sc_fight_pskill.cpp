/*
 * Shows up to three opponents and starts the fight the player picks. The constructor and each
 * later list go through update_with_data, which fills the widgets of every slot and rebuilds the
 * ids that tell fight() which slots are taken. A fight's reply goes first to the book, which
 * prepares the outcome; then this scene pops itself and pushes the fight, so that the fight
 * returns to the book. The chosen slot is kept in m_chosen for the outcome and in DataContainer
 * for a repeat.
 */
#include "Game/Scene/fragments/sc_fight_pskill.h"

#include <algorithm>

#include "Common/CheckedFormat.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/LayerBase.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Common/WidgetOf.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Game/Layer/BuyTiZhanlayer.h"
#include "Game/Layer/GradePictures.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/lists/fight_pskill_data.h"
#include "Game/Record/lists/handbook_item.h"
#include "Game/Record/lists/handbook_record.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/fragments/sc_experience.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kLayout[] = "fight_pskill.json";
// These arrays are indexed by slot. The fragment label of slot 0 has no number, so the names
// cannot all be built from the slot.
const char* const kNames[] = {"player_name_0", "player_name_1", "player_name_2"};
const char* const kLevels[] = {"level_0", "level_1", "level_2"};
const char* const kFragments[] = {"pskill_name", "pskill_name_1", "pskill_name_2"};
const char* const kFightButtons[] = {"fight_0_btn", "fight_1_btn", "fight_2_btn"};
// The box each opponent's row stands on.
const char* const kRows[] = {"row_0", "row_1", "row_2"};
const char kBackButton[] = "back_btn";
const char kChangeButton[] = "changing_btn";
const char kCaption[] = "label_";
const char kTitle[] = "img_title";
const char kNoPurchaseKey[] = "A498";
const ccColor3B kWhite = {255, 255, 255};

// Must match the length of the name arrays above and the three fight buttons bound in MapTouchKey.
constexpr int kSlots = 3;
constexpr int kLoadingWithCover = 1;
constexpr handbook_state_t kSeen = hb_state_seen;
constexpr int kGuideFight = 31;
constexpr int kGuideChange = 35;
constexpr int kGuideNewOpponents = 36;

// Joins the numbers without a separator: slot 1, hero 2 gives "avatar_12". The names stay distinct
// only while both numbers have a single digit.
std::string heroWidget(const char* prefix, int slot, int hero)
{
    return prefix + std::to_string(slot) + std::to_string(hero);
}

void outlineTitle(LayerBase* layer, const char* name)
{
    UIButton* button = widgetOf<UIButton>(layer, name);
    button->setTitleFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(button->getTitleRenderer());
}

} // namespace

// Declares the fixed widgets, then the ones of each slot, built from the same names that
// showOpponent and showHero look up.
LayoutDeclaration sc_fight_pskill::layoutDeclaration()
{
    LayoutDeclaration declaration{"sc_fight_pskill",
                                  kLayout,
                                  {{kBackButton, "UIButton"},
                                   {kChangeButton, "UIButton"},
                                   {kCaption, "UILabel"},
                                   {kTitle, "UIImageView"}}};
    for (int slot = 0; slot < kSlots; ++slot)
    {
        declaration.widgets.push_back({kNames[slot], "UILabel"});
        declaration.widgets.push_back({kLevels[slot], "UILabelAtlas"});
        declaration.widgets.push_back({kFragments[slot], "UILabel"});
        declaration.widgets.push_back({kFightButtons[slot], "UIButton"});
        declaration.widgets.push_back({kRows[slot], "UIImageView"});
        for (int hero = 0; hero < kHeroesPerOpponent; ++hero)
        {
            declaration.widgets.push_back({heroWidget("avatar_", slot, hero), "UIImageView"});
            declaration.widgets.push_back({heroWidget("hero_frame_", slot, hero), "UIImageView"});
        }
    }
    return declaration;
}

// Used by the book for the first list and by this scene for later ones. Clearing first leaves the
// slots past the reply empty: two users fill slots 0 and 1, and slot 2 is then shown as having no
// opponent. Of five users the first three are taken and the rest are logged.
void sc_fight_pskill::fillOpponents(const game::m_fragments_list& reply, fight_pskill_data& opponents)
{
    opponents.clear_data();
    const int shown = std::min(reply.users_size(), kSlots);
    if (reply.users_size() > kSlots)
    {
        CCLog("sc_fight_pskill: %d opponents offered; the first %d are shown", reply.users_size(), kSlots);
    }
    for (int slot = 0; slot < shown; ++slot)
    {
        const game::FragUser& user = reply.users(slot);
        fight_pskill_item opponent;
        opponent.level = user.level();
        opponent.setName(user.name());
        opponent.frag_type = user.frag_type();
        // Bounded by both sizes: extra cards are dropped, and places without a card keep what a
        // new fight_pskill_item holds.
        for (int card = 0; card < fight_pskill_item::kCards && card < user.cards_size(); ++card)
        {
            opponent.cards[card] = user.cards(card);
        }
        opponent.user_id = user.id();
        opponents.set_data(slot, opponent);
    }
}

// Reads the opponents at once and does not keep the pointer. With null the widgets stay as the
// layout has them and no ids are recorded, so fight() ignores every slot.
sc_fight_pskill::sc_fight_pskill(const fight_pskill_data* opponents) : m_layer(nullptr), m_chosen(-1)
{
    m_layer = new LayerBase(ResManager::GetSingletonPtr()->GetJsonPath(kLayout));
    ViewHelper::attachTo(m_layer, ViewHelper::kAttachCentre);
    addChild(m_layer);
    if (opponents)
    {
        update_with_data(*opponents);
    }
}

// Takes the three replies the book stopped observing before it pushed this scene.
void sc_fight_pskill::observe()
{
    MessageCenter* messages = MessageCenter::getInstance();
    messages->addObserver(this, ReplyEvent::kFragmentsList,
                          message_selector(sc_fight_pskill::on_recv_get_pskill_figher_list));
    messages->addObserver(this, ReplyEvent::kFragmentsCreate, message_selector(sc_fight_pskill::on_recv_to_fight));
    messages->addObserver(this, ReplyEvent::kCombatsNeed, message_selector(sc_fight_pskill::onRecvNeedGold));
}

sceneState_t sc_fight_pskill::GetSceneState()
{
    return SS_FightPskill;
}

void sc_fight_pskill::UpdateScene(float) {}

// Each fight button has its own handler, and each handler passes its slot to fight().
void sc_fight_pskill::MapTouchKey()
{
    m_layer->MapRelease(kBackButton, callfuncO_selector(sc_fight_pskill::on_touch_back), this);
    m_layer->MapRelease(kFightButtons[0], callfuncO_selector(sc_fight_pskill::on_touch_fight_0), this);
    m_layer->MapRelease(kFightButtons[1], callfuncO_selector(sc_fight_pskill::on_touch_fight_1), this);
    m_layer->MapRelease(kFightButtons[2], callfuncO_selector(sc_fight_pskill::on_touch_fight_2), this);
    m_layer->MapRelease(kChangeButton, callfuncO_selector(sc_fight_pskill::on_touch_fight_new), this);
    for (const char* name : {kFightButtons[0], kFightButtons[1], kFightButtons[2], kChangeButton})
    {
        widgetOf<UIButton>(m_layer, name)->setPressedActionEnabled(true);
        outlineTitle(m_layer, name);
    }
    outlineTitle(m_layer, kBackButton);
    UILabel* caption = widgetOf<UILabel>(m_layer, kCaption);
    caption->setFontName(GameFont::kHeading);
    ViewHelper::addTextBorder(caption);
    ViewHelper::attachTo(m_layer->GetUIWidget(kTitle), ViewHelper::kAttachCentre);
}

// Observers are registered here and not in the constructor, so a scene that has been made but not
// entered receives no replies.
void sc_fight_pskill::onEnter()
{
    if (ShareLayerManager* shared = ShareLayerManager::m_ptr)
    {
        shared->AddLayer(this, SL_SelfInfoBoard, CCPointZero, 0);
        shared->AddLayer(this, SL_MainLabel, CCPointZero, 0);
    }
    SceneBase::onEnter();
    observe();
    if (ShareLayerManager* shared = ShareLayerManager::m_ptr)
    {
        ViewHelper::attachTo(shared->GetLayer(SL_SelfInfoBoard), ViewHelper::kAttachTop);
    }
    GuideLayer::getInstance()->startGuide(kGuideFight);
    GuideLayer::getInstance()->startGuide(kGuideChange);
}

// Both lists are rebuilt with the widgets. Only filled slots are appended, and fillOpponents fills
// them from 0 without gaps, so the position in m_userIds is the slot number; fight() depends on
// that.
void sc_fight_pskill::update_with_data(const fight_pskill_data& opponents)
{
    m_userIds.clear();
    m_fragmentTypes.clear();
    for (int slot = 0; slot < kSlots; ++slot)
    {
        showOpponent(slot, opponents);
    }
}

// An empty slot shows nothing of an opponent, not even the row's box, and cannot be fought.
void sc_fight_pskill::showOpponent(int slot, const fight_pskill_data& opponents)
{
    const fight_pskill_item* opponent = opponents.get_data(slot);
    UILabel* name = widgetOf<UILabel>(m_layer, kNames[slot]);
    UILabelAtlas* level = widgetOf<UILabelAtlas>(m_layer, kLevels[slot]);
    UILabel* fragment = widgetOf<UILabel>(m_layer, kFragments[slot]);
    UIButton* fightButton = widgetOf<UIButton>(m_layer, kFightButtons[slot]);
    UIWidget* row = widgetOf<UIImageView>(m_layer, kRows[slot]);
    // The element type is spelled out because the pointers have different types, from which a
    // plain braced list could not deduce one.
    for (UIWidget* widget : std::initializer_list<UIWidget*>{name, level, fragment, fightButton, row})
    {
        widget->setVisible(opponent != nullptr);
    }
    fightButton->setTouchEnabled(opponent != nullptr);
    for (int hero = 0; hero < kHeroesPerOpponent; ++hero)
    {
        // An empty slot passes card 0 for each hero, which hides pictures left from an earlier
        // opponent.
        showHero(slot, hero, opponent ? opponent->cards[hero] : 0);
    }
    if (!opponent)
    {
        return;
    }
    name->setText(opponent->name);
    name->setColor(kWhite);
    name->setFontName(GameFont::kBody);
    ViewHelper::addTextBorder(name);
    level->setStringValue(std::to_string(opponent->level).c_str());
    const std::string fragmentKey = CheckedFormat::Text("CS_%d", {opponent->frag_type});
    fragment->setText(StringManager::GetSingletonPtr()->GetString(fragmentKey.c_str()));
    fragment->setColor(kWhite);
    fragment->setFontName(GameFont::kBody);
    ViewHelper::addTextBorder(fragment);
    // Reached only for a filled slot, so the size of the lists is the number of opponents.
    m_fragmentTypes.push_back(opponent->frag_type);
    m_userIds.push_back(opponent->user_id);
}

// Card 0 stands for no hero. The avatar and its frame appear together and depend on the avatar's
// picture alone; if only the frame's picture is missing, the frame keeps its present texture.
void sc_fight_pskill::showHero(int slot, int hero, int card)
{
    UIImageView* avatar = widgetOf<UIImageView>(m_layer, heroWidget("avatar_", slot, hero).c_str());
    UIImageView* frame = widgetOf<UIImageView>(m_layer, heroWidget("hero_frame_", slot, hero).c_str());
    CDataManager* tables = CDataManager::Instance();
    const char* picture = card != 0 ? tables->GetImageSById(card) : nullptr;
    const char* framePicture = card != 0 ? GradePictures::itemFrame(tables->GetStartById(card)) : nullptr;
    avatar->setVisible(picture != nullptr);
    frame->setVisible(picture != nullptr);
    if (picture)
    {
        avatar->loadTexture(Helper::imagePath(picture));
    }
    if (framePicture)
    {
        frame->loadTexture(Helper::imagePath(framePicture));
    }
}

void sc_fight_pskill::on_touch_fight_0(CCObject*)
{
    fight(0);
}

void sc_fight_pskill::on_touch_fight_1(CCObject*)
{
    fight(1);
}

void sc_fight_pskill::on_touch_fight_2(CCObject*)
{
    fight(2);
}

// Requests the fight for a slot; the reply comes to on_recv_to_fight. Without power it asks for
// the purchase offer instead, and m_chosen keeps its earlier value.
void sc_fight_pskill::fight(int slot)
{
    PlayMusicMgr::playClick();
    // With two opponents listed, slot 2 ends here.
    if (slot >= static_cast<int>(m_userIds.size()))
    {
        return;
    }
    if (PlayerRecord::GetSingletonPtr()->getPowerNUm() < 1)
    {
        Client::getInstance()->request_need_combats();
        return;
    }
    m_chosen = slot;
    Client::getInstance()->request_pskill_fight(slot);
    // Stored outside this scene, which is popped before the fight runs, so that the book's failure
    // panel can ask for the same slot again.
    DataContainer::getInstance()->setFightId(slot);
    LoadingLayer::show(kLoadingWithCover, 0);
}

// Repeats the request for m_chosen, which is -1 until fight() has sent one, so a fight must have
// been requested before this is called.
void sc_fight_pskill::re_fight()
{
    if (PlayerRecord::GetSingletonPtr()->getPowerNUm() < 1)
    {
        Client::getInstance()->request_need_combats();
        return;
    }
    Client::getInstance()->request_pskill_fight(m_chosen);
    LoadingLayer::show(kLoadingWithCover, 0);
}

// Asks again with the same missing ids, so the new opponents are sought for the same fragments;
// the reply refills the slots.
void sc_fight_pskill::on_touch_fight_new(CCObject*)
{
    PlayMusicMgr::playClick();
    Client::getInstance()->request_get_fight_pskill_list(m_missing);
    GuideLayer::getInstance()->close(kGuideChange);
}

void sc_fight_pskill::on_touch_back(CCObject*)
{
    PlayMusicMgr::playClick();
    SceneMgr::getInstance()->PopState(true);
}

// The list can be a local, since update_with_data keeps no pointer to it.
void sc_fight_pskill::on_recv_get_pskill_figher_list(void* msg)
{
    const game::m_fragments_list* reply = replyOf<game::m_fragments_list>(msg);
    if (!reply)
    {
        return;
    }
    fight_pskill_data opponents;
    fillOpponents(*reply, opponents);
    update_with_data(opponents);
    GuideLayer::getInstance()->startGuide(kGuideNewOpponents);
}

// Hands the outcome to the book and replaces this scene with the fight. The pop must come before
// the push: the fight then lies directly on the book and does not return to a list already used.
void sc_fight_pskill::on_recv_to_fight(void* msg)
{
    CCLog("~~~~~~~~~~~~~~~~~~~  sc_fight_pskill::on_recv_to_fight");
    const game::m_fragments_create* reply = replyOf<game::m_fragments_create>(msg);
    if (!reply)
    {
        // The book closes the loading layer as it takes the result; none comes.
        LoadingLayer::close();
        return;
    }
    GuideLayer::getInstance()->close(kGuideFight);
    GuideLayer::getInstance()->close(kGuideNewOpponents);
    MessageCenter* messages = MessageCenter::getInstance();
    messages->removeObserver(this, ReplyEvent::kFragmentsCreate);
    messages->removeObserver(this, ReplyEvent::kFragmentsList);
    // Refers to the reply and not to this scene, so it can still be read after the pop below.
    const game::Battle& battle = reply->battle();
    DataContainer::getInstance()->setResutlData(battle.rank(), 0);
    // Uses existing() rather than getInstance(), so that no new, unbuilt book is created just to
    // take a result.
    if (sc_experience* book = sc_experience::existing())
    {
        book->set_state_by_fight_back(*reply, m_chosen);
    }
    SceneMgr::getInstance()->PopState(true);
    if (FightScene* fightScene = FightScene::create())
    {
        fightScene->setFightData(&battle, false, true, false);
        SceneMgr::getInstance()->PushState(fightScene);
    }
    DataContainer::getInstance()->setBattleReport(new game::BattleReport(battle.report()), battle.rank());
    // Marks the defending side's cards and their skills as seen in the handbook.
    for (const game::BattleSoldier& soldier : battle.report().defense().soldiers())
    {
        for (int skill : soldier.skills())
        {
            handbook_record::instance()->check_by_id(skill, kSeen);
        }
        handbook_record::instance()->check_by_id(soldier.card_type(), kSeen);
    }
}

void sc_fight_pskill::onRecvNeedGold(void* msg)
{
    const game::m_combats_need* offer = replyOf<game::m_combats_need>(msg);
    if (!offer)
    {
        return;
    }
    // Equal counts mean nothing is left to buy, which also holds for 0 of 0; the toast then
    // replaces the dialog.
    if (offer->count() == offer->max_count())
    {
        ToastLayer::show(StringManager::GetSingletonPtr()->GetString(kNoPurchaseKey), true);
        return;
    }
    BuyTiZhanlayer* dialog = new BuyTiZhanlayer();
    dialog->autorelease();
    dialog->setDataZhanLi(*offer);
    addChild(dialog);
}
