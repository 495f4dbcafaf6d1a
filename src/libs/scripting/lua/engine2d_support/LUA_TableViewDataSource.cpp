#include "LUA_TableViewDataSource.h"

#include <cmath>
#include <limits>

#include "CCLuaEngine.h"
#include "cocoa/CCDouble.h"
#include "platform/CCCommon.h"

NS_CC_BEGIN

using namespace extension;

namespace {

const char* const kSizeCountError = "tableCellSizeForIndex Array count error";
const unsigned int kSizeResults = 2;

bool hasHandler(CCTableView* table, int kind)
{
    return table && table->getScriptHandler(kind) != 0;
}

// The handler's results, last first; empty when the call failed.
CCArray* collectResults(CCTableView* table, int kind, unsigned int* idx)
{
    CCArray* results = CCArray::create();
    CCLuaEngine::defaultEngine()->executeTableViewEvent(kind, table, idx, results);
    return results;
}

// A count below zero or not a number is no cells; one beyond the unsigned range is the most
// the view can count.
unsigned int cellCount(double value)
{
    if (!(value >= 1.0))
    {
        return 0;
    }
    const double most = static_cast<double>(std::numeric_limits<unsigned int>::max());
    return value >= most ? std::numeric_limits<unsigned int>::max() : static_cast<unsigned int>(std::trunc(value));
}

} // namespace

// The handler answers height first, width second; they arrive last first, so element 0 is the
// width. A failed call stops no layout: the cell is logged and takes no room.
CCSize LUA_TableViewDataSource::tableCellSizeForIndex(CCTableView* table, unsigned int idx)
{
    if (!hasHandler(table, kTableCellSizeForIndex))
    {
        return CCSizeZero;
    }
    CCArray* results = collectResults(table, kTableCellSizeForIndex, &idx);
    if (results->count() != kSizeResults)
    {
        CCLog("%s", kSizeCountError);
        return CCSizeZero;
    }
    CCDouble* width = dynamic_cast<CCDouble*>(results->objectAtIndex(0));
    CCDouble* height = dynamic_cast<CCDouble*>(results->objectAtIndex(1));
    if (!width || !height)
    {
        return CCSizeZero;
    }
    return CCSizeMake(static_cast<float>(width->getValue()), static_cast<float>(height->getValue()));
}

CCTableViewCell* LUA_TableViewDataSource::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    if (!hasHandler(table, kTableCellSizeAtIndex))
    {
        return nullptr;
    }
    CCArray* results = collectResults(table, kTableCellSizeAtIndex, &idx);
    return results->count() > 0 ? dynamic_cast<CCTableViewCell*>(results->objectAtIndex(0)) : nullptr;
}

unsigned int LUA_TableViewDataSource::numberOfCellsInTableView(CCTableView* table)
{
    if (!hasHandler(table, kNumberOfCellsInTableView))
    {
        return 0;
    }
    CCArray* results = collectResults(table, kNumberOfCellsInTableView, nullptr);
    CCDouble* count = results->count() > 0 ? dynamic_cast<CCDouble*>(results->objectAtIndex(0)) : nullptr;
    return count ? cellCount(count->getValue()) : 0;
}

NS_CC_END
