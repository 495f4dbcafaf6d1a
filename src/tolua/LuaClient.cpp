#include "tolua/LuaClient.h"

#include <map>
#include <string>
#include <vector>

#include "network/Client.h"
#include "network/RequestData.h"
#include "tolua++.h"
#include "tolua/LuaArgs.h"
#include "tolua_fix.h"

namespace {

const char kClientType[] = "Client";
const char kRequestDataType[] = "RequestData";
const char kUboxKey[] = "tolua_ubox";
// The three-value POST always carries this one field.
const char kDefaultFieldName[] = "a";
const char kDefaultFieldValue[] = "1";

typedef engine2d::extension::CCHttpRequest::HttpRequestType RequestType;

// Null as well once the value's request data has been released or sent.
RequestData* requestDataAt(lua_State* L, int index)
{
    return LuaArgs::userTypeAt<RequestData>(L, index, kRequestDataType);
}

// The method as the network client takes it: a number that names no method is passed on as
// the unknown method, which carries no fields.
RequestType methodAt(lua_State* L, int index)
{
    const int32_t method = toluafix_tointeger(L, index, 0);
    if (method < RequestType::kHttpGet || method > RequestType::kHttpUnknown)
    {
        return RequestType::kHttpUnknown;
    }
    return static_cast<RequestType>(method);
}

// The script value's payload is cleared and its record in the user-type box dropped, so that a
// later call on the stale value finds no request data, and a new one that happens to reuse the
// address gets a value of its own.
void forgetRequestData(lua_State* L, int index, RequestData* data)
{
    *static_cast<void**>(lua_touserdata(L, index)) = nullptr;
    luaL_getmetatable(L, kRequestDataType);
    lua_pushstring(L, kUboxKey);
    lua_rawget(L, -2);
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        lua_pushstring(L, kUboxKey);
        lua_rawget(L, LUA_REGISTRYINDEX);
    }
    if (lua_istable(L, -1))
    {
        lua_pushlightuserdata(L, data);
        lua_pushnil(L);
        lua_rawset(L, -3);
    }
    lua_pop(L, 2);
}

// A string as it is, a number in Lua's own text form; anything else has no text.
bool textAt(lua_State* L, int index, std::string& text)
{
    const int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
    {
        return false;
    }
    // A copy is converted, never the value itself: it may be a key lua_next still walks.
    lua_pushvalue(L, index);
    size_t length = 0;
    const char* value = lua_tolstring(L, -1, &length);
    text.assign(value, length);
    lua_pop(L, 1);
    return true;
}

int lua_Client_send(lua_State* L)
{
    const int count = lua_gettop(L);
    if (count == 4 && lua_isstring(L, 2) && lua_isnumber(L, 3) && LuaArgs::isUserType(L, 4, kRequestDataType))
    {
        RequestData* data = requestDataAt(L, 4);
        if (data)
        {
            Client::getInstance()->send(lua_tostring(L, 2), methodAt(L, 3), data);
            forgetRequestData(L, 4, data);
            delete data;
        }
    }
    else if (count == 3 && lua_isstring(L, 2) && lua_isnumber(L, 3))
    {
        const RequestType method = methodAt(L, 3);
        if (method == RequestType::kHttpPost)
        {
            RequestData data;
            data.addField(kDefaultFieldName, kDefaultFieldValue);
            Client::getInstance()->send(lua_tostring(L, 2), method, &data);
        }
        else
        {
            Client::getInstance()->send(lua_tostring(L, 2), method, nullptr);
        }
    }
    return 0;
}

int lua_RequestData_new(lua_State* L)
{
    tolua_pushusertype(L, new RequestData(), kRequestDataType);
    return 1;
}

int lua_RequestData_release(lua_State* L)
{
    RequestData* data = requestDataAt(L, 1);
    if (data)
    {
        forgetRequestData(L, 1, data);
        delete data;
    }
    return 0;
}

int lua_RequestData_addField(lua_State* L)
{
    if (lua_gettop(L) != 3 || !lua_isstring(L, 2) || !lua_isstring(L, 3))
    {
        return 0;
    }
    if (RequestData* data = requestDataAt(L, 1))
    {
        std::string name;
        std::string value;
        textAt(L, 2, name);
        textAt(L, 3, value);
        data->addField(name.c_str(), value.c_str());
    }
    return 0;
}

// Values that are neither strings nor numbers have no text and are left out.
int lua_RequestData_addFields(lua_State* L)
{
    if (lua_gettop(L) != 3 || !lua_isstring(L, 2) || !lua_istable(L, 3))
    {
        return 0;
    }
    RequestData* data = requestDataAt(L, 1);
    if (!data)
    {
        return 0;
    }
    std::vector<std::string> values;
    lua_pushnil(L);
    while (lua_next(L, 3) != 0)
    {
        std::string value;
        if (textAt(L, -1, value))
        {
            values.push_back(value);
        }
        lua_pop(L, 1);
    }
    std::string name;
    textAt(L, 2, name);
    data->addFields(name.c_str(), values);
    return 0;
}

// Pairs whose key or value is neither a string nor a number are left out.
int lua_RequestData_addMapFields(lua_State* L)
{
    if (lua_gettop(L) != 3 || !lua_isstring(L, 2) || !lua_istable(L, 3))
    {
        return 0;
    }
    RequestData* data = requestDataAt(L, 1);
    if (!data)
    {
        return 0;
    }
    std::map<std::string, std::string> entries;
    lua_pushnil(L);
    while (lua_next(L, 3) != 0)
    {
        std::string key;
        std::string value;
        if (textAt(L, -2, key) && textAt(L, -1, value))
        {
            entries.emplace(key, value);
        }
        lua_pop(L, 1);
    }
    std::string name;
    textAt(L, 2, name);
    data->addMapFields(name.c_str(), entries);
    return 0;
}

} // namespace

int tolua_Client_open(lua_State* L)
{
    tolua_open(L);
    tolua_usertype(L, kClientType);
    tolua_usertype(L, kRequestDataType);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_constant(L, "kHttpGet", RequestType::kHttpGet);
    tolua_constant(L, "kHttpPost", RequestType::kHttpPost);
    tolua_cclass(L, kClientType, kClientType, "", nullptr);
    tolua_beginmodule(L, kClientType);
    tolua_function(L, "send", lua_Client_send);
    tolua_endmodule(L);
    tolua_cclass(L, kRequestDataType, kRequestDataType, "", nullptr);
    tolua_beginmodule(L, kRequestDataType);
    tolua_function(L, "new", lua_RequestData_new);
    tolua_function(L, "release", lua_RequestData_release);
    tolua_function(L, "addField", lua_RequestData_addField);
    tolua_function(L, "addFields", lua_RequestData_addFields);
    tolua_function(L, "addMapFields", lua_RequestData_addMapFields);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}
