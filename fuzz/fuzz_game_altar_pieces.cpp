// A hero list and a soul list as the game server may send them, and an altar total: whatever
// the bytes decode to, the altar lays out its sacrifices, gives every one of them, books the
// accepted sacrifice into the record and shows the total's level, without touching a hero or
// a stack the record no longer holds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIHelper.h"
#include "FuzzGLContext.h"
#include "FuzzRecordTables.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/altar/KouJuePieceBoard.h"
#include "Game/Scene/altar/SC_KouJue.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "network/ReplyEffects.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;
// A stack is given at most this many souls a run, whatever count it claims.
const int kMostSoulsGiven = 20;

extension::UIDragPanel* panel()
{
    extension::UIDragPanel* made = extension::UIDragPanel::create();
    made->setSize(CCSizeMake(260.0f, 290.0f));
    made->retain();
    return made;
}

void giveEverything(KouJuePieceBoard& board)
{
    for (size_t i = 0; i < board.heroes().size(); ++i)
    {
        board.useHero(*board.heroPiece(static_cast<int>(i)));
    }
    for (size_t i = 0; i < board.souls().size(); ++i)
    {
        S_Piece_Info& stack = *board.soulPiece(static_cast<int>(i));
        for (int given = 0; given < kMostSoulsGiven && stack.selectable; ++given)
        {
            board.useSoul(stack);
        }
    }
}

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_game_altar_pieces");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    CCFontLibrary::shared();
    return 0;
}

// The first byte says how many of the next bytes are the hero list; then the altar total
// (four bytes) when there are enough; the rest is the soul list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
    {
        return 0;
    }
    const size_t heroBytes = std::min<size_t>(data[0], size - 1);
    game::m_cards_index heroes;
    game::m_card_ghosts_index souls;
    if (!heroes.ParseFromArray(data + 1, static_cast<int>(heroBytes)))
    {
        return 0;
    }
    size_t rest = 1 + heroBytes;
    int32_t total = 0;
    if (size - rest >= sizeof(total))
    {
        std::memcpy(&total, data + rest, sizeof(total));
        rest += sizeof(total);
    }
    if (!souls.ParseFromArray(data + rest, static_cast<int>(size - rest)))
    {
        return 0;
    }
    CCPoolManager::sharedPoolManager()->push();
    ReplyEffects::heroCards(heroes);
    ReplyEffects::souls(souls);
    SC_KouJue::levelOf(total);
    extension::UIDragPanel* heroPanel = panel();
    extension::UIDragPanel* soulPanel = panel();
    KouJuePieceBoard board(nullptr, nullptr, nullptr);
    board.reset(heroPanel, soulPanel);
    giveEverything(board);
    heroPanel->getRenderer()->visit();
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    board.consumeFed(*record);
    board.reset(heroPanel, soulPanel);
    heroPanel->release();
    soulPanel->release();
    record->RemoveAllHero();
    record->RemoveAllGhost();
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
