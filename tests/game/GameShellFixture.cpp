/*
 * Gives each test a game shell without leftovers by destroying its singletons one by one. The same
 * restart serves a test that wants a second run and the teardown, and SetUp clears the settings
 * objects before the base fixture prepares its directories.
 */
#include "GameShellFixture.h"

#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StringManager.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/GameEnable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/lists/gift_bag_data.h"
#include "Game/Record/lists/handbook_record.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "Game/Record/lists/pskill_data.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "platform/linux/CCUserDefaultStore.h"
#include "support/user_default/CCUserDefault.h"

void GameShellFixture::restart()
{
    handbook_record::destory();
    delete PlayerRecord::m_ptr;
    GameEnable::Destory();
    pskill_data::destory();
    item_to_buy_data::destory();
    gift_bag_data::destory();
    CDataManager::Destory();
    PlayMusicMgr::destroy();
    PlayMusicMgr::setAudioFacade(nullptr);
    DataContainer::purge();
    ResManager::destroy();
    StringManager::destroy();
    MessageCenter::purge();
    // Settings still in memory must reach the disk before the purges below drop them. A failed
    // flush ends restart here, with the settings objects left in place.
    ASSERT_TRUE(engine2d::CCUserDefault::sharedUserDefault()->flush());
    engine2d::CCUserDefault::purgeSharedUserDefault();
    engine2d::CCUserDefaultStore::purgeSharedStore();
}

void GameShellFixture::SetUp()
{
    // A settings store left by an earlier test without this fixture reads and writes another
    // directory's file: the test's settings would not survive its restart.
    engine2d::CCUserDefault::purgeSharedUserDefault();
    engine2d::CCUserDefaultStore::purgeSharedStore();
    ResourceTreeFixture::SetUp();
}

void GameShellFixture::TearDown()
{
    // Comes before the base teardown because it still writes the settings file.
    restart();
    ResourceTreeFixture::TearDown();
}
