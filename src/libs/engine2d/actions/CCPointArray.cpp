/*
 * Keeps an ordered list of individually allocated points behind one owning pointer, which the
 * constructor leaves null. initWithCapacity or setControlPoints must run before points are read or
 * edited, since those methods dereference the pointer directly. Copies and reversed arrays are
 * filled with newly allocated points and handed over through setControlPoints, so they share no
 * point with their source.
 */
#include "actions/CCPointArray.h"

#include <algorithm>

#include "ccMacros.h"

NS_CC_BEGIN

namespace {
const unsigned int kCopyCapacity = 10;
}

CCPointArray::CCPointArray()
    : m_pControlPoints(nullptr)
{
}

CCPointArray::~CCPointArray()
{
    deletePoints();
}

CCPointArray* CCPointArray::create(unsigned int capacity)
{
    CCPointArray* pArray = new CCPointArray();
    if (pArray->initWithCapacity(capacity))
    {
        pArray->autorelease();
        return pArray;
    }
    CC_SAFE_DELETE(pArray);
    return nullptr;
}

bool CCPointArray::initWithCapacity(unsigned int capacity)
{
    CC_UNUSED_PARAM(capacity);
    // Frees any earlier list first, so a repeated init starts empty without leaking the old
    // points.
    deletePoints();
    m_pControlPoints = new std::vector<CCPoint*>();
    return true;
}

void CCPointArray::addControlPoint(CCPoint controlPoint)
{
    m_pControlPoints->push_back(new CCPoint(controlPoint));
}

void CCPointArray::insertControlPoint(const CCPoint& controlPoint, unsigned int index)
{
    if (index > m_pControlPoints->size())
    {
        return;
    }
    // An index equal to the count passes the check and appends: with 3 points, index 3 inserts at
    // the end.
    m_pControlPoints->insert(m_pControlPoints->begin() + index, new CCPoint(controlPoint));
}

void CCPointArray::replaceControlPoint(const CCPoint& controlPoint, unsigned int index)
{
    if (index >= m_pControlPoints->size())
    {
        return;
    }
    // Overwrites the coordinates in place, so the stored pointer stays the same.
    CCPoint* pStored = (*m_pControlPoints)[index];
    pStored->x = controlPoint.x;
    pStored->y = controlPoint.y;
}

CCPoint CCPointArray::getControlPointAtIndex(int index)
{
    if (m_pControlPoints->empty())
    {
        return CCPointZero;
    }
    // The size becomes signed before the clamp so that negative indexes compare correctly. With 4
    // points, last is 3: index -1 becomes 0 and index 7 becomes 3.
    int last = static_cast<int>(m_pControlPoints->size()) - 1;
    index = std::min(last, std::max(index, 0));
    return *(*m_pControlPoints)[index];
}

void CCPointArray::removeControlPointAtIndex(unsigned int index)
{
    if (index >= m_pControlPoints->size())
    {
        return;
    }
    // The vector holds plain pointers, so erase alone would leak the point.
    delete (*m_pControlPoints)[index];
    m_pControlPoints->erase(m_pControlPoints->begin() + index);
}

unsigned int CCPointArray::count()
{
    return static_cast<unsigned int>(m_pControlPoints->size());
}

CCPointArray* CCPointArray::reverse()
{
    std::vector<CCPoint*>* pReversed = new std::vector<CCPoint*>();
    for (auto it = m_pControlPoints->rbegin(); it != m_pControlPoints->rend(); ++it)
    {
        pReversed->push_back(new CCPoint(**it));
    }
    // The array comes back autoreleased, so a caller that keeps it must retain it.
    CCPointArray* pArray = create(0);
    pArray->setControlPoints(pReversed);
    return pArray;
}

// The point objects stay where they are; only their coordinates change places.
void CCPointArray::reverseInline()
{
    size_t n = m_pControlPoints->size();
    // Stops at half, or the pairs would be swapped back. With 5 points, 0 trades with 4 and 1 with
    // 3, while 2 stays.
    for (size_t i = 0; i < n / 2; ++i)
    {
        std::swap(*(*m_pControlPoints)[i], *(*m_pControlPoints)[n - 1 - i]);
    }
}

const std::vector<CCPoint*>* CCPointArray::getControlPoints()
{
    return m_pControlPoints;
}

void CCPointArray::setControlPoints(std::vector<CCPoint*>* controlPoints)
{
    CCAssert(controlPoints != nullptr, "control points should not be NULL");
    // Adopting the list it already owns must not free it.
    if (controlPoints == m_pControlPoints)
    {
        return;
    }
    deletePoints();
    m_pControlPoints = controlPoints;
}

CCObject* CCPointArray::copyWithZone(CCZone* pZone)
{
    CC_UNUSED_PARAM(pZone);
    std::vector<CCPoint*>* pPoints = new std::vector<CCPoint*>();
    for (CCPoint* pPoint : *m_pControlPoints)
    {
        pPoints->push_back(new CCPoint(*pPoint));
    }
    CCPointArray* pCopy = new CCPointArray();
    pCopy->initWithCapacity(kCopyCapacity);
    pCopy->setControlPoints(pPoints);
    // Returned with the reference from new and not autoreleased, so the caller has to release it.
    return pCopy;
}

void CCPointArray::deletePoints()
{
    if (!m_pControlPoints)
    {
        return;
    }
    for (CCPoint* pPoint : *m_pControlPoints)
    {
        delete pPoint;
    }
    delete m_pControlPoints;
    // Cleared so that a later call returns early instead of freeing the list twice.
    m_pControlPoints = nullptr;
}

NS_CC_END
