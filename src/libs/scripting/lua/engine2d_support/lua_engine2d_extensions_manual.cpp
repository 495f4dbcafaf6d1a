/*
 * Lets Lua scripts attach handlers to scroll views and table views and create table views and
 * cells. Apart from setDelegate, which does nothing, the bindings check their arguments through
 * tolua, report a mismatch as an argument error and then work on the native object. A scroll view
 * keeps its script delegate directly as its user object, while a table view keeps a dictionary
 * there that holds its delegate and data source under two keys. Handlers are stored on the view as
 * ids, so a delegate has to be in place for its events to reach them.
 */
#include "lua_engine2d_extensions_manual.h"

#include <string>

#include "GUI/CCScrollView/CCTableView.h"
#include "LUA_TableViewDataSource.h"
#include "LUA_TableViewDelegate.h"
#include "LuaBindingHelpers.h"
#include "LuaScrollViewDelegate.h"
#include "cocoa/CCDictionary.h"
#include "platform/CCCommon.h"
#include "tolua_fix.h"

extern "C" {
#include "lauxlib.h"
}

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char* const kDataSourceKey = "TableViewDataSource";
const char* const kDelegateKey = "TableViewDelegate";
const char* const kScrollViewType = "CCScrollView";
const char* const kTableViewType = "CCTableView";
const char* const kTableViewCellType = "CCTableViewCell";
const char* const kFunctionType = "LUA_FUNCTION";
const char* const kNotADictionary =
    "CCTableView: its user object is no dictionary; a new one now holds the data source and delegate";

// The dictionary takes its own reference, so the one from new is given up at the end and the
// delegate lives as long as the dictionary holds it. An earlier delegate under the same key is
// replaced, which is why the view is pointed at the new one here too.
void attachDelegate(CCTableView* view, CCDictionary* owner)
{
    LUA_TableViewDelegate* delegate = new LUA_TableViewDelegate();
    owner->setObject(delegate, kDelegateKey);
    view->setDelegate(delegate);
    delegate->release();
}

// Ownership works as in attachDelegate: the dictionary keeps the data source alive and the view is
// only pointed at it, so the two must be changed together.
void attachDataSource(CCTableView* view, CCDictionary* owner)
{
    LUA_TableViewDataSource* dataSource = new LUA_TableViewDataSource();
    owner->setObject(dataSource, kDataSourceKey);
    view->setDataSource(dataSource);
    dataSource->release();
}

// The dictionary that owns a table view's script delegate and data source. Anything else a
// script left as the user object took the earlier owner with it, so it is replaced and the
// view's references go to new objects the new dictionary owns.
CCDictionary* ownerOf(CCTableView* view)
{
    CCObject* userObject = view->getUserObject();
    // The cast gives null both for a missing user object and for one of another type. Only the
    // second case logs and rebuilds below; a view without a user object just gets an empty
    // dictionary.
    if (CCDictionary* owner = dynamic_cast<CCDictionary*>(userObject))
    {
        return owner;
    }
    CCDictionary* owner = CCDictionary::create();
    view->setUserObject(owner);
    // Setting the new user object may have destroyed the old one, so from here the old pointer is
    // only tested for null and never followed. The same goes for the view's delegate and data
    // source.
    if (userObject)
    {
        CCLog("%s", kNotADictionary);
        if (view->getDelegate())
        {
            attachDelegate(view, owner);
        }
        if (view->getDataSource())
        {
            attachDataSource(view, owner);
        }
    }
    return owner;
}

// The failed tolua check has filled in which argument was wrong and the type it expected; this
// passes both on with the function's name.
void raiseArgumentError(lua_State* L, tolua_Error* error, const char* function)
{
    script_argumentError(L, error->index, function, error->type);
}

// The tolua type check lets nil through as a user type, so a call can pass it and still have no
// object. This turns that case into a Lua error, and callers use the result without testing it.
template <typename T>
T* checkedSelf(lua_State* L, const char* function)
{
    T* self = static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    if (!self)
    {
        const std::string message = std::string("invalid 'self' in function '") + function + "'";
        tolua_error(L, message.c_str(), nullptr);
    }
    return self;
}

