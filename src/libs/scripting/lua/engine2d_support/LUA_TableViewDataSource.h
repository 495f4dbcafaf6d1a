#ifndef ENGINE2D_LUA_LUA_TABLEVIEWDATASOURCE_H
#define ENGINE2D_LUA_LUA_TABLEVIEWDATASOURCE_H

#include "GUI/CCScrollView/CCTableView.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

// Asks the script functions a table view holds for its cell count, cell sizes and cells. A
// handler that is missing, fails or answers with the wrong types gives no cells, a zero
// size or no cell. The view's user-object dictionary owns it.
class LUA_TableViewDataSource : public CCObject, public extension::CCTableViewDataSource
{
public:
    CCSize tableCellSizeForIndex(extension::CCTableView* table, unsigned int idx) override;
    extension::CCTableViewCell* tableCellAtIndex(extension::CCTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(extension::CCTableView* table) override;
};

NS_CC_END

#endif
