/*
 * Rebuilds another player's team from a server reply and shows it hero by hero, with a renown page
 * after the last one. create leads to initWithHeros, which places the heroes, gives them their
 * items and skills, copies the renowns, and then builds the widgets and joins the running scene.
 * The heroes get only raw pointers to what they wear, so the view owns both: the heroes in
 * m_heroes, the rest in m_worn. A tap on the head strip reaches selectHero, and
 * _updateSelectShowHero changes the page. expectPlayer has to run before create for the name to
 * appear.
 */
#include "Game/Layer/CheckOtherHero.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "CCDirector.h"
#include "Common/CreateNode.h"
#include "Common/GameFont.h"
#include "Common/Helper.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/ViewHelper.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/HeroCard_layer.h"
#include "Game/Layer/HeroHeadListLayer.h"
#include "Game/Layer/renown/ShengwangLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Horse.h"
#include "Game/Record/Ornament.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kBackground[] = "res/Gy1.png";
const char kBanner[] = "res/Gy90.png";
const CCPoint kBannerPosition(0.0f, 404.0f);
const char kCloseNormal[] = "res/Gy31.png";
const char kClosePressed[] = "res/Gy31_P.png";
const CCPoint kClosePosition(275.0f, 407.0f);
constexpr int kCloseZOrder = 5;
const char kPlayerNameLabel[] = "txt_player_name";
constexpr float kPlayerNameSize = 30.0f;
const ccColor3B kPlayerNameColour = {255, 234, 169};
constexpr float kCloseScale = 0.8f;

constexpr float kSkillIconScale = 0.9f;
constexpr float kSlotScale = 0.8f;
constexpr float kSkillColumnX = 71.0f;
constexpr float kItemColumnX = 556.0f;
// Slots go down from here by the step: 643, 510, 377, 244.
constexpr float kTopSlotY = 643.0f;
constexpr float kSlotStep = 133.0f;
const CCPoint kStripOffset(30.0f, 225.0f);

const char kEmptySkill[] = "S_wk26.png";
// In the order _updateEquipment lists what is worn: weapon, armour, mount, ornament.
const char* const kEmptyItems[CheckOtherHero::kSlots] = {"S_wk23.png", "S_wk24.png", "S_wk25.png", "S_wk27.png"};
constexpr int kFirstFrameStar = 2;
const char* const kSkillFrames[] = {"S_wk1.png", "S_wk2.png", "S_wk3.png", "S_wk4.png", "S_wk5.png"};
const char* const kItemFrames[] = {"S_wk7.png", "S_wk8.png", "S_wk9.png", "S_wk10.png", "S_wk11.png"};
// Taken from the skill frames but used for the item frames too, so both lists must keep the same
// length.
constexpr int kFrameCount = sizeof(kSkillFrames) / sizeof(kSkillFrames[0]);

// Item kinds as getEquipTypeByID gives them.
constexpr int kWeaponKind = 1;
constexpr int kArmourKind = 2;
constexpr int kMountKind = 3;
constexpr int kOrnamentKind = 4;

// The player the last team request asked for, until the view its reply opens takes the name.
std::string& expectedPlayer()
{
    // Built on first use and alive until the program ends, so the name can wait between the
    // request and the view.
    static std::string name;
    return name;
}

const char* image(const char* name)
{
    return ResManager::GetSingletonPtr()->GetImagePath(name);
}

// The frame of a star 2 to 6, or null.
const char* frameOf(const char* const* frames, int star)
{
    // Star 2 gives index 0 and star 6 gives 4; star 1 gives -1 and star 7 gives 5, both outside
    // the list.
    const int index = star - kFirstFrameStar;
    return index >= 0 && index < kFrameCount ? frames[index] : nullptr;
}

// The hero at the team position an item or skill position belongs to; none for 0 or below.
Hero* ownerOf(std::map<int, Hero*>& heroes, int position)
{
    // Integer division cuts toward zero, so without this test position 0 would give (0 - 1) / 4 +
    // 1 = 1 and land on the first hero.
    if (position <= 0)
    {
        return nullptr;
    }
    // With four slots to a hero, positions 1 to 4 belong to hero 1 and 5 to 8 to hero 2: (5 - 1) /
    // 4 + 1 is 2.
    const auto found = heroes.find((position - 1) / CheckOtherHero::kSlots + 1);
    return found != heroes.end() ? found->second : nullptr;
}

