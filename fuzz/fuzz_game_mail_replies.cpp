// The mail and friends replies as the game server may send them: whatever the bytes decode
// to, the mail screen sorts every mail into its tabs and composes each row's text within the
// row, the friends screen lists the friends and the players found with rows tagged in range,
// and the counter-attack result shows the fragment or the failure, without reading past what
// the reply holds. The first byte picks the reply; the rest is its message.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "FuzzDeclaredLayout.h"
#include "FuzzGLContext.h"
#include "FuzzRecordTables.h"
#include "FuzzResourceRoot.h"
#include "Game/Scene/social/SC_EnChou.h"
#include "Game/Scene/social/SC_XiaoXi.h"
#include "Game/Scene/social/XiaoXiFanJiResultLayer.h"
#include "PngWriter.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "network/DataContainer.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;

enum ReplyKind
{
    kMailList,
    kRelations,
    kSearch,
    kCounterAttack,
    kKindCount,
};

// A layout with every widget the declaration names, under one root panel.
void writeLayout(const LayoutDeclaration& declaration)
{
    fuzzkit::writeDeclaredLayout(declaration, ResManager::GetSingletonPtr()->GetJsonPath(declaration.layout.c_str()));
}

// The scheduler holds a scene from its construction on.
template <class Scene>
void dropScene(Scene* scene)
{
    scene->cleanup();
    scene->release();
}

void showMail(const std::string& bytes)
{
    game::m_messages_index list;
    if (!list.ParseFromString(bytes))
    {
        return;
    }
    DataContainer* state = DataContainer::getInstance();
    state->clearMessageData();
    state->addMessageData(&list);
    SC_XiaoXi* scene = new SC_XiaoXi();
    scene->buildPage();
    scene->onRecvMessages(&list);
    scene->visit();
    scene->OnTouchLingJiang(nullptr);
    scene->visit();
    scene->OnTouchLiuYan(nullptr);
    scene->visit();
    dropScene(scene);
}

void showFriends(const std::string& bytes, bool search)
{
    SC_EnChou* scene = new SC_EnChou();
    scene->buildPage();
    if (search)
    {
        game::m_relations_search found;
        if (found.ParseFromString(bytes))
        {
            DataContainer::getInstance()->clearAllFriead();
            DataContainer::getInstance()->addAllFriead(&found);
            scene->onRecvSearch(&found);
        }
    }
    else
    {
        game::m_relations_index relations;
        if (relations.ParseFromString(bytes))
        {
            DataContainer::getInstance()->clearrelationsData();
            DataContainer::getInstance()->addRelationsUser(&relations);
            scene->onRecvRelations(&relations);
        }
    }
    scene->visit();
    dropScene(scene);
}

void showCounterAttack(const std::string& bytes)
{
    game::m_fragments_create reply;
    if (!reply.ParseFromString(bytes))
    {
        return;
    }
    const bool won = reply.has_battle() && reply.battle().rank() > 0;
    XiaoXiFanJiResultLayer* panel = XiaoXiFanJiResultLayer::create();
    panel->setResult(&reply, won);
    panel->setData(&reply, won);
    panel->visit();
}

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzkit::loadRecordTables("fuzz_game_mail_replies");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    // The friends screen reads every widget of the shared layout the mail screen reads, and one more.
    writeLayout(SC_EnChou::layoutDeclaration());
    writeLayout(XiaoXiFanJiResultLayer::wonDeclaration());
    writeLayout(XiaoXiFanJiResultLayer::failedDeclaration());
    // The search box of the friends screen cannot be made without its frame.
    const std::string frame = resgen::PngWriter::flat(4, 4, {200, 200, 200, 255});
    fuzzkit::writeResource(ResManager::GetSingletonPtr()->GetImagePath("Gy62.png"),
                           reinterpret_cast<const uint8_t*>(frame.data()), frame.size());
    CCFontLibrary::shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    CCPoolManager::sharedPoolManager()->push();
    switch (data[0] % kKindCount)
    {
    case kMailList:
        showMail(bytes);
        break;
    case kRelations:
        showFriends(bytes, false);
        break;
    case kSearch:
        showFriends(bytes, true);
        break;
    default:
        showCounterAttack(bytes);
        break;
    }
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
