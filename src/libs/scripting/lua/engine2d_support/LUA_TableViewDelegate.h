#ifndef ENGINE2D_LUA_LUA_TABLEVIEWDELEGATE_H
#define ENGINE2D_LUA_LUA_TABLEVIEWDELEGATE_H

#include "GUI/CCScrollView/CCTableView.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

// Reports a table view's scrolling, zooming and cell events to the script functions the view
// holds for them. It keeps nothing itself: the view's user-object dictionary owns it.
class LUA_TableViewDelegate : public CCObject, public extension::CCTableViewDelegate
{
public:
    void scrollViewDidScroll(extension::CCScrollView* view) override;
    void scrollViewDidZoom(extension::CCScrollView* view) override;
    void tableCellTouched(extension::CCTableView* table, extension::CCTableViewCell* cell) override;
    void tableCellHighlight(extension::CCTableView* table, extension::CCTableViewCell* cell) override;
    void tableCellUnhighlight(extension::CCTableView* table, extension::CCTableViewCell* cell) override;
    void tableCellWillRecycle(extension::CCTableView* table, extension::CCTableViewCell* cell) override;

private:
    static void reportView(extension::CCScrollView* view, int kind);
    static void reportCell(extension::CCTableView* table, extension::CCTableViewCell* cell, int kind);
};

NS_CC_END

#endif