// Asked before a record is made, so that makeItem sees only ids the tables hold; a kind outside
// the four is unknown whatever its id.
bool knownItem(int kind, int id)
{
    const CDataManager* tables = CDataManager::Instance();
    switch (kind)
    {
    case kWeaponKind: return tables->GetWeapon(id) != nullptr;
    case kArmourKind: return tables->GetArmor(id) != nullptr;
    case kMountKind: return tables->GetHorse(id) != nullptr;
    case kOrnamentKind: return tables->GetOrnament(id) != nullptr;
    default: return false;
    }
}

// A record of the kind in the hero's slot of that kind. Items are deleted through their
// concrete kind; the returned owner keeps that kind's deleter.
template <class Item>
std::shared_ptr<void> wear(Hero* hero, int (Hero::*slot)(Item*), int id)
{
    // The hero is handed just the raw pointer, so the caller must keep the returned owner for as
    // long as the hero refers to the item.
    std::shared_ptr<Item> item(new Item(id));
    (hero->*slot)(item.get());
    return item;
}

std::shared_ptr<void> makeItem(int kind, int id, Hero* hero)
{
    switch (kind)
    {
    case kWeaponKind: return wear(hero, &Hero::SetWeapon, id);
    case kArmourKind: return wear(hero, &Hero::SetDefence, id);
    case kMountKind: return wear(hero, &Hero::SetHorse, id);
    // knownItem has turned away the other kinds by now, so what is left is an ornament.
    default: return wear(hero, &Hero::SetOrnament, id);
    }
}

// The skill experience as a whole number, truncated toward zero; the peer's float may be
// beyond any int, or not a number at all.
int wholeExperience(float exp)
{
    // Not-a-number fails both comparisons below and would reach the cast, which is undefined for
    // it.
    if (std::isnan(exp))
    {
        return 0;
    }
    // As a float the largest int rounds up to 2147483648, one more than an int holds, so equality
    // has to be caught here too.
    if (exp >= static_cast<float>(std::numeric_limits<int>::max()))
    {
        return std::numeric_limits<int>::max();
    }
    if (exp <= static_cast<float>(std::numeric_limits<int>::min()))
    {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(exp);
}

// A hero rebuilt from the card, its own skill in slot 0; null (logged) for a card type the
// tables lack.
Hero* getHero(const game::Card& card)
{
    const cHeroItem* row = CDataManager::Instance()->GetHero(card.card_type());
    if (!row)
    {
        CCLog("CheckOtherHero: no hero %d; card %s left out", card.card_type(), card.id().c_str());
        return nullptr;
    }
    // The caller owns the new hero; rebuildTeam hands it on to keepAtPosition.
    Hero* hero = new Hero();
    hero->setUniqueId(card.id());
    hero->SetID(card.card_type());
    hero->SetExp(card.exp());
    hero->SetLevel(card.level());
    hero->SetDestAttack(card.attack());
    hero->SetDestDefence(card.defense());
    hero->SetDestLife(card.blood());
    hero->SetDestPower(card.force());
    // The own skill and the country come from the table row; the other values are the card's.
    hero->SetSkill(0, row->skillId);
    hero->SetStage(card.stage());
    hero->SetSkillLevel(card.skill_level());
    hero->SetSkillExp(wholeExperience(card.skill_exp()));
    hero->SetCountry(row->country);
    hero->SetPosition(card.position());
    hero->SetOrderable(card.orderable());
    hero->SetPotential(card.potential());
    return hero;
}

void showSlot(CCSprite* icon, CCSprite* frame, const char* picture, const char* frameName)
{
    // The same sprites are loaded again for each hero shown, so a slot is built only once.
    icon->initWithFile(picture);
    if (frameName)
    {
        frame->initWithFile(image(frameName));
    }
    // The frame sprite still holds the picture of the hero shown before, so with no new frame it
    // has to be hidden or it would surround the wrong icon.
    frame->setVisible(frameName != nullptr);
}

} // namespace

