#ifndef EXTENSIONS_GUI_CCSCROLLVIEW_CCTABLEVIEWCELL_H
#define EXTENSIONS_GUI_CCSCROLLVIEW_CCTABLEVIEWCELL_H

#include "GUI/CCScrollView/CCSorting.h"
#include "base_nodes/CCNode.h"

NS_CC_EXT_BEGIN

// One row (or column) of a table view; its index doubles as its sort id.
class CCTableViewCell : public CCNode, public CCSortableObject
{
public:
    CCTableViewCell();

    unsigned int getIdx();
    void setIdx(unsigned int uIdx);
    // Back to the invalid index, as a cell in the free queue carries.
    void reset();

    void setObjectID(unsigned int uIdx) override;
    unsigned int getObjectID() override;

private:
    unsigned int m_uIdx;
};

NS_CC_EXT_END

#endif