// Self, a function and an event kind; the function's new handler id goes under the kind.
bool isHandlerCall(lua_State* L, const char* selfType, tolua_Error* error)
{
    // The checks stop at the first failure, so the error describes the first wrong argument. The
    // last one refuses a fourth argument.
    return tolua_isusertype(L, 1, selfType, 0, error) && toluafix_isfunction(L, 2, kFunctionType, 0, error) &&
           tolua_isnumber(L, 3, 0, error) && tolua_isnoobj(L, 4, error);
}

// Trades the Lua function for an integer id and stores it on the view. After
// registerScriptHandler(f, k) the id of f is what getScriptHandler(k) answers when the event
// comes. The arguments must have passed isHandlerCall.
void storeHandler(lua_State* L, CCScrollView* view)
{
    const int handler = toluafix_ref_function(L, 2, 0);
    view->registerScriptHandler(handler, toluafix_tointeger(L, 3, 0));
}

// Installed as setDelegate for both views, so a script calling it leaves the current delegate in
// place whatever it passes.
int lua_ignoreDelegate(lua_State*)
{
    return 0;
}

int lua_CCScrollView_registerScriptHandler(lua_State* L)
{
    const char* const function = "registerScriptHandler";
    tolua_Error error;
    if (!isHandlerCall(L, kScrollViewType, &error))
    {
        raiseArgumentError(L, &error, function);
        return 0;
    }
    CCScrollView* self = checkedSelf<CCScrollView>(L, function);
    // Only the first registration makes a delegate; later ones add their id and share it. The user
    // object holds the owning reference, so it is set before the creating reference is released.
    if (!self->getDelegate())
    {
        LuaScrollViewDelegate* delegate = new LuaScrollViewDelegate();
        self->setUserObject(delegate);
        self->setDelegate(delegate);
        delegate->release();
    }
    storeHandler(L, self);
    return 0;
}

int lua_CCTableView_setDataSource(lua_State* L)
{
    const char* const function = "setDataSource";
    tolua_Error error;
    if (!tolua_isusertype(L, 1, kTableViewType, 0, &error) || !tolua_isnoobj(L, 2, &error))
    {
        raiseArgumentError(L, &error, function);
        return 0;
    }
    CCTableView* self = checkedSelf<CCTableView>(L, function);
    // Only self is accepted, since the data source is made here and not passed in. Calling this
    // again replaces the one in the dictionary.
    attachDataSource(self, ownerOf(self));
    return 0;
}

CCTableView* createTableView(lua_State* L, bool withContainer)
{
    // The creating reference is held until the dictionary has its own, so the data source stays
    // alive through create and reloadData. If creation fails, nothing else owns it and it is
    // released at once.
    LUA_TableViewDataSource* dataSource = new LUA_TableViewDataSource();
    // This follows the pointer without a test, relying on lua_CCTableView_create having refused a
    // nil size.
    const CCSize size = *static_cast<CCSize*>(tolua_tousertype(L, 2, nullptr));
    CCTableView* view = withContainer
        ? CCTableView::create(dataSource, size, static_cast<CCNode*>(tolua_tousertype(L, 3, nullptr)))
        : CCTableView::create(dataSource, size);
    if (!view)
    {
        dataSource->release();
        return nullptr;
    }
    view->reloadData();
    CCDictionary* owner = CCDictionary::create();
    owner->setObject(dataSource, kDataSourceKey);
    view->setUserObject(owner);
    dataSource->release();
    return view;
}

// The container form is tried first; anything else falls back to the size alone.
int lua_CCTableView_create(lua_State* L)
{
    tolua_Error error;
    // A nil size needs its own check because the user type check would accept it.
    const bool sized = tolua_isusertable(L, 1, kTableViewType, 0, &error) &&
                       !tolua_isvaluenil(L, 2, &error) && tolua_isusertype(L, 2, "CCSize", 0, &error);
    bool withContainer = sized && tolua_isusertype(L, 3, "CCNode", 0, &error) && tolua_isnoobj(L, 4, &error);
    // With create(size) the third argument is absent, so the container form fails and the size
    // form matches. With create(size, 5) both fail, and the error points at argument 3.
    if (!withContainer && !(sized && tolua_isnoobj(L, 3, &error)))
    {
        raiseArgumentError(L, &error, "create");
        return 0;
    }
    toluafix_pushccobject(L, createTableView(L, withContainer), kTableViewType);
    return 1;
}

