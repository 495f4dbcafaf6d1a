/*
 * Holds one shared map from class name to selector to method, filled by native code and searched
 * by the script bridge.
 */
#include "CCLuaNativeRegistry.h"

NS_CC_BEGIN

namespace {

const char* const kSelectorArgumentMark = ":";

} // namespace

CCLuaNativeRegistry* CCLuaNativeRegistry::sharedRegistry()
{
    static CCLuaNativeRegistry s_registry;
    return &s_registry;
}

void CCLuaNativeRegistry::addClassMethod(const std::string& className, const std::string& methodName,
                                         const CCLuaNativeMethod& method)
{
    // A method "show" that takes a dictionary is stored as "show:", so it can exist beside a
    // "show" without parameters.
    const std::string selector = method.takesDictionary ? methodName + kSelectorArgumentMark : methodName;
    m_classes[className][selector] = method;
}

void CCLuaNativeRegistry::removeClass(const std::string& className)
{
    m_classes.erase(className);
}

bool CCLuaNativeRegistry::hasClass(const std::string& className) const
{
    return m_classes.count(className) != 0;
}

const CCLuaNativeMethod* CCLuaNativeRegistry::classMethod(const std::string& className,
                                                         const std::string& selector) const
{
    const auto found = m_classes.find(className);
    if (found == m_classes.end())
    {
        return nullptr;
    }
    const auto method = found->second.find(selector);
    // The pointer leads into the map itself, so it holds only until the method's class is removed;
    // adding the same selector again changes what it points to.
    return method == found->second.end() ? nullptr : &method->second;
}

NS_CC_END
