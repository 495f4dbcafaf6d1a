#ifndef EXTENSIONS_GUI_CCSCROLLVIEW_CCSORTEDOBJECT_H
#define EXTENSIONS_GUI_CCSCROLLVIEW_CCSORTEDOBJECT_H

#include "GUI/CCScrollView/CCSorting.h"
#include "cocoa/CCObject.h"

NS_CC_EXT_BEGIN

// A bare id, used as the key of a search in a sorted array.
class CCSortedObject : public CCObject, public CCSortableObject
{
public:
    CCSortedObject()
        : m_uObjectID(0)
    {
    }

    void setObjectID(unsigned int objectID) override { m_uObjectID = objectID; }
    unsigned int getObjectID() override { return m_uObjectID; }

private:
    unsigned int m_uObjectID;
};

NS_CC_EXT_END

#endif
