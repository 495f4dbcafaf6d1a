/*
 * Turns a packaged battle file into a running fight. The resource name becomes a full path, the
 * bytes are read whole, parsed into a battle and handed to a fight scene pushed over the current
 * one. Each stage answers false on failure and ends the chain, so the push comes last.
 */
#include "Game/Scene/role/StoredBattle.h"

#include <fstream>

#include "Common/ResManager.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "game.pb.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

using namespace engine2d;

const char StoredBattle::kFirstBattle[] = "battle_1.data";
const char StoredBattle::kSecondBattle[] = "battle_2.data";

bool StoredBattle::parse(const std::string& bytes, game::Battle& battle)
{
    // An empty file is not a recorded fight, though it would parse as one.
    return !bytes.empty() && battle.ParseFromString(bytes);
}

bool StoredBattle::readFile(const std::string& path, std::string& bytes)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
    {
        return false;
    }
    stream.seekg(0, std::ios::end);
    // tellg gives -1 when the seek failed; without the check below, the cast to size_t would ask
    // for a huge buffer.
    const std::streamoff size = stream.tellg();
    if (size < 0)
    {
        return false;
    }
    stream.seekg(0, std::ios::beg);
    bytes.assign(static_cast<size_t>(size), '\0');
    // For an empty file this reads 0 bytes and the comparison 0 == 0 holds, so the read succeeds
    // and it is parse that turns the file down.
    stream.read(&bytes[0], size);
    return stream.gcount() == size;
}

bool StoredBattle::load(const char* resourceName, game::Battle& battle)
{
    const std::string path =
        CCFileUtils::sharedFileUtils()->fullPathForFilename(ResManager::GetSingletonPtr()->GetPath(resourceName));
    std::string bytes;
    if (!readFile(path, bytes))
    {
        CCLog("stored battle %s cannot be read", path.c_str());
        return false;
    }
    if (!parse(bytes, battle))
    {
        CCLog("stored battle %s is not a complete battle", path.c_str());
        return false;
    }
    return true;
}

bool StoredBattle::play(const char* resourceName, bool fixedOwnName)
{
    game::Battle battle;
    if (!load(resourceName, battle))
    {
        return false;
    }
    FightScene* fight = FightScene::create();
    if (!fight)
    {
        return false;
    }
    fight->setFightData(&battle, false, false, fixedOwnName);
    SceneMgr::getInstance()->PushState(fight);
    return true;
}
