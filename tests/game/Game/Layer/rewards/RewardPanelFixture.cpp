/*
 * Puts the player, the guide and the reward panel into a known state around each test, and reads
 * widget trees back as plain strings. SetUp adds the data manager and a player to the scene shell.
 * The widget helpers work only on the root they are given, whereas addHero and addProp write to
 * the player singleton, so they belong after SetUp.
 */
#include "RewardPanelFixture.h"

#include "CCDirector.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GuideLayer.h"
#include "network/RewardPanel.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr int kPlayerLevel = 2;
constexpr int kPastTheGuide = 15;

// Walks the tree depth first and lists a parent before its children, which gives the order of
// labelTexts and pictures. A match is searched further for nested matches, while the starting
// widget itself is never tested.
template <class Widget>
void collect(UIWidget* widget, std::vector<Widget*>& found)
{
    CCArray* children = widget->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        UIWidget* child = static_cast<UIWidget*>(children->objectAtIndex(i));
        if (Widget* match = dynamic_cast<Widget*>(child))
        {
            found.push_back(match);
        }
        collect(child, found);
    }
}

} // namespace

void RewardPanelFixture::SetUp()
{
    SceneShellFixture::SetUp();
    // When the base set-up leaves no view, the data manager and the player stay untouched.
    if (!view)
    {
        return;
    }
    CDataManager::Create();
    PlayerRecord* player = PlayerRecord::GetSingletonPtr();
    player->setLevel(kPlayerLevel);
    player->setNewbie(kPastTheGuide);
    GuideLayer::m_current_index = 100;
}

void RewardPanelFixture::TearDown()
{
    // The maker and the guide values are static, so they would carry over into the next test.
    RewardPanel::setMaker(nullptr);
    GuideLayer::purge();
    GuideLayer::m_current_index = 0;
    GuideLayer::m_guide_list.clear();
    SceneShellFixture::TearDown();
    // Goes last, so the design data is still there while the shell is torn down.
    CDataManager::Destory();
}

std::string RewardPanelFixture::text(const char* key)
{
    return StringManager::GetSingletonPtr()->GetString(key);
}

UIWidget* RewardPanelFixture::widgetIn(UIWidget* root, const char* name)
{
    return root ? root->getChildByName(name) : nullptr;
}

std::string RewardPanelFixture::titleOf(UIWidget* root, const char* button)
{
    // The cast gives null for a missing root, a missing name and a widget of another class alike,
    // so all three read "(no button)".
    UIButton* found = dynamic_cast<UIButton*>(widgetIn(root, button));
    return found ? found->getTitleText() : "(no button)";
}

std::vector<std::string> RewardPanelFixture::labelTexts(UIWidget* items)
{
    std::vector<UILabel*> labels;
    collect(items, labels);
    std::vector<std::string> texts;
    for (UILabel* label : labels)
    {
        texts.push_back(label->getStringValue());
    }
    return texts;
}

std::vector<std::string> RewardPanelFixture::pictures(UIWidget* items)
{
    std::vector<UIImageView*> images;
    collect(items, images);
    std::vector<std::string> names;
    for (UIImageView* image : images)
    {
        names.push_back(image->getTextureName());
    }
    return names;
}

void RewardPanelFixture::addHero(int type, int level)
{
    Hero* hero = new Hero();
    hero->SetID(type);
    hero->SetLevel(level);
    PlayerRecord::GetSingletonPtr()->AddHero(hero);
}

void RewardPanelFixture::addProp(int type, int count)
{
    Consumable* prop = new Consumable(type);
    prop->setCount(count);
    PlayerRecord::GetSingletonPtr()->addConsumable(prop);
}
