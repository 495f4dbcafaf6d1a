#ifndef EXTENSIONS_EDITOR_ARMATURE_UTILS_CCARMATUREDATAMANAGER_H
#define EXTENSIONS_EDITOR_ARMATURE_UTILS_CCARMATUREDATAMANAGER_H

#include "CCTimer.h"
#include "ExtensionMacros.h"
#include "cocoa/CCObject.h"

namespace engine2d {
class CCDictionary;
}

NS_CC_EXT_BEGIN

class CCAnimationData;
class CCArmatureData;
class CCTextureData;

// The process-wide registry of armature, animation and sub-texture records by name, and
// the game's entry point for loading armature export files. The armature loader thread
// registers into it too, so every access to the three dictionaries holds the reader's
// add lock.
class CCArmatureDataManager : public CCObject
{
public:
    static CCArmatureDataManager* sharedArmatureDataManager();
    static void purge();

    ~CCArmatureDataManager() override;

    virtual bool init();

    void addArmatureData(const char* id, CCArmatureData* armatureData);
    CCArmatureData* getArmatureData(const char* id);
    void removeArmatureData(const char* id);
    void addAnimationData(const char* id, CCAnimationData* animationData);
    CCAnimationData* getAnimationData(const char* id);
    void addTextureData(const char* id, CCTextureData* textureData);
    CCTextureData* getTextureData(const char* id);
    void removeAll();

    // The export file names its own sprite sheets.
    void addArmatureFileInfo(const char* configFilePath);
    // The sheet is given; the export file's own sheet list is not loaded.
    void addArmatureFileInfo(const char* imagePath, const char* plistPath, const char* configFilePath);
    void addArmatureFileInfoAsync(const char* configFilePath, CCObject* target, SEL_SCHEDULE selector);
    void addSpriteFrameFromFile(const char* plistPath, const char* imagePath);
    bool isAutoLoadSpriteFile();

private:
    CCArmatureDataManager();

    void emptyDictionaries();

    CCDictionary* m_pArmarureDatas;
    CCDictionary* m_pAnimationDatas;
    CCDictionary* m_pTextureDatas;
    bool autoLoadSheets;
};

NS_CC_EXT_END

#endif
