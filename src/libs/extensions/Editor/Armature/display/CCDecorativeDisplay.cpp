/*
 * Makes autoreleased slots whose three references start null, are swapped through one shared
 * helper and are given up together in the destructor.
 */
#include "Editor/Armature/display/CCDecorativeDisplay.h"

#include "Editor/Armature/datas/CCDisplayData.h"
#include "Editor/Armature/physics/CCColliderDetector.h"
#include "base_nodes/CCNode.h"

NS_CC_EXT_BEGIN

namespace {

template <typename T>
void replace(T*& field, T* value)
{
    // The new value is retained before the old one is released. If both are the same object and
    // the slot holds its last reference, releasing first would destroy it just before it is stored
    // again. Null is accepted on either side.
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(field);
    field = value;
}

} // namespace

CCDecorativeDisplay* CCDecorativeDisplay::create()
{
    CCDecorativeDisplay* display = new CCDecorativeDisplay();
    if (display->init())
    {
        display->autorelease();
        return display;
    }
    delete display;
    return nullptr;
}

CCDecorativeDisplay::CCDecorativeDisplay()
    : m_pDisplay(nullptr)
    , m_pDisplayData(nullptr)
    , m_pColliderDetector(nullptr)
{
}

CCDecorativeDisplay::~CCDecorativeDisplay()
{
    CC_SAFE_RELEASE(m_pDisplay);
    CC_SAFE_RELEASE(m_pDisplayData);
    CC_SAFE_RELEASE(m_pColliderDetector);
}

void CCDecorativeDisplay::setDisplay(CCNode* display)
{
    replace(m_pDisplay, display);
}

void CCDecorativeDisplay::setDisplayData(CCDisplayData* data)
{
    replace(m_pDisplayData, data);
}

void CCDecorativeDisplay::setColliderDetector(CCColliderDetector* detector)
{
    replace(m_pColliderDetector, detector);
}

NS_CC_EXT_END
