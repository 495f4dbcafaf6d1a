#include "actions/CCAction.h"

#include <new>

#include "actions/CCActionAllocator.h"
#include "cocoa/CCZone.h"
#include "platform/CCCommon.h"

NS_CC_BEGIN

namespace {

// Under the address sanitizer every action keeps memory of its own, so that a use after free
// or a leak of one is still reported.
constexpr bool kPoolActions = !CC_ADDRESS_SANITIZER;

// The allocator places actions knowing where the fields a step reads begin: right after the
// object header and the original target.
static_assert(sizeof(CCObject) + sizeof(CCNode*) == CCActionAllocator::kSeldomSteppedBytes,
              "the fields a step reads no longer start where the allocator expects");

} // namespace

void* CCAction::operator new(std::size_t size)
{
    if (!kPoolActions)
    {
        return ::operator new(size);
    }
    return CCActionAllocator::sharedAllocator().allocate(size);
}

void CCAction::operator delete(void* pMemory, std::size_t size)
{
    if (!kPoolActions)
    {
        ::operator delete(pMemory);
        return;
    }
    CCActionAllocator::sharedAllocator().deallocate(pMemory, size);
}

CCAction::CCAction()
    : m_pOriginalTarget(nullptr)
    , m_pTarget(nullptr)
    , m_nTag(kCCActionTagInvalid)
    , m_bStepsOnlyItsTarget(false)
{
}

CCAction::~CCAction()
{
}

CCObject* CCAction::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = nullptr;
    CCAction* pRet = nullptr;
    if (pZone && pZone->m_pCopyTarget)
    {
        pRet = static_cast<CCAction*>(pZone->m_pCopyTarget);
    }
    else
    {
        pRet = new CCAction();
        pNewZone = new CCZone(pRet);
    }
    pRet->m_nTag = m_nTag;
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

bool CCAction::isDone()
{
    return true;
}

void CCAction::startWithTarget(CCNode* aTarget)
{
    m_pOriginalTarget = m_pTarget = aTarget;
}

void CCAction::stop()
{
    m_pTarget = nullptr;
}

void CCAction::step(float dt)
{
    CC_UNUSED_PARAM(dt);
    CCLog("[Action step]. override me");
}

void CCAction::update(float time)
{
    CC_UNUSED_PARAM(time);
    CCLog("[Action update]. override me");
}

NS_CC_END
