/*
 * Gives Lua scripts three classes whose functions read the game's tables, read and change the
 * player's record, and put panels on the running scene. A colon call puts its receiver at stack
 * slot 1, so script arguments start at slot 2 and the counts tested below include the receiver;
 * the number a handler returns tells Lua how many values it pushed. The three open functions bind
 * the handlers through one shared helper. The sorted hero ids are kept between calls: a script
 * runs sortHero first and then reads getAllHeroSort by zero-based index.
 */
#include "tolua/LuaDataManager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/StringManager.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Game/Layer/rewards/ChuangGuanGift.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/RecordMath.h"
#include "Game/SLayer/LuaChoseLayer.h"
#include "Game/SLayer/ToastLayer.h"
#include "Game/SLayer/ZhiDianReslt.h"
#include "Game/Scene/SceneMgr.h"
#include "LuaRecruitScriptHook.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "tolua++.h"
#include "tolua/LuaArgs.h"
#include "tolua_fix.h"

using engine2d::CCNode;
using engine2d::extension::CCArmature;

namespace {

// Names as tolua's registry knows them. CCNode has to match the name the engine's own bindings
// use, because it both checks an incoming parent and labels the returned armature.
const char kDataManagerType[] = "DataManager";
const char kPlayerRecordType[] = "PlayerRecord";
const char kLuaLayerType[] = "LuaLayer";
const char kNodeType[] = "CCNode";

// The star that starOf gives an id below 1.
const int kPlainStar = 2;

// Used where a script leaves out the count or the level: hasItem(7) asks for one of type 7 at
// level 1.
const int kDefaultCount = 1;
const int kDefaultLevel = 1;
const int kResultZOrder = 1;
const bool kPlainToast = true;

// The first two take a base name and a sheet number, the other three only a name: "fx" gives
// res/anim/fx0.png or res/anim/fx.png.
const char kSheetImagePattern[] = "res/anim/%s%d.png";
const char kSheetPlistPattern[] = "res/anim/%s%d.plist";
const char kSingleImagePattern[] = "res/anim/%s.png";
const char kSinglePlistPattern[] = "res/anim/%s.plist";
const char kExportPattern[] = "res/anim/%s.ExportJson";
// The export's own durations, loop and easing.
const int kExportDuration = -1;
const int kExportLoop = -1;
const int kExportEasing = 10000;

// The heroes `sortHero` ordered, by unique id: the record may drop or replace a hero between
// the sort and a later read.
std::vector<std::string>& sortedHeroIds()
{
    // One list for the whole program, refilled only by sortHero.
    static std::vector<std::string> ids;
    return ids;
}

// Callers use the pointer without a test, so the record has to exist before a script calls in.
PlayerRecord* player()
{
    return PlayerRecord::GetSingletonPtr();
}

int integerAt(lua_State* L, int index)
{
    return toluafix_tointeger(L, index, 0);
}

// True for a receiver plus exactly one number. lua_isnumber also accepts text that converts, so
// "12" passes like 12.
bool oneNumber(lua_State* L)
{
    return lua_gettop(L) == 2 && lua_isnumber(L, 2);
}

// Lua makes its own copy, so the text may be a temporary. Going through c_str() ends that copy at
// the first zero byte.
int pushText(lua_State* L, const std::string& text)
{
    lua_pushstring(L, text.c_str());
    return 1;
}

// The value arrives already computed, so the caller's getter runs even when the count is wrong;
// only the push depends on the test.
int pushNumberOnClassCall(lua_State* L, int value)
{
    if (lua_gettop(L) != 1)
    {
        return 0;
    }
    lua_pushnumber(L, value);
    return 1;
}

// The message carries no data, so a listener has to read the new numbers from the record. Callers
// therefore store first and announce after.
void announceNumbers()
{
    MessageCenter::getInstance()->pushMessage(GameEvent::kPlayerNumbersChanged, nullptr);
}

// Null until the director runs a scene, which is why callers test it before they build anything to
// add.
engine2d::CCScene* runningScene()
{
    return engine2d::CCDirector::sharedDirector()->getRunningScene();
}

// A script receives head image, star, name, id and level in this order. The returned 5 has to
// match the pushes, and the hero must not be null.
int pushHero(lua_State* L, const Hero* hero)
{
    lua_pushstring(L, hero->GetHeadImageName());
    lua_pushnumber(L, hero->GetStar());
    lua_pushstring(L, hero->GetHeroName().c_str());
    lua_pushnumber(L, hero->GetID());
    lua_pushnumber(L, hero->GetLevel());
    return 5;
}

// Turns a failed lookup into a log line and no results, so the script's variables become nil. The
// list name serves only the log.
int pushHeroOrNothing(lua_State* L, const Hero* hero, const char* list, unsigned int index)
{
    if (!hero)
    {
        engine2d::CCLog("PlayerRecord.%s: no hero at index %u", list, index);
        return 0;
    }
    return pushHero(L, hero);
}

// ---- DataManager ----

// Unlike the tables' own lookup, ids below 1 are plain: none of them names a row, whatever
// kind the division gives it. Without tables, only the ids no table decides have a star.
bool starOf(int id, int& star)
{
    if (id < 1)
    {
        star = kPlainStar;
        return true;
    }
    const CDataManager* tables = CDataManager::Instance();
    return tables ? tables->FindStarById(id, star) : CDataManager::FindFixedStar(id, star);
}

int lua_DataManager_getNameByType(lua_State* L)
{
    const CDataManager* tables = CDataManager::Instance();
    if (!oneNumber(L) || !tables)
    {
        return 0;
    }
    // An id of no kind with a name has been logged by the lookup.
    const std::string name = tables->GetNameByID(integerAt(L, 2));
    // An empty name gives the script no value, so it tests for nil and not for an empty text.
    return name.empty() ? 0 : pushText(L, name);
}

int lua_DataManager_getDesByType(lua_State* L)
{
    const CDataManager* tables = CDataManager::Instance();
    if (!oneNumber(L) || !tables)
    {
        return 0;
    }
    const std::string description = tables->GetDesByID(integerAt(L, 2));
    return description.empty() ? 0 : pushText(L, description);
}

// Also bound as getImageHead. The result is pushed even when empty, where the name and description
// lookups return nothing.
int lua_DataManager_getImageByType(lua_State* L)
{
    CDataManager* tables = CDataManager::Instance();
    if (!oneNumber(L) || !tables)
    {
        return 0;
    }
    return pushText(L, tables->GetImageSById(integerAt(L, 2)));
}

int lua_DataManager_getHeroNameByType(lua_State* L)
{
    const CDataManager* tables = CDataManager::Instance();
    if (!oneNumber(L) || !tables)
    {
        return 0;
    }
    return pushText(L, tables->GetHeroName(integerAt(L, 2)));
}

// Works without the tables, unlike the lookups above, because starOf can fall back to the fixed
// stars.
int lua_DataManager_getStarByType(lua_State* L)
{
    if (!oneNumber(L))
    {
        return 0;
    }
    int star = 0;
    // False means that no star is known for the id; the script then gets no value instead of a 0
    // it could take for a star.
    if (!starOf(integerAt(L, 2), star))
    {
        return 0;
    }
    lua_pushnumber(L, star);
    return 1;
}

int lua_DataManager_getString(lua_State* L)
{
    if (lua_gettop(L) != 2 || !lua_isstring(L, 2))
    {
        return 0;
    }
    // The argument is a key, not the text itself. A number passes the test above too, and
    // lua_tostring turns it into text.
    return pushText(L, StringManager::GetSingletonPtr()->GetString(lua_tostring(L, 2)));
}

// ---- PlayerRecord: heroes ----

int lua_PlayerRecord_getHeroNum(lua_State* L)
{
    // The exclusive upper bound for getHero: with 3 heroes the valid indices are 0, 1 and 2.
    lua_pushnumber(L, player()->GetHeroNum());
    return 1;
}

int lua_PlayerRecord_getHero(lua_State* L)
{
    if (!oneNumber(L))
    {
        return 0;
    }
    const unsigned int index = LuaArgs::unsignedAt(L, 2);
    // The bound is tested before the record is asked, so an index past the end becomes null and a
    // log line.
    const Hero* hero = index < player()->GetHeroNum() ? player()->GetHero(index) : nullptr;
    return pushHeroOrNothing(L, hero, "getHero", index);
}

int lua_PlayerRecord_getPackHeroNum(lua_State* L)
{
    lua_pushnumber(L, player()->GetPackHeroNum());
    return 1;
}

// Indexes the pack list, whose numbering starts again at 0, separate from getHero's.
int lua_PlayerRecord_getPackHero(lua_State* L)
{
    if (!oneNumber(L))
    {
        return 0;
    }
    const unsigned int index = LuaArgs::unsignedAt(L, 2);
    const Hero* hero = index < player()->GetPackHeroNum() ? player()->GetPackHero(index) : nullptr;
    return pushHeroOrNothing(L, hero, "getPackHero", index);
}

// Collects the heroes of both lists, orders them with Hero::SortByStar and keeps only their unique
// ids for getAllHeroSort. Nothing here refreshes the order when the record changes, so a script
// has to call this again to pick up a new hero.
int lua_PlayerRecord_sortHero(lua_State* L)
{
    std::vector<std::string>& ids = sortedHeroIds();
    // Cleared before the argument test, so a wrong call leaves an empty order and not an old one.
    ids.clear();
    if (lua_gettop(L) != 1)
    {
        return 0;
    }
    std::vector<Hero*> heroes;
    for (unsigned int i = 0; i < player()->GetHeroNum(); ++i)
    {
        heroes.push_back(player()->GetHero(i));
    }
    for (unsigned int i = 0; i < player()->GetPackHeroNum(); ++i)
    {
        heroes.push_back(player()->GetPackHero(i));
    }
    // Empty slots go first, because the id loop below uses each pointer. Heroes A, null and B with
    // pack hero C shrink from 4 entries to 3.
    heroes.erase(std::remove(heroes.begin(), heroes.end(), nullptr), heroes.end());
    // std::sort is not stable: heroes that the comparator treats as equal may come out in either
    // order.
    std::sort(heroes.begin(), heroes.end(), Hero::SortByStar);
    for (const Hero* hero : heroes)
    {
        ids.push_back(hero->GetUniqueId());
    }
    return 0;
}

// Looks the hero up again by its saved id, so the values are current while the position dates from
// the last sort. A hero gone since then yields no values and later indices stay put, so nil does
// not mark the end of the list.
int lua_PlayerRecord_getAllHeroSort(lua_State* L)
{
    if (!oneNumber(L))
    {
        return 0;
    }
    const std::vector<std::string>& ids = sortedHeroIds();
    const unsigned int index = LuaArgs::unsignedAt(L, 2);
    const Hero* hero = index < ids.size() ? player()->getHeroByUniqueId(ids[index]) : nullptr;
    return pushHeroOrNothing(L, hero, "getAllHeroSort", index);
}

// Searches by type number, not by index. When the lookup finds none the script gets no value, and
// nothing is logged.
int lua_PlayerRecord_getHeroUniqueId(lua_State* L)
{
    if (!oneNumber(L))
    {
        return 0;
    }
    const Hero* hero = player()->getHeroByType(integerAt(L, 2));
    return hero ? pushText(L, hero->GetUniqueId()) : 0;
}

// Slot 3 must be present, but only slot 2 is tested for a number. Both go to SetHero, whose result
// decides whether the panel joins the scene.
int lua_PlayerRecord_openResult(lua_State* L)
{
    engine2d::CCScene* scene = runningScene();
    if (lua_gettop(L) != 3 || !lua_isnumber(L, 2) || !scene)
    {
        return 0;
    }
    // Autoreleased: a panel for a hero the player lacks is never shown and goes with the pool.
    ZhiDianReslt* panel = new ZhiDianReslt();
    if (panel->SetHero(integerAt(L, 2), integerAt(L, 3)))
    {
        scene->addChild(panel, kResultZOrder);
    }
    return 0;
}

// ---- PlayerRecord: the armature loader ----

std::string formatted(const char* pattern, const char* name, int index = 0)
{
    // Holds 511 characters and the final zero; snprintf cuts a longer path. A pattern without %d
    // leaves the index unused, which printf formatting allows.
    char path[512];
    std::snprintf(path, sizeof(path), pattern, name, index);
    return path;
}

// Registers the sheets of one animation, all against the same export file: the numbered pairs,
// then the pair without a number. Only the images are tested for existence; each plist is expected
// beside its image.
void registerSheets(const char* fileBase, const char* armatureName)
{
    engine2d::CCFileUtils* files = engine2d::CCFileUtils::sharedFileUtils();
    engine2d::extension::CCArmatureDataManager* armatures =
        engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    const std::string exportFile = formatted(kExportPattern, armatureName);
    for (int k = 0;; ++k)
    {
        const std::string image = formatted(kSheetImagePattern, fileBase, k);
        // Numbers have to start at 0 and run without gaps: with fx0, fx1 and fx3 present, the loop
        // ends at 2 and fx3 is not registered.
        if (!files->isFileExist(image))
        {
            break;
        }
        armatures->addArmatureFileInfo(image.c_str(), formatted(kSheetPlistPattern, fileBase, k).c_str(),
                                       exportFile.c_str());
    }
    const std::string single = formatted(kSingleImagePattern, fileBase);
    if (files->isFileExist(single))
    {
        armatures->addArmatureFileInfo(single.c_str(), formatted(kSinglePlistPattern, fileBase).c_str(),
                                       exportFile.c_str());
    }
}

// Only a node can hold the armature; any other value leaves it to the running scene.
CCNode* parentAt(lua_State* L, int count)
{
    // The count includes the receiver, so slot 6 is read only when the script passed at least five
    // arguments of its own.
    return count < 6 ? nullptr : LuaArgs::userTypeAt<CCNode>(L, 6, kNodeType);
}

// Script arguments are the sheet base name, the armature name, x and y, then optionally a parent
// and a z-order. The sheets are registered, the armature is built, started and placed, and it is
// then added to the parent or to the running scene. The script gets the armature, or nothing if it
// could not be created.
int lua_PlayerRecord_CCArmatureDataManager(lua_State* L)
{
    const int count = lua_gettop(L);
    if (count < 5 || count > 7 || !lua_isstring(L, 2) || !lua_isstring(L, 3))
    {
        return 0;
    }
    CCNode* parent = parentAt(L, count);
    engine2d::CCScene* scene = runningScene();
    // Tested before files are registered: without a parent or a scene, nothing would hold the new
    // armature.
    if (!parent && !scene)
    {
        return 0;
    }
    // Has to come before create, which finds the armature's data by name among what has been
    // registered.
    registerSheets(lua_tostring(L, 2), lua_tostring(L, 3));
    CCArmature* armature = CCArmature::create(lua_tostring(L, 3));
    if (!armature)
    {
        return 0;
    }
    armature->getAnimation()->playByIndex(0, kExportDuration, kExportDuration, kExportLoop, kExportEasing);
    // One number is enough to set both coordinates; with neither, the armature keeps its default
    // position.
    if (lua_isnumber(L, 4) || lua_isnumber(L, 5))
    {
        armature->setPosition(engine2d::CCPoint(integerAt(L, 4), integerAt(L, 5)));
    }
    // The z-order counts only with a parent; on the running scene the armature gets the default
    // order.
    if (!parent)
    {
        scene->addChild(armature);
    }
    else if (count == 7 && lua_isnumber(L, 7))
    {
        parent->addChild(armature, integerAt(L, 7));
    }
    else
    {
        parent->addChild(armature);
    }
    // Typed as CCNode, so scripts reach node methods on it, not armature ones. The pushed value
    // does not retain the armature; its parent does.
    tolua_pushusertype(L, armature, kNodeType);
    return 1;
}

// ---- PlayerRecord: items and numbers ----

int lua_PlayerRecord_hasItem(lua_State* L)
{
    // Slot 2 is the item type, then come count and level. They are positional, so a level can only
    // be given together with a count.
    const int count = lua_gettop(L);
    if (count < 2 || count > 4)
    {
        return 0;
    }
    // One value that is not a number ends the call with no result, which a script sees as nil and
    // not as false.
    for (int i = 2; i <= count; ++i)
    {
        if (!lua_isnumber(L, i))
        {
            return 0;
        }
    }
    const int items = count >= 3 ? integerAt(L, 3) : kDefaultCount;
    const int level = count == 4 ? integerAt(L, 4) : kDefaultLevel;
    lua_pushboolean(L, player()->hasItem(integerAt(L, 2), items, level));
    return 1;
}

// Builds a gift from id, type, count and level and adds it to the record. The result does not
// report the adding itself: it is the answer of hasItem for that type with count 1 and level 1,
// whatever count and level were given.
int lua_PlayerRecord_addGift(lua_State* L)
{
    if (lua_gettop(L) != 5 || !lua_isstring(L, 2) || !lua_isnumber(L, 3) || !lua_isnumber(L, 4) ||
        !lua_isnumber(L, 5))
    {
        return 0;
    }
    game::Gift gift;
    gift.set_id(lua_tostring(L, 2));
    gift.set_gift_type(integerAt(L, 3));
    gift.set_num(integerAt(L, 4));
    gift.set_level(integerAt(L, 5));
    player()->addToRecord(gift);
    lua_pushboolean(L, player()->hasItem(gift.gift_type(), kDefaultCount, kDefaultLevel));
    return 1;
}

// The count in slot 4 is optional and falls back to 1. The gift carries no level, and the script
// gets no result.
int lua_PlayerRecord_delItem(lua_State* L)
{
    const int count = lua_gettop(L);
    if ((count != 3 && count != 4) || !lua_isstring(L, 2) || !lua_isnumber(L, 3) ||
        (count == 4 && !lua_isnumber(L, 4)))
    {
        return 0;
    }
    game::Gift gift;
    gift.set_id(lua_tostring(L, 2));
    gift.set_gift_type(integerAt(L, 3));
    gift.set_num(count == 4 ? integerAt(L, 4) : kDefaultCount);
    player()->removeFromRecord(gift);
    return 0;
}

// Replaces the amount and does not add to it: going from 100 to 150 takes setYuanbao(150).
int lua_PlayerRecord_setYuanbao(lua_State* L)
{
    if (oneNumber(L))
    {
        player()->setGoldNum(integerAt(L, 2));
        announceNumbers();
    }
    return 0;
}

int lua_PlayerRecord_getYuanbao(lua_State* L)
{
    return pushNumberOnClassCall(L, player()->getGoldNum());
}

int lua_PlayerRecord_setYinbi(lua_State* L)
{
    if (oneNumber(L))
    {
        player()->setCoinNum(integerAt(L, 2));
        announceNumbers();
    }
    return 0;
}

int lua_PlayerRecord_getYinbi(lua_State* L)
{
    return pushNumberOnClassCall(L, player()->getCoinNum());
}

// Hands out the singleton itself, not a copy. The class is bound without a collector, so Lua does
// not delete it.
int lua_PlayerRecord_instance(lua_State* L)
{
    if (lua_gettop(L) != 1)
    {
        return 0;
    }
    tolua_pushusertype(L, player(), kPlayerRecordType);
    return 1;
}

int lua_PlayerRecord_addDrinkTi(lua_State* L)
{
    if (oneNumber(L))
    {
        // Summed in long long because two ints can pass the int range: 2147483600 plus 100 is
        // 2147483700, above the int limit of 2147483647. Saturate then prepares the sum for the
        // setter.
        const long long stamina = static_cast<long long>(player()->getFightPowerNum()) + integerAt(L, 2);
        player()->setFightPowerNum(RecordMath::Saturate(stamina));
        announceNumbers();
    }
    return 0;
}

int lua_PlayerRecord_getLevel(lua_State* L)
{
    return pushNumberOnClassCall(L, player()->getLevel());
}

int lua_PlayerRecord_getVipLevel(lua_State* L)
{
    return pushNumberOnClassCall(L, player()->getVipLevel());
}

int lua_PlayerRecord_isBindWeibo(lua_State* L)
{
    if (lua_gettop(L) != 1)
    {
        return 0;
    }
    lua_pushboolean(L, !player()->getWeibo().empty());
    return 1;
}

// Adds up every entry of the type, as the list may hold several: counts 3 and 5 give 8. The sum is
// a long long for the same reason as in addDrinkTi.
int lua_PlayerRecord_getDaojuNum(lua_State* L)
{
    if (!oneNumber(L))
    {
        return 0;
    }
    const int type = integerAt(L, 2);
    long long total = 0;
    for (const Consumable* prop : player()->getConsumableList())
    {
        if (prop->getType() == type)
        {
            total += prop->getCount();
        }
    }
    lua_pushnumber(L, RecordMath::Saturate(total));
    return 1;
}

// Counts stop at 0: a script that spends a prop twice leaves no negative count behind.
int lua_PlayerRecord_removeConsumable(lua_State* L)
{
    if (!oneNumber(L))
    {
        return 0;
    }
    const int type = integerAt(L, 2);
    // This loop does not take an entry that reaches 0 out of the list. No numbers message follows,
    // unlike after the currency setters.
    for (Consumable* prop : player()->getConsumableList())
    {
        if (prop->getType() == type && prop->getCount() > 0)
        {
            prop->setCount(prop->getCount() - 1);
        }
    }
    return 0;
}

int lua_PlayerRecord_getGiftView(lua_State* L)
{
    if (lua_gettop(L) != 4 || !lua_isnumber(L, 2) || !lua_isstring(L, 3) || !lua_isnumber(L, 4))
    {
        return 0;
    }
    const int type = integerAt(L, 2);
    // The lua_isstring test above matters here: lua_tostring gives null for other values, and a
    // std::string cannot be built from null.
    const std::string id = lua_tostring(L, 3);
    ChuangGuanGift::showGiftView(type, id, integerAt(L, 4));
    return 0;
}

// Returns one value either way: the code, or an explicit nil when the record has none.
int lua_PlayerRecord_getYaoqingMa(lua_State* L)
{
    const std::string code = player()->getInvite_code();
    if (code.empty())
    {
        lua_pushnil(L);
        return 1;
    }
    return pushText(L, code);
}

// Switches to the login scene and returns nothing, although the name reads like a getter.
// Arguments are ignored.
int lua_PlayerRecord_getGoToDengLu(lua_State*)
{
    SceneMgr::getInstance()->changeSceneTo(SS_Login, false);
    return 0;
}

// ---- LuaLayer ----

int lua_LuaLayer_addChoseLayer(lua_State*)
{
    engine2d::CCScene* scene = runningScene();
    // Allows one choice layer per scene: a second call finds the first by its tag and does
    // nothing. This works only because the new layer gets that tag below.
    if (!scene || scene->getChildByTag(LuaChoseLayer::kTag))
    {
        return 0;
    }
    LuaChoseLayer* layer = new LuaChoseLayer();
    layer->setTag(LuaChoseLayer::kTag);
    scene->addChild(layer);
    return 0;
}

// The script passes a string-table key, and the text found for it is shown.
int lua_LuaLayer_showToastLayer(lua_State* L)
{
    if (lua_gettop(L) == 2 && lua_isstring(L, 2))
    {
        ToastLayer::show(StringManager::GetSingletonPtr()->GetString(lua_tostring(L, 2)), kPlainToast);
    }
    return 0;
}

struct Function
{
    const char* name;
    lua_CFunction function;
};

// The type is registered before tolua_cclass builds its table, and that table must exist before
// beginmodule enters it. A null module name means the global table. Each beginmodule needs its own
// endmodule: the inner one leaves the class, the outer one the globals. The null collector leaves
// deleting objects to C++. Several classes can be opened on one state, since tolua_open does its
// set-up once.
void openClass(lua_State* L, const char* type, const std::vector<Function>& functions)
{
    tolua_open(L);
    tolua_usertype(L, type);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_cclass(L, type, type, "", nullptr);
    tolua_beginmodule(L, type);
    for (const Function& entry : functions)
    {
        tolua_function(L, entry.name, entry.function);
    }
    tolua_endmodule(L);
    tolua_endmodule(L);
}

} // namespace

