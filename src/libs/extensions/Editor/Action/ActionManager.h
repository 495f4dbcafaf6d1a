#ifndef EXTENSIONS_EDITOR_ACTION_ACTIONMANAGER_H
#define EXTENSIONS_EDITOR_ACTION_ACTIONMANAGER_H

#include "ExtensionMacros.h"
#include "cocoa/CCObject.h"

namespace cs {
class CSJsonDictionary;
}

namespace engine2d {
class CCArray;
class CCDictionary;
}

NS_CC_EXT_BEGIN

// Keeps the UI action timelines of every layout file read, under the file's name.
class ActionManager : public CCObject
{
public:
    static ActionManager* shareManager();
    static void purgeActionManager();

    // Reads the "animation" object of a layout file into its timelines, replacing those
    // filed earlier under the same file name (the part of the path after its last "/").
    void initWithDictionary(const char* jsonName, cs::CSJsonDictionary* dic, CCObject* root);
    // The ActionObject timelines of that file name; null when none were read.
    CCArray* getActionObjects(const char* fileName);

private:
    ActionManager();
    virtual ~ActionManager();

    CCDictionary* m_pActionDic;
};

NS_CC_EXT_END

#endif
