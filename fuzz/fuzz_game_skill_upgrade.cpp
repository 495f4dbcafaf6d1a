// A skill list and an upgrade reply as the game server may send them: whatever the bytes
// decode to, the skill upgrade lays out the candidates, feeds every one of them, previews
// the total and applies the reply, without touching a skill the list no longer holds.

#include <cstddef>
#include <cstdint>

#include "Common/ResManager.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/GUI/UIImageView.h"
#include "FuzzDeclaredLayout.h"
#include "FuzzGLContext.h"
#include "FuzzRecordTables.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/Skill.h"
#include "Game/Scene/skills/SkillFeedBoard.h"
#include "Game/Scene/skills/Skill_updata_Layer.h"
#include "cocoa/CCPoolManager.h"
#include "game.pb.h"
#include "network/ReplyEffects.h"
#include "platform/linux/CCFontLibrary.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

const int kSurfaceSide = 16;

void feedEveryChip(Skill_updata_Layer* layer)
{
    for (bool left : {true, false})
    {
        // Feeding changes nothing of the chip lists, only their flags.
        const size_t count = layer->board().chips(left).size();
        for (size_t i = 0; i < count; ++i)
        {
            extension::UIImageView* icon = layer->board().chips(left)[i].icon;
            left ? layer->OnTouchDragLeft(icon) : layer->OnTouchDragRight(icon);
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
    fuzzkit::loadRecordTables("fuzz_game_skill_upgrade");
    fuzzkit::openHeadlessContext(kSurfaceSide);
    const LayoutDeclaration declaration = Skill_updata_Layer::layoutDeclaration();
    fuzzkit::writeDeclaredLayout(declaration, ResManager::GetSingletonPtr()->GetJsonPath(declaration.layout.c_str()));
    CCFontLibrary::shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    game::m_skills_index list;
    if (!list.ParseFromArray(data, static_cast<int>(size)) || list.skills_size() == 0)
    {
        return 0;
    }
    CCPoolManager::sharedPoolManager()->push();
    ReplyEffects::skills(list);
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    Skill* target = record->GetSkillNum() > 0 ? record->GetSkillByIndex(0) : nullptr;
    Skill_updata_Layer* layer = Skill_updata_Layer::create();
    layer->retain();
    layer->setSkill(target);
    layer->onEnter();
    feedEveryChip(layer);
    layer->visit();
    // The reply carries the last listed skill's numbers; odd sizes answer as the innate kind.
    const game::Skill& last = list.skills(list.skills_size() - 1);
    game::m_skills_update update;
    update.set_level(last.level());
    update.set_exp(last.exp());
    game::m_skills_talent talent;
    talent.set_level(last.level());
    talent.set_exp(last.exp());
    layer->OnRecvSkillUpdate(size % 2 == 0 ? static_cast<google::protobuf::Message*>(&update) : &talent);
    layer->visit();
    layer->onExit();
    layer->release();
    record->RemoveAllSkill();
    extension::ActionManager::purgeActionManager();
    extension::UIHelper::purgeUIHelper();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}
