/*
 * Passes a table view's callbacks on to the shared Lua engine as events. Each callback only picks
 * the event kind; reportView sends scroll and zoom events with the table alone, while reportCell
 * sends cell events with the cell as well. Nothing is stored between calls.
 */
#include "LUA_TableViewDelegate.h"

#include "CCLuaEngine.h"

NS_CC_BEGIN

using namespace extension;

void LUA_TableViewDelegate::scrollViewDidScroll(CCScrollView* view)
{
    reportView(view, kScrollViewScroll);
}

void LUA_TableViewDelegate::scrollViewDidZoom(CCScrollView* view)
{
    reportView(view, kScrollViewZoom);
}

void LUA_TableViewDelegate::tableCellTouched(CCTableView* table, CCTableViewCell* cell)
{
    reportCell(table, cell, kTableCellTouched);
}

void LUA_TableViewDelegate::tableCellHighlight(CCTableView* table, CCTableViewCell* cell)
{
    reportCell(table, cell, kTableCellHighLight);
}

void LUA_TableViewDelegate::tableCellUnhighlight(CCTableView* table, CCTableViewCell* cell)
{
    reportCell(table, cell, kTableCellUnhighLight);
}

void LUA_TableViewDelegate::tableCellWillRecycle(CCTableView* table, CCTableViewCell* cell)
{
    reportCell(table, cell, kTableCellWillRecycle);
}

// Scripts are told of table views only: a plain scroll view using this delegate reports nothing.
void LUA_TableViewDelegate::reportView(CCScrollView* view, int kind)
{
    // The cast gives null for a null view too, so that case also ends here.
    if (CCTableView* table = dynamic_cast<CCTableView*>(view))
    {
        CCLuaEngine::defaultEngine()->executeTableViewEvent(kind, table);
    }
}

void LUA_TableViewDelegate::reportCell(CCTableView* table, CCTableViewCell* cell, int kind)
{
    // Without a cell there is nothing for the event to name, so none is sent.
    if (cell)
    {
        CCLuaEngine::defaultEngine()->executeTableViewEvent(kind, table, cell);
    }
}

NS_CC_END
