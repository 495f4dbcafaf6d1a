/*
 * Shows one soldier and plays the hits it takes. The scene fills the tile with setHeroData, queues
 * blood and damage for each hit with addDamageData, then starts numbers with runDamageAnimation.
 * When a number's delay ends, onDamage takes the oldest queued pair, stores the new hit points and
 * stamps the tile dead at zero; onDamageOver removes the number and refreshes the label. Hits must
 * therefore be queued in the order in which their numbers appear.
 */
#include "Game/Fight/FightItem.h"

#include <algorithm>
#include <cstdio>

#include "Common/AnimationHelper.h"
#include "Common/GameFont.h"
#include "Common/ResManager.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Game/Fight/FightSprites.h"
#include "Game/Fight/FightTrace.h"
#include "Game/Record/Hero.h"
#include "actions/CCCallFuncO.h"
#include "actions/CCDelayTime.h"
#include "actions/CCFadeIn.h"
#include "actions/CCMoveBy.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "actions/CCSpawn.h"
#include "base_nodes/CCNode.h"
#include "game.pb.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr const char* kFlashImage = "S_wk22.png";
constexpr const char* kNumberMap = "PVE31.png";
constexpr const char* kMinusImage = "PVE31_3.png";
constexpr float kStampDelay = 0.6f;
constexpr float kStampStep = 0.1f;
constexpr float kStampStartScale = 0.1f;
constexpr float kShakeDuration = 0.3f;
constexpr float kShakeDelay = 0.2f;
constexpr float kShakeDx = -20.0f;
constexpr int kFlashOpacity = 128;

std::string digits(int value)
{
    return std::to_string(value);
}

// Gives null for a missing tree, an absent name or a widget of another type, so callers need one
// null check for all three.
template <class Widget>
Widget* findIn(UIWidget* root, const char* name)
{
    return root ? dynamic_cast<Widget*>(UIHelper::instance()->seekWidgetByName(root, name)) : nullptr;
}

} // namespace

LayoutDeclaration FightItem::tileDeclaration(const char* owner, const char* layout)
{
    return LayoutDeclaration{owner,
                             layout,
                             {{"txt_hp", "UILabel"}, {"txt_name", "UILabel"}, {"img_hero", "UIImageView"},
                              {"img_dead", "UIImageView"}}};
}

FightItem::FightItem()
    : m_nameLabel(nullptr), m_head(nullptr), m_hpLabel(nullptr), m_deadStamp(nullptr), m_flash(nullptr),
      m_dead(false), m_heroType(0), m_position(0), m_hp(0), m_force(0)
{
}

bool FightItem::init()
{
    if (!UIWidget::init())
    {
        return false;
    }
    UIWidget* tree = UIHelper::instance()->createWidgetFromJsonFile(ResManager::GetSingletonPtr()->GetJsonPath(layoutFile()));
    if (tree)
    {
        addChild(tree);
    }
    // As the fight scene, a tile plays without its layout: each widget may be absent.
    m_hpLabel = findIn<UILabel>(tree, "txt_hp");
    m_nameLabel = findIn<UILabel>(tree, "txt_name");
    m_head = findIn<UIImageView>(tree, "img_hero");
    m_deadStamp = findIn<UIImageView>(tree, "img_dead");
    if (m_nameLabel)
    {
        m_nameLabel->setFontName(GameFont::kBody);
    }
    // The flash overlay is a child of the portrait, so it follows the portrait's shake and scale.
    // It stays transparent until a hit lands.
    if (m_head)
    {
        m_flash = UIImageView::create();
        m_flash->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(kFlashImage));
        m_flash->setOpacity(0);
        m_head->addChild(m_flash);
    }
    return true;
}

UIWidget* FightItem::getHeadImg()
{
    return m_head;
}

void FightItem::setHeroData(const game::BattleSoldier* soldier)
{
    if (!soldier)
    {
        return;
    }
    if (m_hpLabel)
    {
        m_hpLabel->setText(hpText(soldier->blood()).c_str());
    }
    // Virtual, as is hpText above, so a subclass can choose other sources for the name and
    // picture.
    showNameAndPortrait(soldier->card_type());
    setHeroType(soldier->card_type());
    setHeroPosition(soldier->position());
    setHeroHp(soldier->blood());
    setHeroForce(soldier->force());
    // Skills are appended to those already held, so the list equals the soldier's own when the
    // tile is filled once.
    for (int i = 0; i < soldier->skills_size(); ++i)
    {
        m_skills.push_back(soldier->skills(i));
    }
}

std::string FightItem::hpText(int hp) const
{
    return digits(hp);
}

void FightItem::showNameAndPortrait(int cardType)
{
    showHeroNameAndPortrait(cardType);
}

void FightItem::showHeroNameAndPortrait(int cardType)
{
    Hero hero;
    hero.SetID(cardType);
    if (m_nameLabel)
    {
        m_nameLabel->setText(hero.GetHeroName().c_str());
    }
    if (m_head && hero.GetHeadImageName())
    {
        m_head->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(hero.GetHeadImageName()));
    }
}

// The tile counts as dead at once, even without a stamp widget. The stamp itself waits 0.6 s, then
// takes three steps of 0.1 s to scales 1.2, 0.9 and 1.0, so it rests 0.9 s after the call.
void FightItem::setHeroDead()
{
    m_dead = true;
    FightTrace::record(FightTrace::kStamp, m_position);
    if (!m_deadStamp)
    {
        return;
    }
    m_deadStamp->setVisible(true);
    m_deadStamp->setOpacity(0);
    m_deadStamp->setScale(kStampStartScale);
    m_deadStamp->runAction(CCSequence::create(
        CCDelayTime::create(kStampDelay),
        CCSpawn::create(CCFadeIn::create(kStampStep), CCScaleTo::create(kStampStep, 1.2f), nullptr),
        CCScaleTo::create(kStampStep, 0.9f), CCScaleTo::create(kStampStep, 1.0f), nullptr));
}

