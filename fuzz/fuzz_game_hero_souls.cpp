// The heroes as the game server sends them, each also read as a soul stack (its type and its
// potential as the count), and a recruit reply naming the last hero's id (a new id when its
// stage is odd): whatever types, counts, stages and experience the bytes decode to, the soul
// rows, the inherit rows, the transfer preview and the recruit reply stay within their tables.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "FuzzDeclaredLayout.h"
#include "FuzzGLContext.h"
#include "FuzzRecordTables.h"
#include "Game/Record/Ghost.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/heroes/HeroListYuanshenItem.h"
#include "Game/Scene/heroes/SC_ChuanGong.h"
#include "Game/Scene/heroes/SC_Wujiang.h"
#include "Game/Scene/heroes/WujiangJichengItem.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "network/ReplyEffects.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
const int kCap = 36;

// Feeds the rows straight from the record, so it shows what ReplyEffects stored and needs both
// heroCards and souls to have run. Rows come from create() and are never released here: they
// belong to the pool the caller pushed. A row that could not be made is skipped.
void fillRows(PlayerRecord* record)
{
    for (unsigned int i = 0; i < record->GetPackHeroNum(); ++i)
    {
        if (WujiangJichengItem* row = WujiangJichengItem::create())
        {
            row->setHero(record->GetPackHero(i));
        }
    }
    for (Ghost* ghost : record->getGhostList())
    {
        if (HeroListYuanshenItem* row = HeroListYuanshenItem::create())
        {
            row->setGhost(ghost);
        }
    }
}

// Pairs each card with the one before it: cards A, B, C give the previews (A, B) and (B, C),
// receiver first. A single card gives none, and starting at 1 keeps i - 1 in range.
void preview(const game::m_cards_index& reply)
{
    for (int i = 1; i < reply.cards_size(); ++i)
    {
        const game::Card& receiver = reply.cards(i - 1);
        const game::Card& consumed = reply.cards(i);
        // The potential is passed in hundredths, divided as a float so the fraction survives: 250
        // becomes 2.5.
        SC_ChuanGong::previewLevel(receiver.exp(), consumed.exp(), static_cast<float>(consumed.potential()) / 100.0f,
                                   receiver.stage(), kCap);
    }
}

// Needs at least one card, since it takes the last by index; the entry point turns empty replies
// away.
void recruit(const game::m_cards_index& reply)
{
    SC_Wujiang* scene = new SC_Wujiang();
    if (scene->init())
    {
        const game::Card& last = reply.cards(reply.cards_size() - 1);
        game::m_card_ghosts_destroy recruited;
        // Stage 3 turns id "h7" into "h7r", stage 4 leaves "h7". A negative odd stage also counts
        // as odd, its remainder being -1.
        recruited.set_id(last.stage() % 2 ? last.id() + "r" : last.id());
        // "g0" is the id the entry point gives the stack built from the first card.
        HeroListYuanshenItem::setSelectedGhost("g0");
        scene->onRecvYuanshenZhaomu(&recruited);
    }
    // Runs whether or not init succeeded; cleanup comes first because release gives up the
    // reference that new returned.
    scene->cleanup();
    scene->release();
}

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_game_hero_souls");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    ResManager* paths = ResManager::GetSingletonPtr();
    for (const LayoutDeclaration& declaration : {SC_Wujiang::layoutDeclaration(), WujiangJichengItem::layoutDeclaration(),
                                                 HeroListYuanshenItem::layoutDeclaration()})
    {
        fuzzkit::writeDeclaredLayout(declaration, paths->GetJsonPath(declaration.layout.c_str()));
    }
    CCFontLibrary::shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    game::m_cards_index reply;
    if (!reply.ParseFromArray(data, static_cast<int>(size)) || reply.cards_size() == 0)
    {
        return 0;
    }
    // Pushed only after the early return, so each push meets its pop.
    CCPoolManager::sharedPoolManager()->push();
    ReplyEffects::heroCards(reply);
    game::m_card_ghosts_index souls;
    for (int i = 0; i < reply.cards_size(); ++i)
    {
        game::CardGhost& stack = *souls.add_card_ghosts();
        // Numbered by position, so stack ids stay distinct even when cards repeat an id.
        stack.set_id("g" + std::to_string(i));
        stack.set_card_type(reply.cards(i).card_type());
        stack.set_num(reply.cards(i).potential());
    }
    ReplyEffects::souls(souls);
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    fillRows(record);
    preview(reply);
    recruit(reply);
    // The record is a singleton that outlives this input; emptying it keeps these heroes and souls
    // out of the next one.
    record->RemoveAllHero();
    record->RemoveAllGhost();
    HeroListYuanshenItem::setSelectedGhost("");
    GuideLayer::purge();
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    // Must follow the pop: pooled nodes hold their textures until then, and a texture still held
    // is not removed.
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
