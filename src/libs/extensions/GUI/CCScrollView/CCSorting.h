#ifndef EXTENSIONS_GUI_CCSCROLLVIEW_CCSORTING_H
#define EXTENSIONS_GUI_CCSCROLLVIEW_CCSORTING_H

#include "ExtensionMacros.h"
#include "cocoa/CCArray.h"

NS_CC_EXT_BEGIN

// An object that carries the id its sorted array orders it by.
class CCSortableObject
{
public:
    virtual ~CCSortableObject() {}
    virtual void setObjectID(unsigned int objectID) = 0;
    virtual unsigned int getObjectID() = 0;
};

// An array of sortable objects kept in ascending object-id order.
class CCArrayForObjectSorting : public CCArray
{
public:
    CCArrayForObjectSorting() {}

    // Inserts at the place the object's id sorts to.
    void insertSortedObject(CCSortableObject* pObj);
    // Removes (and releases) the element carrying the object's id, if there is one.
    void removeSortedObject(CCSortableObject* pObj);
    // Where an object of this id is, or would go: the count when it sorts past the end.
    unsigned int indexOfSortedObject(CCSortableObject* pObj);
    CCSortableObject* objectWithObjectID(unsigned int tag);

private:
    CCSortableObject* sortableAt(unsigned int index);
};

NS_CC_EXT_END

#endif
