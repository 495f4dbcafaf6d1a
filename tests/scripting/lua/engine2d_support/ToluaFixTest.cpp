/*
 * Checks the tolua_fix layer that ties Lua to engine objects and callbacks. It keeps records in
 * the Lua registry: one table maps an object's id to its address, another maps it to its type
 * name, and handlers have ids of their own. The tests push objects, release them or plant broken
 * records, then compare the return code, the registry and the stack height. The helpers leave the
 * stack balanced, apart from the value pushRecord adds and the one setRecord takes.
 */
#include "LuaTestKit.h"

#include <cstdio>

#include "base_nodes/CCNode.h"
#include "tolua_fix.h"

using namespace engine2d;
using testkit::LuaStackTest;

namespace {

class ToluaFixTest : public LuaStackTest
{
protected:
    // Pushes registry[table][key].
    void pushRecord(const char* table, int key)
    {
        lua_getfield(L(), LUA_REGISTRYINDEX, table);
        lua_rawgeti(L(), -1, key);
        // Takes out the table from beneath the value, leaving just the value on top.
        lua_remove(L(), -2);
    }

    // Stores the value on top of the stack in registry[table][key] and pops it, so the caller
    // pushes the value first.
    void setRecord(const char* table, int key)
    {
        lua_getfield(L(), LUA_REGISTRYINDEX, table);
        // The table must lie below the value, because lua_rawseti takes its value from the top.
        lua_insert(L(), -2);
        lua_rawseti(L(), -2, key);
        lua_pop(L(), 1);
    }

    // Gives the text "nil" when there is no record, so a missing type can be compared like any
    // other.
    std::string recordedType(int key)
    {
        pushRecord(TOLUA_REFID_TYPE_MAPPING, key);
        const std::string type = lua_isstring(L(), -1) ? lua_tostring(L(), -1) : "nil";
        lua_pop(L(), 1);
        return type;
    }

    bool hasAddress(int key)
    {
        pushRecord(TOLUA_REFID_PTR_MAPPING, key);
        const bool found = !lua_isnil(L(), -1);
        lua_pop(L(), 1);
        return found;
    }

    // Hands over the address of m_nScriptID, through which the first successful push stores the
    // object's id. The result is 0 on success and -1 when nil was pushed instead.
    int push(CCObject* object, const char* type)
    {
        return toluafix_pushusertype_ccobject(L(), static_cast<int>(object->m_uObjectID),
                                              &object->m_nScriptID, object, type);
    }