CheckOtherHero* CheckOtherHero::create(const game::m_ranks_show& team)
{
    CheckOtherHero* view = new CheckOtherHero();
    if (!view->initWithHeros(team))
    {
        CCLog("CheckOtherHero: the view could not be built; not shown");
        // A failed build returns before the view joins the scene, so no parent holds it and it can
        // be deleted directly. The destructor frees the heroes and items taken over so far.
        delete view;
        return nullptr;
    }
    // From here the running scene's reference keeps the view alive. With no scene running, the
    // caller has to retain it before the pool is drained.
    view->autorelease();
    return view;
}

// A second call before the view opens replaces the first name.
void CheckOtherHero::expectPlayer(const std::string& name)
{
    expectedPlayer() = name;
}

CheckOtherHero* CheckOtherHero::create(const game::m_users_show& team)
{
    // The two replies carry the same fields under the same numbers.
    game::m_ranks_show same;
    // Writing the message out and reading it back changes its type without a copy for each field,
    // and lets one path build both views.
    same.ParseFromString(team.SerializeAsString());
    return create(same);
}

// The selection starts at a value of its own; starting at 0 would make the first showing of hero 0
// look like a repeat and be skipped.
CheckOtherHero::CheckOtherHero()
    : m_close(nullptr)
    , m_card(nullptr)
    , m_selected(kNothingSelected)
    , m_skillIcons()
    , m_skillFrames()
    , m_itemIcons()
    , m_itemFrames()
    , m_heroPage(nullptr)
    , m_renownPage(nullptr)
    , m_background(nullptr)
    , m_playerName(nullptr)
{
}

CheckOtherHero::~CheckOtherHero()
{
    // Items and learnt skills leave their heroes as they go, before the heroes do.
    m_worn.clear();
    for (Hero* hero : m_heroes)
    {
        delete hero;
    }
    // Pays back the retain in showRenownPage; the page may be off the view at this point, with no
    // parent to hold it.
    if (m_renownPage)
    {
        m_renownPage->release();
    }
}

bool CheckOtherHero::initWithHeros(const game::m_ranks_show& team)
{
    std::map<int, Hero*> heroes;
    rebuildTeam(team, heroes);
    // Items and skills find their owner in the map, so the heroes must be placed first. Surplus
    // heroes are gone by then too, and what belonged to them finds no owner and is passed over.
    attachItems(team, heroes);
    attachSkills(team, heroes);
    copyRenowns(team);
    if (!initWithHeros(heroes))
    {
        return false;
    }
    setTouchPriority(kTouchPriority);
    if (CCScene* scene = CCDirector::sharedDirector()->getRunningScene())
    {
        scene->addChild(this, kZOrder);
    }
    return true;
}

void CheckOtherHero::rebuildTeam(const game::m_ranks_show& team, std::map<int, Hero*>& heroes)
{
    const bool withFates = team.card_fates_size() > 0;
    for (int i = 0; i < team.cards_size(); ++i)
    {
        Hero* hero = getHero(team.cards(i));
        if (!hero)
        {
            continue;
        }
        // Fate list i belongs to card i, so the index must count skipped cards as well; counting
        // only the heroes built would shift the lists of those after a skipped card.
        if (withFates && i < team.card_fates_size())
        {
            for (int fate : team.card_fates(i).fates())
            {
                hero->SetFateEnabled(fate);
            }
        }
        // Hands the hero over, and it may be deleted inside, so it must not be used after this
        // call.
        keepAtPosition(hero, heroes);
    }
    // The map is sorted by position, so the heroes at the highest positions are dropped, whatever
    // order the cards came in.
    while (heroes.size() > static_cast<size_t>(kMaxHeroes))
    {
        const auto last = std::prev(heroes.end());
        CCLog("CheckOtherHero: a ninth hero at position %d left out", last->first);
        delete last->second;
        heroes.erase(last);
    }
}

