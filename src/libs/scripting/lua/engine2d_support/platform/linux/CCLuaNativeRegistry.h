#ifndef ENGINE2D_LUA_CCLUANATIVEREGISTRY_H
#define ENGINE2D_LUA_CCLUANATIVEREGISTRY_H

#include <functional>
#include <map>
#include <string>

#include "CCLuaNativeValue.h"

NS_CC_BEGIN

// A class method that scripts may call by name through the native-call bridge.
struct CCLuaNativeMethod
{
    // Whether the method takes one dictionary (the script passes a table) or nothing.
    bool takesDictionary;
    // What the result is handed back as: "v" nothing, "@" a value, "c" a boolean byte,
    // "i" an int, "f" a float; any other code is one scripts cannot receive.
    std::string returnType;
    // Called with the dictionary, or with null for a method without parameters. A
    // std::exception it throws is reported to the script as a failed call.
    std::function<CCLuaNativeValue(const CCLuaNativeValue& argument)> call;
};

// The native classes known to scripts by name, standing in for the platform's object
// runtime. The program starts with none; whoever offers a class to scripts registers it.
class CCLuaNativeRegistry
{
public:
    static CCLuaNativeRegistry* sharedRegistry();

    // Adds (or replaces) a class method; the class exists from its first method on.
    void addClassMethod(const std::string& className, const std::string& methodName, const CCLuaNativeMethod& method);
    void removeClass(const std::string& className);
    bool hasClass(const std::string& className) const;

    // The method under its selector: the method name, followed by ":" for a method that
    // takes a dictionary. Null when the class has none.
    const CCLuaNativeMethod* classMethod(const std::string& className, const std::string& selector) const;

private:
    std::map<std::string, std::map<std::string, CCLuaNativeMethod>> m_classes;
};

NS_CC_END

#endif
