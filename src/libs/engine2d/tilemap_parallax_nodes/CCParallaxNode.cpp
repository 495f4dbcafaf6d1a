/*
 * Scrolls children at their own fractions of the node's movement by rewriting their positions just
 * before drawing. A side array holds an entry per child with its ratio, offset and an unretained
 * pointer, and it has to stay in step with the node's child list. Visiting compares the summed
 * position with the last one used and recomputes the children when it differs.
 */
#include "tilemap_parallax_nodes/CCParallaxNode.h"

#include "ccMacros.h"
#include "tilemap_parallax_nodes/CCPointObject.h"

NS_CC_BEGIN

namespace {

const unsigned int kParallaxArrayCapacity = 5;
// No real position: the first visit always places the children.
const CCPoint kUnplacedPosition(-100.0f, -100.0f);

} // namespace

CCParallaxNode::CCParallaxNode()
    : m_pParallaxArray(ccArrayNew(kParallaxArrayCapacity)), m_tLastPosition(kUnplacedPosition)
{
}

CCParallaxNode::~CCParallaxNode()
{
    if (m_pParallaxArray)
    {
        ccArrayFree(m_pParallaxArray);
    }
}

CCParallaxNode* CCParallaxNode::create()
{
    CCParallaxNode* node = new CCParallaxNode();
    node->autorelease();
    return node;
}

void CCParallaxNode::addChild(CCNode*, unsigned int, int)
{
    CCAssert(false, "ParallaxNode: use addChild:z:parallaxRatio:positionOffset instead");
}

void CCParallaxNode::addChild(CCNode* child, unsigned int z, const CCPoint& ratio, const CCPoint& offset)
{
    CCAssert(child != nullptr, "Argument must be non-nil");
    CCPointObject* entry = CCPointObject::pointWithCCPoint(ratio, offset);
    entry->setChild(child);
    ccArrayAppendObjectWithResize(m_pParallaxArray, entry);
    const CCPoint& position = getPosition();
    child->setPosition(CCPoint(position.x * ratio.x + offset.x, position.y * ratio.y + offset.y));
    CCNode::addChild(child, static_cast<int>(z), child->getTag());
}

void CCParallaxNode::removeChild(CCNode* child, bool cleanup)
{
    for (unsigned int i = 0; i < m_pParallaxArray->num; i++)
    {
        CCPointObject* entry = static_cast<CCPointObject*>(m_pParallaxArray->arr[i]);
        if (entry->getChild() == child)
        {
            // The entry goes before the base class lets go of the child, since its plain pointer
            // could otherwise outlive the child.
            ccArrayRemoveObjectAtIndex(m_pParallaxArray, i, true);
            break;
        }
    }
    CCNode::removeChild(child, cleanup);
}

void CCParallaxNode::removeAllChildrenWithCleanup(bool cleanup)
{
    ccArrayRemoveAllObjects(m_pParallaxArray);
    CCNode::removeAllChildrenWithCleanup(cleanup);
}

CCPoint CCParallaxNode::absolutePosition()
{
    CCPoint position = getPosition();
    for (CCNode* node = getParent(); node; node = node->getParent())
    {
        // Sums plain positions up the parent chain; the scale and rotation of ancestors play no
        // part.
        position = position + node->getPosition();
    }
    return position;
}

void CCParallaxNode::visit()
{
    const CCPoint position = absolutePosition();
    if (!position.equals(m_tLastPosition))
    {
        for (unsigned int i = 0; i < m_pParallaxArray->num; i++)
        {
            CCPointObject* entry = static_cast<CCPointObject*>(m_pParallaxArray->arr[i]);
            const CCPoint& ratio = entry->getRatio();
            const CCPoint& offset = entry->getOffset();
            // Subtracting the position cancels the movement the child inherits. At x 100 with
            // ratio 0.5 and offset 10 the child is set to -40, which shows at 60, that is 100 *
            // 0.5 + 10.
            entry->getChild()->setPosition(CCPoint(-position.x + position.x * ratio.x + offset.x,
                                                   -position.y + position.y * ratio.y + offset.y));
        }
        m_tLastPosition = position;
    }
    CCNode::visit();
}

NS_CC_END