// Owns the hero from the call on: it goes into the map or is deleted. Of two cards with the same
// position the first one stays, and positions of 0 or below are refused.
void CheckOtherHero::keepAtPosition(Hero* hero, std::map<int, Hero*>& heroes)
{
    const int position = hero->GetPosition();
    if (position <= 0 || heroes.count(position) > 0)
    {
        CCLog("CheckOtherHero: hero %d at position %d has no place of its own; left out", hero->GetID(), position);
        delete hero;
        return;
    }
    heroes[position] = hero;
}

void CheckOtherHero::attachItems(const game::m_ranks_show& team, std::map<int, Hero*>& heroes)
{
    for (const game::Equip& item : team.equips())
    {
        const int kind = Helper::getEquipTypeByID(item.equip_type());
        Hero* owner = ownerOf(heroes, item.position());
        // An item whose position leads to no placed hero is passed over without a log line.
        if (!owner)
        {
            continue;
        }
        if (!knownItem(kind, item.equip_type()))
        {
            CCLog("CheckOtherHero: no item %d; left out", item.equip_type());
            continue;
        }
        // Storing the owner here keeps the item alive as long as the view; without it the record
        // would be deleted at once while its hero still needs it.
        m_worn.push_back(makeItem(kind, item.equip_type(), owner));
    }
}

void CheckOtherHero::attachSkills(const game::m_ranks_show& team, std::map<int, Hero*>& heroes)
{
    for (const game::Skill& learnt : team.skills())
    {
        Hero* owner = ownerOf(heroes, learnt.position());
        if (!owner)
        {
            continue;
        }
        if (!CDataManager::Instance()->GetSkill(learnt.skill_type()))
        {
            CCLog("CheckOtherHero: no skill %d; left out", learnt.skill_type());
            continue;
        }
        std::shared_ptr<Skill> skill(new Skill(learnt.skill_type()));
        skill->setUniqueId(learnt.id());
        skill->setLevel(learnt.level());
        skill->setPosition(learnt.position());
        skill->setExp(learnt.exp());
        // Slot 0 is the hero's own skill, and a hero holds no skill twice: such a skill goes.
        if (owner->SetSkill(skill.get(), Helper::getSkillPosition(learnt.position()), true))
        {
            // Only a skill the hero accepted is kept. A refused one is deleted at the end of this
            // pass, when its only owner goes.
            m_worn.push_back(skill);
        }
    }
}

// The renown page is opened later, when the reply may be gone, so the records are copied into a
// message of the type that onRecvRenown takes.
void CheckOtherHero::copyRenowns(const game::m_ranks_show& team)
{
    m_renowns.reset(new game::m_renowns_index());
    for (const game::Renown& renown : team.renowns())
    {
        *m_renowns->add_renowns() = renown;
    }
}

// The map gives the heroes by rising position, and the list closes the gaps: positions 1, 3 and 4
// become indices 0, 1 and 2, which the strip and the selection use.
bool CheckOtherHero::initWithHeros(std::map<int, Hero*>& heroes)
{
    // The heroes are taken over before anything can fail, so the destructor frees them even when
    // the widgets cannot be built.
    for (const auto& placed : heroes)
    {
        m_heroes.push_back(placed.second);
    }
    if (!UILayer::init())
    {
        return false;
    }
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    m_background = UIImageView::create();
    m_background->loadTexture(kBackground);
    m_background->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_background->setPosition(CCPoint(window.width / 2.0f, window.height / 2.0f));
    addWidget(m_background);
    UIImageView* banner = UIImageView::create();
    banner->loadTexture(kBanner);
    banner->setPosition(kBannerPosition);
    m_background->addChild(banner);
    addPlayerName(banner);
    m_heroPage = UILayer::create();
    ViewHelper::attachTo(m_heroPage, ViewHelper::kAttachCentre);
    addChild(m_heroPage);
    m_card = createNode<HeroCard_layer>();
    if (!m_card)
    {
        return false;
    }
    m_heroPage->addChild(m_card);
    _initSkills();
    _initEquipments();
    addStrip();
    addCloseButton();
    // Fills the card and slots made above, so it comes after them. For a team with no heroes,
    // index 0 equals the count and the renown page opens straight away.
    _updateSelectShowHero(0);
    setTouchEnabled(true);
    return true;
}

