/*
 * Exposes a few game layers and helpers to Lua scripts as tolua classes and global functions.
 * Bindings that use script arguments check their count and types first, then forward to a C++
 * object, static function or singleton; a call that does not match is ignored without a Lua error.
 * Class functions expect a colon call, so the class or object is argument 1 and the script's own
 * values start at index 2. The opener registers the type names before it adds the classes and
 * functions.
 */
#include "tolua/LuaCommon.h"

#include <vector>

#include "Common/Helper.h"
#include "Common/InviteText.h"
#include "Common/ScrollNumberLayer.h"
#include "Common/StringManager.h"
#include "Common/ViewHelper.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/AlertRecharge.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "label_nodes/CCLabelTTF.h"
#include "network/DataContainer.h"
#include "tolua/LuaArgs.h"
#include "tolua++.h"
#include "tolua_fix.h"

namespace {

const char kScrollNumberLayerType[] = "ScrollNumberLayer";
const char kMessageLayerType[] = "MessageLayer";
const char kLoadingLayerType[] = "LoadingLayer";
const char kLabelType[] = "CCLabelTTF";
const char kInviteTextKey[] = "A594";
// Weibo, the share service's first platform.
const int kSharePlatform = 0;
const float kDefaultScrollSeconds = 2.0f;
const int kPlainMessage = 0;

// The cast trusts `type` to name the same class as T; a mismatched pair would compile and misread
// the object. Callers must handle null.
template <typename T>
T* selfAt(lua_State* L, const char* type)
{
    return LuaArgs::userTypeAt<T>(L, 1, type);
}

int lua_ScrollNumberLayer_create(lua_State* L)
{
    if (lua_gettop(L) != 1)
    {
        return 0;
    }
    ScrollNumberLayer* layer = new ScrollNumberLayer();
    // `new` leaves one reference to settle. On success autorelease gives it to the pool, so the
    // layer lasts only if something retains it, such as a parent node; on failure release drops it
    // at once and the script gets nil.
    if (layer->init())
    {
        layer->autorelease();
        toluafix_pushccobject(L, layer, kScrollNumberLayerType);
    }
    else
    {
        layer->release();
        lua_pushnil(L);
    }
    return 1;
}

int lua_ScrollNumberLayer_setAtlasNum(lua_State* L)
{
    // These checks test convertibility, not exact type: lua_isnumber also accepts a numeric
    // string, and lua_isstring accepts a number.
    if (lua_gettop(L) != 6 || !lua_isnumber(L, 2) || !lua_isstring(L, 3) || !lua_isnumber(L, 4) ||
        !lua_isnumber(L, 5) || !lua_isnumber(L, 6))
    {
        return 0;
    }
    if (ScrollNumberLayer* layer = selfAt<ScrollNumberLayer>(L, kScrollNumberLayerType))
    {
        layer->setAtlasNum(LuaArgs::unsignedAt(L, 2), lua_tostring(L, 3), LuaArgs::unsignedAt(L, 4), LuaArgs::unsignedAt(L, 5),
                           LuaArgs::unsignedAt(L, 6));
    }
    return 0;
}

int lua_ScrollNumberLayer_scrollToNum(lua_State* L)
{
    const int count = lua_gettop(L);
    // The duration is optional, but a third value that is not a number rejects the whole call
    // rather than falling back to the default.
    if ((count != 2 && count != 3) || !lua_isnumber(L, 2) || (count == 3 && !lua_isnumber(L, 3)))
    {
        return 0;
    }
    if (ScrollNumberLayer* layer = selfAt<ScrollNumberLayer>(L, kScrollNumberLayerType))
    {
        const float seconds = count == 3 ? static_cast<float>(lua_tonumber(L, 3)) : kDefaultScrollSeconds;
        layer->scrollToNum(LuaArgs::unsignedAt(L, 2), seconds);
    }
    return 0;
}

int lua_MessageLayer_show(lua_State* L)
{
    if (lua_gettop(L) == 2 && lua_isstring(L, 2))
    {
        MessageLayer::show(lua_tostring(L, 2), kPlainMessage);
    }
    return 0;
}

// The count includes the class, so 1 to 3 mean zero to two script values; omitted ones become
// kLoadingGirl and 0. Called with a dot, `LoadingLayer.show(1)` has a count of 1 and shows the
// default, ignoring the value.
int lua_LoadingLayer_show(lua_State* L)
{
    switch (lua_gettop(L))
    {
    case 1: LoadingLayer::show(LoadingLayer::kLoadingGirl, 0); break;
    case 2:
        if (lua_isnumber(L, 2))
        {
            LoadingLayer::show(toluafix_tointeger(L, 2, 0), 0);
        }
        break;
    case 3:
        if (lua_isnumber(L, 2) && lua_isnumber(L, 3))
        {
            LoadingLayer::show(toluafix_tointeger(L, 2, 0), toluafix_tointeger(L, 3, 0));
        }
        break;
    default: break;
    }
    return 0;
}

int lua_LoadingLayer_close(lua_State*)
{
    LoadingLayer::close();
    return 0;
}

int lua_showRechargeAlert(lua_State*)
{
    xe::AlertRecharge::getInstance()->show();
    return 0;
}

int lua_shareInviteFriend(lua_State*)
{
    const std::vector<relationsUses> friends = DataContainer::getInstance()->getAllFriead();
    // Only the number of friends is used, together with the player's level and the localized
    // template. The text is kept in a local so that the pointer from c_str() stays valid during
    // the share call.
    const std::string text =
        InviteText::compose(StringManager::GetSingletonPtr()->GetString(kInviteTextKey), static_cast<int>(friends.size()),
                         PlayerRecord::GetSingletonPtr()->getLevel());
    Helper::shareToWeiBo(kSharePlatform, text.c_str(), nullptr);
    return 0;
}

// Registered as a global function, so argument 1 is the label itself; selfAt still fits because it
// just reads index 1.
int lua_addTextBorder(lua_State* L)
{
    if (lua_gettop(L) != 1)
    {
        return 0;
    }
    if (engine2d::CCLabelTTF* label = selfAt<engine2d::CCLabelTTF>(L, kLabelType))
    {
        ViewHelper::addTextBorder(static_cast<engine2d::CCNode*>(label));
    }
    return 0;
}

// The base names let tolua accept these objects where a CCLayerColor or CCLayer is expected. Each
// tolua_beginmodule needs its tolua_endmodule, or the functions after it would land in the wrong
// table. It must run while the global module is open.
void registerClasses(lua_State* L)
{
    tolua_cclass(L, kScrollNumberLayerType, kScrollNumberLayerType, "CCLayerColor", nullptr);
    tolua_beginmodule(L, kScrollNumberLayerType);
    tolua_function(L, "create", lua_ScrollNumberLayer_create);
    tolua_function(L, "setAtlasNum", lua_ScrollNumberLayer_setAtlasNum);
    tolua_function(L, "scrollToNum", lua_ScrollNumberLayer_scrollToNum);
    tolua_endmodule(L);
    tolua_cclass(L, kMessageLayerType, kMessageLayerType, "CCLayer", nullptr);
    tolua_beginmodule(L, kMessageLayerType);
    tolua_function(L, "show", lua_MessageLayer_show);
    tolua_endmodule(L);
    tolua_cclass(L, kLoadingLayerType, kLoadingLayerType, "CCLayer", nullptr);
    tolua_beginmodule(L, kLoadingLayerType);
    tolua_function(L, "show", lua_LoadingLayer_show);
    tolua_function(L, "close", lua_LoadingLayer_close);
    tolua_endmodule(L);
}

} // namespace

int tolua_common_open(lua_State* L)
{
    tolua_open(L);
    // Types come first because tolua_usertype creates the metatables that tolua_cclass then links
    // to their bases.
    tolua_usertype(L, kScrollNumberLayerType);
    tolua_usertype(L, kMessageLayerType);
    tolua_usertype(L, kLoadingLayerType);
    tolua_module(L, nullptr, 0);
    // A null name opens the global table, so scripts reach the classes, constants and functions
    // without a prefix.
    tolua_beginmodule(L, nullptr);
    registerClasses(L);
    tolua_constant(L, "kLoadingGirl", LoadingLayer::kLoadingGirl);
    tolua_constant(L, "kLoadingNormal", LoadingLayer::kLoadingNormal);
    tolua_function(L, "showRechargeAlert", lua_showRechargeAlert);
    tolua_function(L, "shareInviteFriend", lua_shareInviteFriend);
    tolua_function(L, "addTextBorder", lua_addTextBorder);
    tolua_endmodule(L);
    return 1;
}