int lua_CCTableView_registerScriptHandler(lua_State* L)
{
    const char* const function = "registerScriptHandler";
    tolua_Error error;
    if (!isHandlerCall(L, kTableViewType, &error))
    {
        raiseArgumentError(L, &error, function);
        return 0;
    }
    CCTableView* self = checkedSelf<CCTableView>(L, function);
    // The owner is fetched before the delegate is tested, because ownerOf may have to replace a
    // delegate whose owner is gone. A delegate is added here only when the view has none.
    CCDictionary* owner = ownerOf(self);
    if (!self->getDelegate())
    {
        attachDelegate(self, owner);
    }
    storeHandler(L, self);
    return 0;
}

int lua_CCTableView_setSwallowsTouches(lua_State* L)
{
    const char* const function = "setSwallowsTouches";
    tolua_Error error;
    if (!tolua_isusertype(L, 1, kTableViewType, 0, &error) || !tolua_isboolean(L, 2, 0, &error) ||
        !tolua_isnoobj(L, 3, &error))
    {
        raiseArgumentError(L, &error, function);
        return 0;
    }
    checkedSelf<CCTableView>(L, function)->setSwallowsTouches(tolua_toboolean(L, 2, 0) != 0);
    return 0;
}

int lua_CCTableViewCell_new(lua_State* L)
{
    tolua_Error error;
    if (!tolua_isusertable(L, 1, kTableViewCellType, 0, &error) || !tolua_isnoobj(L, 2, &error))
    {
        raiseArgumentError(L, &error, "new");
        return 0;
    }
    CCTableViewCell* cell = new CCTableViewCell();
    // The autorelease pool will drop the creating reference, so the cell lasts beyond that only if
    // something, such as a table view, retains it.
    cell->autorelease();
    toluafix_pushccobject(L, cell, kTableViewCellType);
    return 1;
}

// Adds the functions to the class table registered under the name, when there is one.
void addFunctions(lua_State* L, const char* className, const luaL_Reg* functions)
{
    // tolua keeps class tables in the registry under their type names. When the name is not there,
    // the functions are skipped without an error, and the pop still leaves the stack as it was.
    lua_pushstring(L, className);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
    {
        for (const luaL_Reg* entry = functions; entry->name; ++entry)
        {
            // This writes into the table on top of the stack, so the class table must stay there
            // during the loop. A function already present under the name is overwritten.
            tolua_function(L, entry->name, entry->func);
        }
    }
    lua_pop(L, 1);
}

} // namespace

int register_all_engine2d_extension_manual(lua_State* L)
{
    static const luaL_Reg scrollView[] = {
        {"setDelegate", lua_ignoreDelegate},
        {"registerScriptHandler", lua_CCScrollView_registerScriptHandler},
        {nullptr, nullptr},
    };
    // The table view needs its own registerScriptHandler: the scroll view's would make a delegate
    // the user object, where the table view functions expect their dictionary. The null row ends
    // the list for addFunctions, so new entries go above it.
    static const luaL_Reg tableView[] = {
        {"setDelegate", lua_ignoreDelegate},
        {"setDataSource", lua_CCTableView_setDataSource},
        {"create", lua_CCTableView_create},
        {"registerScriptHandler", lua_CCTableView_registerScriptHandler},
        {"setSwallowsTouches", lua_CCTableView_setSwallowsTouches},
        {nullptr, nullptr},
    };
    static const luaL_Reg tableViewCell[] = {
        {"new", lua_CCTableViewCell_new},
        {nullptr, nullptr},
    };
    addFunctions(L, kScrollViewType, scrollView);
    addFunctions(L, kTableViewType, tableView);
    addFunctions(L, kTableViewCellType, tableViewCell);
    return 0;
}