void CheckOtherHero::_initSkills()
{
    for (int i = 0; i < kSlots; ++i)
    {
        CCNode* slot = CCNode::create();
        m_skillIcons[i] = CCSprite::create();
        m_skillIcons[i]->setScale(kSkillIconScale);
        m_skillFrames[i] = CCSprite::create();
        slot->addChild(m_skillIcons[i]);
        // Added after the icon, so the frame is drawn over the picture.
        slot->addChild(m_skillFrames[i]);
        slot->setPosition(CCPoint(kSkillColumnX, kTopSlotY - kSlotStep * static_cast<float>(i)));
        m_heroPage->addChild(slot);
        // Scales multiply: the icon's 0.9 inside the slot's 0.8 shows at 0.72, the frame at 0.8.
        slot->setScale(kSlotScale);
    }
}

void CheckOtherHero::_initEquipments()
{
    for (int i = 0; i < kSlots; ++i)
    {
        CCNode* slot = CCNode::create();
        m_itemFrames[i] = CCSprite::create();
        m_itemIcons[i] = CCSprite::create();
        // Added before the icon, the other way round from the skill slots, so here the picture is
        // drawn over its frame.
        slot->addChild(m_itemFrames[i]);
        slot->addChild(m_itemIcons[i]);
        slot->setPosition(CCPoint(kItemColumnX, kTopSlotY - kSlotStep * static_cast<float>(i)));
        m_heroPage->addChild(slot);
        slot->setScale(kSlotScale);
    }
}

void CheckOtherHero::addStrip()
{
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    HeroHeadListLayer* strip = HeroHeadListLayer::create(m_heroes);
    // Without the strip the view still works and shows the first hero.
    if (!strip)
    {
        return;
    }
    // The strip gets the same list the view selects from, so the index it reports can be used on
    // m_heroes directly.
    strip->m_pOwnerTarget = this;
    strip->m_pOwnerCallback = heroheadtouched_selector(CheckOtherHero::selectHero);
    // Measured from the middle of the window: at a height of 960 the strip stands at 480 + 225 =
    // 705.
    strip->setPosition(CCPoint(kStripOffset.x, window.height / 2.0f + kStripOffset.y));
    addChild(strip, kStripZOrder);
}

void CheckOtherHero::addPlayerName(UIImageView* banner)
{
    m_playerName = UILabel::create();
    m_playerName->setName(kPlayerNameLabel);
    m_playerName->setFontName(GameFont::kHeading);
    m_playerName->setFontSize(kPlayerNameSize);
    m_playerName->setColor(kPlayerNameColour);
    // Empty when no name was expected, and the label then shows nothing.
    m_playerName->setText(expectedPlayer().c_str());
    ViewHelper::addTextBorder(m_playerName);
    banner->addChild(m_playerName);
    // One request, one view: a later reply no row asked for names nobody.
    expectedPlayer().clear();
}

void CheckOtherHero::addCloseButton()
{
    m_close = UIButton::create();
    m_close->loadTextures(kCloseNormal, kClosePressed, "");
    m_close->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_close->setPosition(kClosePosition);
    m_close->setTouchEnabled(true);
    m_background->addChild(m_close);
    // Raised above the banner, which is a child of the same background.
    m_close->setZOrder(kCloseZOrder);
    m_close->setScale(kCloseScale);
    m_close->setVisible(true);
    m_close->setReleaseListener(this, callfuncO_selector(CheckOtherHero::_clickCloseCallback));
}

void CheckOtherHero::onEnter()
{
    UILayer::onEnter();
}

void CheckOtherHero::onExit()
{
    UILayer::onExit();
}

bool CheckOtherHero::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // The widgets react here, but their answer is not used: the view claims each touch, also one
    // that hits nothing.
    UILayer::ccTouchBegan(touch, event);
    return true;
}

void CheckOtherHero::selectHero(int index)
{
    // Tested before the cast, because -1 as an unsigned number would turn into a huge index.
    if (index >= 0)
    {
        _updateSelectShowHero(static_cast<unsigned int>(index));
    }
}