int tolua_DataManager_open(lua_State* L)
{
    openClass(L, kDataManagerType,
              {{"getNameByType", lua_DataManager_getNameByType},
               {"getDesByType", lua_DataManager_getDesByType},
               {"getImageByType", lua_DataManager_getImageByType},
               {"getHeroNameByType", lua_DataManager_getHeroNameByType},
               {"getStarByType", lua_DataManager_getStarByType},
               {"getString", lua_DataManager_getString},
               {"getImageHead", lua_DataManager_getImageByType}});
    return 1;
}

// The quoted names are what scripts call, so changing one breaks scripts without any compile
// error.
int tolua_PlayerRecord_open(lua_State* L)
{
    openClass(L, kPlayerRecordType,
              {{"getHeroNum", lua_PlayerRecord_getHeroNum},
               {"getHero", lua_PlayerRecord_getHero},
               {"getPackHeroNum", lua_PlayerRecord_getPackHeroNum},
               {"getPackHero", lua_PlayerRecord_getPackHero},
               {"sortHero", lua_PlayerRecord_sortHero},
               {"getAllHeroSort", lua_PlayerRecord_getAllHeroSort},
               {"openResult", lua_PlayerRecord_openResult},
               {"getHeroUniqueId", lua_PlayerRecord_getHeroUniqueId},
               {"CCArmatureDataManager", lua_PlayerRecord_CCArmatureDataManager},
               {"hasItem", lua_PlayerRecord_hasItem},
               {"addGift", lua_PlayerRecord_addGift},
               {"delItem", lua_PlayerRecord_delItem},
               {"setYuanbao", lua_PlayerRecord_setYuanbao},
               {"getYuanbao", lua_PlayerRecord_getYuanbao},
               {"setYinbi", lua_PlayerRecord_setYinbi},
               {"getYinbi", lua_PlayerRecord_getYinbi},
               {"instance", lua_PlayerRecord_instance},
               {"addDrinkTi", lua_PlayerRecord_addDrinkTi},
               {"getLevel", lua_PlayerRecord_getLevel},
               {"getVipLevel", lua_PlayerRecord_getVipLevel},
               {"isBindWeibo", lua_PlayerRecord_isBindWeibo},
               {"getDaojuNum", lua_PlayerRecord_getDaojuNum},
               {"removeConsumable", lua_PlayerRecord_removeConsumable},
               {"getGiftView", lua_PlayerRecord_getGiftView},
               {"getYaoqingMa", lua_PlayerRecord_getYaoqingMa},
               {"getGoToDengLu", lua_PlayerRecord_getGoToDengLu}});
    return 1;
}

int tolua_LuaLayer_open(lua_State* L)
{
    openClass(L, kLuaLayerType,
              {{"addChoseLayer", lua_LuaLayer_addChoseLayer}, {"showToastLayer", lua_LuaLayer_showToastLayer}});
    // Set while opening, so the hook is in place before a script can add the choice layer.
    LuaChoseLayer::setRecruitScript(&LuaRecruitScriptHook::chooseHero);
    return 1;
}