    // A class below CCNode, as the sprite bindings will register it.
    void registerSpriteClass()
    {
        tolua_usertype(L(), "CCSprite");
        tolua_module(L(), nullptr, 0);
        tolua_beginmodule(L(), nullptr);
        // Names CCNode as the base, so CCNode must already be registered in this state.
        tolua_cclass(L(), "CCSprite", "CCSprite", "CCNode", nullptr);
        tolua_endmodule(L());
    }
};

TEST_F(ToluaFixTest, HandlerIdsRiseByOnePerStore)
{
    ASSERT_EQ(0, luaL_dostring(L(), "return function() end"));
    // Storing the same function twice gives two ids, so each holder can remove its own handler
    // without touching the other's.
    EXPECT_EQ(1, toluafix_ref_function(L(), -1, 0));
    EXPECT_EQ(2, toluafix_ref_function(L(), -1, 0));

    lua_pushinteger(L(), 5);
    EXPECT_EQ(0, toluafix_ref_function(L(), -1, 0));
    lua_newtable(L());
    EXPECT_EQ(0, toluafix_ref_function(L(), -1, 0));
    lua_pop(L(), 2);

    // The refused values used up no id, so the next is 3. Index 1 is the function itself, and the
    // stack check below shows that storing leaves it in place.
    EXPECT_EQ(3, toluafix_ref_function(L(), 1, 0));
    EXPECT_EQ(1, lua_gettop(L()));
    EXPECT_TRUE(lua_isfunction(L(), 1));
}

TEST_F(ToluaFixTest, RemovedHandlerPushesNil)
{
    const int handler = storeHandler("function() end");
    toluafix_get_function_by_refid(L(), handler);
    EXPECT_TRUE(lua_isfunction(L(), -1));
    lua_pop(L(), 1);

    toluafix_remove_function_by_refid(L(), handler);
    // The second removal of the same id must do no harm.
    toluafix_remove_function_by_refid(L(), handler);
    toluafix_get_function_by_refid(L(), handler);
    EXPECT_TRUE(lua_isnil(L(), -1));
    toluafix_get_function_by_refid(L(), 999);
    EXPECT_TRUE(lua_isnil(L(), -1));
    EXPECT_EQ(2, lua_gettop(L()));
}

TEST_F(ToluaFixTest, FirstPushRecordsIdAndTypeOnce)
{
    // CCSprite has to be known first, since a push with an unknown type gives nil and would not
    // test the second push.
    registerSpriteClass();
    CCNode* node = new CCNode();
    const int id = static_cast<int>(node->m_uObjectID);
    EXPECT_EQ(0, push(node, "CCNode"));
    // The second push names another class, yet the recorded type stays CCNode and the same
    // userdata comes back.
    EXPECT_EQ(0, push(node, "CCSprite"));
    EXPECT_EQ(id, node->m_nScriptID);
    EXPECT_EQ("CCNode", recordedType(id));
    EXPECT_TRUE(hasAddress(id));
    EXPECT_TRUE(lua_rawequal(L(), -1, -2));
    lua_settop(L(), 0);

    // This drops the only reference, and the object's end clears both records without any call
    // from Lua.
    node->release();
    EXPECT_EQ("nil", recordedType(id));
    EXPECT_FALSE(hasAddress(id));
}

TEST_F(ToluaFixTest, PushWithoutObjectOrKnownTypeGivesNil)
{
    CCNode* node = new CCNode();
    const int id = static_cast<int>(node->m_uObjectID);
    // A failed push still leaves one nil on the stack, so callers can count on exactly one new
    // value; three failures make a height of 3.
    EXPECT_EQ(-1, toluafix_pushusertype_ccobject(L(), -1, nullptr, nullptr, "CCNode"));
    EXPECT_EQ(-1, toluafix_pushusertype_ccobject(L(), id, nullptr, node, "CCNode"));
    EXPECT_EQ(-1, push(node, "NoSuchClass"));
    EXPECT_EQ(3, lua_gettop(L()));
    for (int i = 1; i <= 3; ++i)
    {
        EXPECT_TRUE(lua_isnil(L(), i)) << "push " << i;
    }
    EXPECT_EQ(0, node->m_nScriptID);
    EXPECT_EQ("nil", recordedType(id));
    node->release();
}

TEST_F(ToluaFixTest, DeadObjectLeavesAHollowUserdata)
{
    CCNode* node = new CCNode();
    setGlobalObject("node", node, "CCNode");
    // Read before the release, because the node must not be touched afterwards.
    const int id = node->m_nScriptID;
    node->release();

    expectCase(testkit::fails("call_on_dead_object", "node:setTag(1)", "invalid 'self' in function 'setTag'"));
    EXPECT_EQ(std::vector<std::string>{"userdata"}, runChunk("return type(node)"));
    // The release has already removed this id's records, so a second removal reports -2, while the
    // id 0 gives -1.
    EXPECT_EQ(-2, toluafix_remove_ccobject_by_refid(L(), id));
    EXPECT_EQ(-1, toluafix_remove_ccobject_by_refid(L(), 0));
}

TEST_F(ToluaFixTest, BrokenRecordsAreRefused)
{
    // Only the address of this local is used, as a key that belongs to no userdata.
    int anchor = 0;
    void* address = &anchor;
    enum Setup { kNoType, kNoUserdata, kNotUserdata };
    const struct
    {
        const char* name;
        Setup setup;
        int expected;
        const char* message;
    } cases[] = {
        {"type missing", kNoType, -1, "[LUA ERROR] remove CCObject with NULL type, refid: 900"},
        {"no userdata", kNoUserdata, -3, ""},
        {"entry not a userdata", kNotUserdata, -1,
         "[LUA ERROR] remove CCObject with NULL userdata, refid: 900"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each round plants the address record anew, because the removal at the end of the round
        // before has cleared it.
        lua_pushlightuserdata(L(), address);
        setRecord(TOLUA_REFID_PTR_MAPPING, 900);
        if (c.setup != kNoType)
        {
            lua_pushstring(L(), "CCNode");
            setRecord(TOLUA_REFID_TYPE_MAPPING, 900);
        }
        if (c.setup == kNotUserdata)
        {
            // Puts the number 5 where the class's tolua_ubox table would hold the userdata for
            // this address. The rawset takes key and value, so the last pop removes the box table
            // and the metatable.
            luaL_getmetatable(L(), "CCNode");
            lua_getfield(L(), -1, "tolua_ubox");
            lua_pushlightuserdata(L(), address);
            lua_pushinteger(L(), 5);
            lua_rawset(L(), -3);
            lua_pop(L(), 2);
        }

        ::testing::internal::CaptureStdout();
        EXPECT_EQ(c.expected, toluafix_remove_ccobject_by_refid(L(), 900));
        // Text still held in the stdio buffer would miss the capture.
        std::fflush(stdout);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        if (*c.message)
        {
            // Position 0 means that the output begins with the message; more text may follow it.
            EXPECT_EQ(0u, printed.find(c.message)) << printed;
        }
        else
        {
            EXPECT_EQ("", printed);
        }
        // Even a refused removal clears both records, so a broken entry cannot be met twice.
        EXPECT_FALSE(hasAddress(900));
        EXPECT_EQ("nil", recordedType(900));
        EXPECT_EQ(0, lua_gettop(L()));
    }
}

TEST_F(ToluaFixTest, FunctionArgumentCheck)
{
    // A lambda without captures converts to a plain C function, which must pass the check as a Lua
    // function does.
    lua_pushcfunction(L(), [](lua_State*) { return 0; });
    lua_pushinteger(L(), 1);
    tolua_Error error{};
    EXPECT_EQ(1, toluafix_isfunction(L(), 1, "LUA_FUNCTION", 0, &error));
    // With two values on the stack, -2 is the same slot as 1.
    EXPECT_EQ(1, toluafix_isfunction(L(), -2, "LUA_FUNCTION", 0, &error));
    EXPECT_EQ(0, toluafix_isfunction(L(), 2, "LUA_FUNCTION", 0, &error));

    // Cleared so that the fields checked below come from the next call alone, which asks about
    // slot 3, one past the top.
    error = tolua_Error{};
    EXPECT_EQ(0, toluafix_isfunction(L(), 3, "LUA_FUNCTION", 0, &error));
    EXPECT_EQ(3, error.index);
    EXPECT_EQ(0, error.array);
    EXPECT_STREQ("[not function]", error.type);
    EXPECT_EQ(2, lua_gettop(L()));
}

} // namespace
