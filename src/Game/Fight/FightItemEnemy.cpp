/*
 * Gives the defending tile its own rules for hit points and for NPC names and portraits; the base
 * class calls both overrides while it fills the tile and after hits.
 */
#include "Game/Fight/FightItemEnemy.h"

#include <cstdio>

#include "Common/CreateNode.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Record/CDataManager.h"

namespace {

constexpr const char* kHiddenHp = "???";

} // namespace

FightItemEnemy* FightItemEnemy::create()
{
    return createNode<FightItemEnemy>();
}

// 999999 is still printed and 1000000 becomes the mask; the stored hit points are not changed.
std::string FightItemEnemy::hpText(int hp) const
{
    return hp > kShownHpLimit ? std::string(kHiddenHp) : FightItem::hpText(hp);
}

void FightItemEnemy::showNameAndPortrait(int cardType)
{
    if (cardType < kFirstNpc)
    {
        showHeroNameAndPortrait(cardType);
        return;
    }
    // Card type 8001 looks up "NPC_8001"; 32 bytes hold the prefix and any int.
    char key[32];
    std::snprintf(key, sizeof key, "NPC_%d", cardType);
    if (m_nameLabel)
    {
        const char* name = StringManager::GetSingletonPtr()->GetString(key);
        m_nameLabel->setText(name ? name : "");
    }
    CDataManager* tables = CDataManager::Instance();
    // Without tables or a picture name the portrait keeps its current image.
    const char* image = tables ? tables->GetImageSById(cardType) : nullptr;
    if (m_head && image)
    {
        m_head->loadTexture(ResManager::GetSingletonPtr()->GetImagePath(image));
    }
}

LayoutDeclaration FightItemEnemy::layoutDeclaration()
{
    return tileDeclaration("FightItemEnemy", kLayout);
}