void CheckOtherHero::_updateSelectShowHero(unsigned int index)
{
    const size_t count = m_heroes.size();
    // The index may equal the count, which is the renown page's place: with 5 heroes, 0 to 4 show
    // a hero, 5 the renowns, and 6 is ignored. Choosing the page already shown does nothing.
    if (index > count || index == m_selected)
    {
        return;
    }
    m_selected = index;
    if (index == count)
    {
        showRenownPage();
    }
    else
    {
        showHeroPage(index);
    }
}

// Makes the page on the first visit and uses it again later. If it cannot be made, the hero page
// stays visible, since it is hidden only further down.
void CheckOtherHero::showRenownPage()
{
    if (!m_renownPage)
    {
        m_renownPage = ShengwangLayer::create();
        if (!m_renownPage)
        {
            return;
        }
        ViewHelper::attachTo(m_renownPage, ViewHelper::kAttachCentre);
        // One lower than the view's own priority, so the page is asked before the view claims the
        // touch.
        m_renownPage->setTouchPriority(getTouchPriority() - 1);
        // This extra reference keeps the page alive while showHeroPage has it off the view.
        m_renownPage->retain();
    }
    if (m_renowns)
    {
        m_renownPage->onRecvRenown(m_renowns.get());
    }
    m_heroPage->setVisible(false);
    m_renownPage->setheros(m_heroes);
    if (!m_renownPage->getParent())
    {
        addChild(m_renownPage, kRenownZOrder);
    }
}

// The index must be below the number of heroes, which _updateSelectShowHero has checked.
void CheckOtherHero::showHeroPage(unsigned int index)
{
    m_heroPage->setVisible(true);
    if (m_renownPage && m_renownPage->getParent())
    {
        // No cleanup, because the same page is added again on the next visit.
        m_renownPage->removeFromParentAndCleanup(false);
    }
    Hero* hero = m_heroes[index];
    if (m_card)
    {
        m_card->setHero(hero);
    }
    _updateSkill(hero);
    _updateEquipment(hero);
}

void CheckOtherHero::_updateSkill(Hero* hero)
{
    for (int slot = 0; slot < kSlots; ++slot)
    {
        Skill* skill = hero->GetSkill(slot);
        if (!skill)
        {
            showSlot(m_skillIcons[slot], m_skillFrames[slot], image(kEmptySkill), nullptr);
            continue;
        }
        const cSkillItem* row = CDataManager::Instance()->GetSkill(skill->GetID());
        // No frame is shown when the table lacks the skill or its star is outside 2 to 6.
        const char* frame = row ? frameOf(kSkillFrames, cSkillItem::StarOf(*row)) : nullptr;
        showSlot(m_skillIcons[slot], m_skillFrames[slot], image(skill->GetSImageName()), frame);
    }
}

void CheckOtherHero::_updateEquipment(Hero* hero)
{
    Equipment* const worn[kSlots] = {hero->GetWeapon(), hero->GetArmor(), hero->GetHorse(), hero->GetOrnament()};
    for (int slot = 0; slot < kSlots; ++slot)
    {
        Equipment* item = worn[slot];
        if (!item)
        {
            showSlot(m_itemIcons[slot], m_itemFrames[slot], image(kEmptyItems[slot]), nullptr);
            continue;
        }
        int star = 0;
        // The star counts only when the lookup succeeds; an item without one is shown with no
        // frame.
        const bool rated = CDataManager::Instance()->FindStarById(item->GetID(), star);
        showSlot(m_itemIcons[slot], m_itemFrames[slot], image(item->GetSImageName()),
                 rated ? frameOf(kItemFrames, star) : nullptr);
    }
}

void CheckOtherHero::_clickCloseCallback(CCObject*)
{
    PlayMusicMgr::playClick();
    // The touch that closes the view is still being handled by it.
    retain();
    // Lowers the count only when the pool is drained, so it may stand before the removal and the
    // view still outlives this call.
    autorelease();
    removeFromParentAndCleanup(false);
}
