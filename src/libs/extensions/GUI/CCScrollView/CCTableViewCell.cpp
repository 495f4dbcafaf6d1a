/*
 * Stores a cell's index in one field behind both the index and the object id accessors, so
 * changing either changes the order a sorted array sees.
 */
#include "GUI/CCScrollView/CCTableViewCell.h"

#include "support/data_support/ccCArray.h"

NS_CC_EXT_BEGIN

CCTableViewCell::CCTableViewCell()
    : m_uIdx(CC_INVALID_INDEX)
{
}

void CCTableViewCell::reset()
{
    m_uIdx = CC_INVALID_INDEX;
}

void CCTableViewCell::setObjectID(unsigned int uIdx)
{
    m_uIdx = uIdx;
}

unsigned int CCTableViewCell::getObjectID()
{
    return m_uIdx;
}

unsigned int CCTableViewCell::getIdx()
{
    return m_uIdx;
}

void CCTableViewCell::setIdx(unsigned int uIdx)
{
    m_uIdx = uIdx;
}

NS_CC_EXT_END
