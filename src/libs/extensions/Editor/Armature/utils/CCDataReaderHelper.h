#ifndef EXTENSIONS_EDITOR_ARMATURE_UTILS_CCDATAREADERHELPER_H
#define EXTENSIONS_EDITOR_ARMATURE_UTILS_CCDATAREADERHELPER_H

#include <mutex>
#include <queue>
#include <string>

#include "CCTimer.h"
#include "ExtensionMacros.h"
#include "cocoa/CCObject.h"

namespace tinyxml2 {
class XMLElement;
}

namespace cs {
class CSJsonDictionary;
}

NS_CC_EXT_BEGIN

class CCAnimationData;
class CCArmatureData;
class CCBaseData;
class CCBoneData;
class CCContourData;
class CCDisplayData;
class CCFrameData;
class CCMovementBoneData;
class CCMovementData;
class CCTextureData;

// One queued asynchronous read, owned by the reader from queueing until delivery.
struct _AsyncStruct
{
    std::string filename;
    std::string fileText;
    int fileEncoding;
    std::string baseFolder;
    CCObject* target;
    SEL_SCHEDULE selector;
    bool loadSheets;
};

// One file decoded on the loader thread, waiting for delivery on the main thread.
struct _DataInfo
{
    _AsyncStruct* loadRequest;
    std::queue<std::string> sheetFiles;
};

// Turns armature export files (JSON or XML) into armature records and registers them in
// the armature data manager, synchronously or on a loader thread.
class CCDataReaderHelper : public CCObject
{
public:
    // What one read carries through its decoding. The format versions start from the
    // process-wide values and are written back as they change, so a file that does not
    // state its version is read with the one left by the file read before it.
    struct ReadState
    {
        _DataInfo* dataInfo;
        std::string baseFolder;
        bool loadSheets;
        float xmlFormatVersion;
        float jsonFormatVersion;
    };

    static CCDataReaderHelper* sharedDataReaderHelper();
    // Stops the loader: the file it is decoding is finished, files still queued are dropped,
    // undelivered results are dropped and their targets released.
    static void purge();
    static void clear();
    // Held around every access to the data manager's dictionaries.
    static std::recursive_mutex& addLock();

    ~CCDataReaderHelper() override;

    void addDataFromFile(const char* filePath);
    void addDataFromFileAsync(const char* filePath, CCObject* target, SEL_SCHEDULE selector);
    void addDataAsyncCallBack(float dt);

    static void addDataFromCache(const std::string& content, _DataInfo* dataInfo = nullptr);
    static void addDataFromJsonCache(const std::string& content, _DataInfo* dataInfo = nullptr);

    static CCArmatureData* decodeArmature(const tinyxml2::XMLElement* armatureXML);
    static CCBoneData* decodeBone(const tinyxml2::XMLElement* boneXML);
    static CCDisplayData* decodeBoneDisplay(const tinyxml2::XMLElement* displayXML);
    static CCAnimationData* decodeAnimation(const tinyxml2::XMLElement* animationXML, ReadState& state);
    static CCMovementData* decodeMovement(const tinyxml2::XMLElement* movementXML, CCArmatureData* armatureData,
                                          ReadState& state);
    static CCMovementBoneData* decodeMovementBone(const tinyxml2::XMLElement* movBoneXml,
                                                  const tinyxml2::XMLElement* parentXml, ReadState& state);
    static CCFrameData* decodeFrame(const tinyxml2::XMLElement* frameXML, const tinyxml2::XMLElement* parentFrameXml,
                                    ReadState& state);
    static CCTextureData* decodeTexture(const tinyxml2::XMLElement* textureXML, ReadState& state);
    static CCContourData* decodeContour(const tinyxml2::XMLElement* contourXML);

    static CCArmatureData* decodeArmature(cs::CSJsonDictionary& json, ReadState& state);
    static CCBoneData* decodeBone(cs::CSJsonDictionary& json, ReadState& state);
    static CCDisplayData* decodeBoneDisplay(cs::CSJsonDictionary& json, ReadState& state);
    static CCAnimationData* decodeAnimation(cs::CSJsonDictionary& json, ReadState& state);
    static CCMovementData* decodeMovement(cs::CSJsonDictionary& json, ReadState& state);
    static CCMovementBoneData* decodeMovementBone(cs::CSJsonDictionary& json, ReadState& state);
    static CCFrameData* decodeFrame(cs::CSJsonDictionary& json, ReadState& state);
    static CCTextureData* decodeTexture(cs::CSJsonDictionary& json);
    static CCContourData* decodeContour(cs::CSJsonDictionary& json);
    static void decodeNode(CCBaseData* node, cs::CSJsonDictionary& json);

private:
    CCDataReaderHelper() = default;

    static ReadState startRead(_DataInfo* dataInfo);
    void startLoader();
    void finishPendingRead(const std::string& path);
    void stopLoader();
    float progress() const;

    unsigned int pendingCount = 0;
    unsigned int totalCount = 0;
};

NS_CC_EXT_END

#endif