// The two queues grow and shrink together; entry n of one belongs to entry n of the other.
void FightItem::addDamageData(int blood, int damage)
{
    m_bloods.push_back(blood);
    m_damages.push_back(damage);
}

void FightItem::runDamageAnimation(float delay, int, int damage)
{
    ResManager* res = ResManager::GetSingletonPtr();
    UILabelAtlas* number = UILabelAtlas::create();
    const std::string text = digits(damage);
    number->setProperty(text.c_str(), res->GetImagePath(kNumberMap), kGlyphWidth, kGlyphHeight, "0");
    // Hidden until onDamage, because the number is built when the hit is scheduled and not when it
    // lands.
    number->setVisible(false);
    // The tag carries the damage to onDamage, which records it in the trace.
    number->setTag(damage);
    UIWidget* holder = m_hpLabel ? static_cast<UIWidget*>(m_hpLabel) : this;
    holder->addChild(number);

    UIImageView* minus = UIImageView::create();
    minus->loadTexture(res->GetImagePath(kMinusImage));
    const float width = minus->getContentSize().width + number->getContentSize().width;
    // The cast drops the fraction to land on a whole unit: a joint width of 51 gives -25.5 and so
    // -25.
    minus->setPosition(CCPoint(static_cast<float>(static_cast<int>(-width / 2.0f)), 0.0f));
    number->addChild(minus);
    number->setPosition(numberStart(holder, number, minus));

    number->runAction(CCSequence::create(CCDelayTime::create(delay),
                                         CCCallFuncO::create(this, callfuncO_selector(FightItem::onDamage), number),
                                         nullptr));
}

// Computes in window coordinates, then converts to the holder's space. The extents left and right
// of the anchor are taken at the final scale, since the number grows after it is placed. With a
// window 640 wide, a portrait at x 620 and 31 units needed on the right, x becomes 609. The right
// limit is applied last and wins if both cannot hold.
CCPoint FightItem::numberStart(UIWidget* holder, UIWidget* number, UIWidget* minus) const
{
    if (!m_head)
    {
        return CCPoint(kNumberX, 0.0f);
    }
    const float scale = numberScale();
    const float width = number->getContentSize().width;
    const float anchor = number->getAnchorPoint().x * width;
    const float minusLeft = minus->getPosition().x - minus->getAnchorPoint().x * minus->getContentSize().width;
    const float left = std::min(-anchor, minusLeft) * scale;
    const float right = (width - anchor) * scale;
    const CCPoint figure = m_head->getRenderer()->convertToWorldSpace(CCPointZero);
    const float windowWidth = FightSprites::winSize().width;
    const float x = std::min(std::max(figure.x, -left), windowWidth - right);
    return holder->getRenderer()->convertToNodeSpace(CCPoint(x, figure.y - kNumberRise));
}

// The number rises for 0.5 s, grows for 0.1 s and holds for 0.5 s, so onDamageOver follows after
// 1.1 s. The shake, the flash and the new hit points do not wait for it.
void FightItem::onDamage(CCObject* object)
{
    UIWidget* number = dynamic_cast<UIWidget*>(object);
    if (number)
    {
        number->setVisible(true);
        FightTrace::record(FightTrace::kNumber, m_position, "", number->getTag());
        number->runAction(CCSequence::create(
            CCMoveBy::create(kNumberRiseTime, CCPoint(0.0f, kNumberRise)), CCScaleTo::create(kNumberScaleTime, numberScale()),
            CCDelayTime::create(kNumberHold),
            CCCallFuncO::create(this, callfuncO_selector(FightItem::onDamageOver), number), nullptr));
    }
    if (m_head)
    {
        m_head->runAction(AnimationHelper::getShakeAnimation(kShakeDelay, 1, kShakeDuration, kShakeDx, 0.0f));
    }
    if (m_flash)
    {
        m_flash->runAction(AnimationHelper::getFlashAnimation(kShakeDelay, 1, kShakeDuration, kFlashOpacity));
    }
    // The queued blood is the value before the hit: 1200 with 1500 damage gives 0, not -300. An
    // empty queue also leaves 0, which marks the tile dead below.
    int hp = 0;
    if (!m_bloods.empty())
    {
        hp = std::max(0, m_bloods.front() - m_damages.front());
        m_bloods.pop_front();
        m_damages.pop_front();
    }
    setHeroHp(hp);
    FightTrace::record(FightTrace::kHitPoints, m_position, "", hp);
    if (hp == 0)
    {
        setHeroDead();
    }
}

void FightItem::onDamageOver(CCObject* object)
{
    UIWidget* number = dynamic_cast<UIWidget*>(object);
    if (number)
    {
        number->removeFromParent();
    }
    // The label reads the stored hit points and not the removed number's result, so when hits
    // overlap it shows the latest value.
    if (m_hpLabel)
    {
        m_hpLabel->setText(hpText(m_hp).c_str());
    }
}

int FightItem::getHeroType() { return m_heroType; }
void FightItem::setHeroType(int type) { m_heroType = type; }
int FightItem::getHeroPosition() { return m_position; }
void FightItem::setHeroPosition(int position) { m_position = position; }
int FightItem::getHeroHp() { return m_hp; }
void FightItem::setHeroHp(int hp) { m_hp = hp; }
int FightItem::getHeroForce() { return m_force; }
void FightItem::setHeroForce(int force) { m_force = force; }
std::vector<int> FightItem::getHeroSkill() { return m_skills; }
void FightItem::setHeroSkill(const std::vector<int>& skills) { m_skills = skills; }
