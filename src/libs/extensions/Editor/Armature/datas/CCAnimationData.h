#ifndef EXTENSIONS_EDITOR_ARMATURE_DATAS_CCANIMATIONDATA_H
#define EXTENSIONS_EDITOR_ARMATURE_DATAS_CCANIMATIONDATA_H

#include <string>
#include <vector>

#include "ExtensionMacros.h"
#include "cocoa/CCDictionary.h"

NS_CC_EXT_BEGIN

class CCMovementData;

// The movements of one armature, kept under the armature's name; the name list gives the
// order in which movements are played by index.
class CCAnimationData : public CCObject
{
public:
    void addMovement(CCMovementData* movData);
    CCMovementData* getMovement(const char* movementName);

    std::string name;
    CCDictionary movementsByName;
    std::vector<std::string> movementNames;
};

NS_CC_EXT_END

#endif
