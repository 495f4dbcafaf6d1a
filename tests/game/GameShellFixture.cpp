#include "GameShellFixture.h"

#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Game/Record/CDataManager.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "platform/linux/CCUserDefaultStore.h"
#include "support/user_default/CCUserDefault.h"

void GameShellFixture::restart()
{
    CDataManager::Destory();
    PlayMusicMgr::destroy();
    PlayMusicMgr::setAudioFacade(nullptr);
    DataContainer::purge();
    ResManager::destroy();
    StringManager::destroy();
    MessageCenter::purge();
    ASSERT_TRUE(engine2d::CCUserDefault::sharedUserDefault()->flush());
    engine2d::CCUserDefault::purgeSharedUserDefault();
    engine2d::CCUserDefaultStore::purgeSharedStore();
}

void GameShellFixture::TearDown()
{
    restart();
    ResourceTreeFixture::TearDown();
}
