/*
 * Keeps an array in ascending id order by finding each insertion point with a linear walk.
 * Insertion, removal and lookup all go through indexOfSortedObject, whose result may be a mere
 * insertion point, so the latter two compare ids before using it.
 */
#include "GUI/CCScrollView/CCSorting.h"

#include "GUI/CCScrollView/CCSortedObject.h"
#include "ccMacros.h"
#include "support/data_support/ccCArray.h"

NS_CC_EXT_BEGIN

CCSortableObject* CCArrayForObjectSorting::sortableAt(unsigned int index)
{
    return dynamic_cast<CCSortableObject*>(objectAtIndex(index));
}

void CCArrayForObjectSorting::insertSortedObject(CCSortableObject* pObj)
{
    CCAssert(pObj, "Invalid parameter.");
    CCObject* object = dynamic_cast<CCObject*>(pObj);
    if (!object)
    {
        return;
    }
    insertObject(object, indexOfSortedObject(pObj));
}

void CCArrayForObjectSorting::removeSortedObject(CCSortableObject* pObj)
{
    if (count() == 0 || !pObj)
    {
        return;
    }
    const unsigned int idx = indexOfSortedObject(pObj);
    // Matches by id, not by pointer: another object with the same id is removed just as well.
    if (idx < count() && sortableAt(idx)->getObjectID() == pObj->getObjectID())
    {
        removeObjectAtIndex(idx);
    }
}

unsigned int CCArrayForObjectSorting::indexOfSortedObject(CCSortableObject* pObj)
{
    if (!pObj)
    {
        return CC_INVALID_INDEX;
    }
    const unsigned int sortID = pObj->getObjectID();
    unsigned int prevID = 0;
    unsigned int idx = 0;
    for (; idx < count(); ++idx)
    {
        const unsigned int currentID = sortableAt(idx)->getObjectID();
        // Stops at an equal id or at the first larger one. With ids 2, 5, 9, a search for 5 gives
        // 1, for 7 gives 2, and for 12 gives 3, the count. An equal id therefore gets a new object
        // inserted in front of it.
        if (sortID == currentID || (sortID >= prevID && sortID < currentID))
        {
            break;
        }
        prevID = currentID;
    }
    return idx;
}

CCSortableObject* CCArrayForObjectSorting::objectWithObjectID(unsigned int tag)
{
    if (count() == 0)
    {
        return nullptr;
    }
    CCSortedObject* key = new CCSortedObject();
    key->setObjectID(tag);
    const unsigned int idx = indexOfSortedObject(key);
    key->release();
    if (idx < count())
    {
        CCSortableObject* found = sortableAt(idx);
        if (found->getObjectID() == tag)
        {
            return found;
        }
    }
    return nullptr;
}

NS_CC_EXT_END
