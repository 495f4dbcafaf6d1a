/*
 * Declares the record that leads from a movement to the key-frame tracks of its bones. Tracks are
 * looked up by bone name.
 */
#ifndef EXTENSIONS_EDITOR_ARMATURE_DATAS_CCMOVEMENTDATA_H
#define EXTENSIONS_EDITOR_ARMATURE_DATAS_CCMOVEMENTDATA_H

#include <string>

#include "ExtensionMacros.h"
#include "cocoa/CCDictionary.h"

NS_CC_EXT_BEGIN

class CCMovementBoneData;

// One named animation clip: its timing and a track per bone.
class CCMovementData : public CCObject
{
public:
    CCMovementData();

    void addMovementBoneData(CCMovementBoneData* movBoneData);
    CCMovementBoneData* getMovementBoneData(const char* boneName);

    std::string name;
    int duration;
    float scale;
    int transitionFrames;
    int tweenFrames;
    bool loop;
    int easingId;
    // The key is the track's name at the time it was added; renaming a track later does not move
    // it.
    CCDictionary boneTracks;
};

NS_CC_EXT_END

#endif
