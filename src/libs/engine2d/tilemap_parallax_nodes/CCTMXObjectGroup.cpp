/*
 * Keeps one group's objects, properties and offset, and looks entries up by name. Both containers
 * exist from construction on, so they can be filled without a setter call first. The lookups hand
 * back what the containers hold and add no reference for the caller.
 */
#include "tilemap_parallax_nodes/CCTMXObjectGroup.h"

#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"

NS_CC_BEGIN

CCTMXObjectGroup::CCTMXObjectGroup()
    : m_tPositionOffset(CCPointZero), m_pProperties(new CCDictionary()), m_pObjects(CCArray::create())
{
    // The array comes autoreleased from create(), so it needs this retain to match the release in
    // the destructor; the dictionary comes from new and already has its reference.
    m_pObjects->retain();
}

CCTMXObjectGroup::~CCTMXObjectGroup()
{
    CC_SAFE_RELEASE(m_pObjects);
    CC_SAFE_RELEASE(m_pProperties);
}

const CCPoint& CCTMXObjectGroup::getPositionOffset()
{
    return m_tPositionOffset;
}

void CCTMXObjectGroup::setPositionOffset(const CCPoint& offset)
{
    m_tPositionOffset = offset;
}

CCDictionary* CCTMXObjectGroup::getProperties()
{
    return m_pProperties;
}

void CCTMXObjectGroup::setProperties(CCDictionary* properties)
{
    // Retaining before releasing keeps the dictionary alive when the one already held is set
    // again.
    CC_SAFE_RETAIN(properties);
    CC_SAFE_RELEASE(m_pProperties);
    m_pProperties = properties;
}

CCArray* CCTMXObjectGroup::getObjects()
{
    return m_pObjects;
}

void CCTMXObjectGroup::setObjects(CCArray* objects)
{
    CC_SAFE_RETAIN(objects);
    CC_SAFE_RELEASE(m_pObjects);
    m_pObjects = objects;
}

CCDictionary* CCTMXObjectGroup::objectNamed(const char* objectName)
{
    if (!m_pObjects || !objectName)
    {
        return nullptr;
    }
    for (unsigned int i = 0; i < m_pObjects->count(); i++)
    {
        CCDictionary* object = static_cast<CCDictionary*>(m_pObjects->objectAtIndex(i));
        CCString* name = dynamic_cast<CCString*>(object->objectForKey("name"));
        // Objects without a "name" text are passed over, and the match is exact, including case.
        if (name && std::string(name->getCString()) == objectName)
        {
            return object;
        }
    }
    return nullptr;
}

// A missing name names no property (a script's nil arrives as one).
CCString* CCTMXObjectGroup::propertyNamed(const char* propertyName)
{
    return propertyName ? static_cast<CCString*>(m_pProperties->objectForKey(propertyName)) : nullptr;
}

NS_CC_END
