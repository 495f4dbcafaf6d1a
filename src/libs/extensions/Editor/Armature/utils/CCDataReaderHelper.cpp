/*
 * Decodes armature export files, XML or JSON, into armature, animation and texture records and
 * registers them by name with the armature data manager. A synchronous read does this on the
 * calling thread. An asynchronous one queues a request for a loader thread, which decodes and
 * registers; a scheduled callback then loads the collected sheets and tells the target. Each
 * encoding has its own chain of decoders, from file down to frame, and a ReadState carries folder,
 * versions and sheet flag through one read. Armatures are decoded before animations, which depend
 * on them. Paths stay remembered until clear, so a repeated request is not decoded again.
 */
#include "Editor/Armature/utils/CCDataReaderHelper.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <tinyxml2.h>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Editor/Armature/datas/CCAnimationData.h"
#include "Editor/Armature/datas/CCArmatureData.h"
#include "Editor/Armature/datas/CCArmatureDisplayData.h"
#include "Editor/Armature/datas/CCBoneData.h"
#include "Editor/Armature/datas/CCContourData.h"
#include "Editor/Armature/datas/CCFrameData.h"
#include "Editor/Armature/datas/CCMovementBoneData.h"
#include "Editor/Armature/datas/CCMovementData.h"
#include "Editor/Armature/datas/CCParticleDisplayData.h"
#include "Editor/Armature/datas/CCSpriteDisplayData.h"
#include "Editor/Armature/datas/CCTextureData.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/Armature/utils/CCTransformHelp.h"
#include "Editor/EditorFileText.h"
#include "Editor/Json/CSJsonDictionary.h"
#include "ccMacros.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCThread.h"
#include "script_support/CCScriptSupport.h"

using tinyxml2::XMLElement;

NS_CC_EXT_BEGIN

namespace {

// --- process-wide reader state ----------------------------------------------------------

const float kInitialXmlFormatVersion = 2.0f;
const float kInitialJsonFormatVersion = 0.3f;
// An armature that states no version counts as 0.1, which is below both JSON thresholds that
// follow, so its tracks get the oldest treatment.
const float kVersionWithoutStatement = 0.1f;
// From this version on a JSON frame states its own start index. Below it, frames state durations,
// and the start indices are summed up from them.
const float kFrameIndexVersion = 0.3f;
// From this version on JSON skews are used as stored; below it they go through unwrapSkews.
const float kContinuousSkewVersion = 1.0f;
// From this version on XML positions and pivots are read from attributes with the engine2d_
// prefix.
const float kNewXmlFormatVersion = 2.0f;

const double kPi = 3.141592653589793;
const double kFullTurn = 2.0 * kPi;
const float kDegreesToRadians = 0.017453292f;
const double kPercentToChannel = 2.55;
// Stands in for an easing attribute that reads NaN, which an int field cannot hold.
const int kEasingOfNaN = 10000;
const int kAbsentChannelOffset = 100;

const int kXmlEncoding = 0;
const int kJsonEncoding = 1;

const char kXmlExtension[] = ".xml";
const char kJsonExtension[] = ".json";
const char kExportJsonExtension[] = ".ExportJson";
const char kSheetListExtension[] = ".plist";
const char kSheetImageExtension[] = ".png";
const char kXmlMissingRoot[] = "XML error  or  XML is empty.";

CCDataReaderHelper* s_DataReaderHelper = nullptr;
// Written by the entry points only, so on the main thread only.
std::vector<std::string> s_arrConfigFileList;
// Folder of the file most recently passed to an entry point, with its trailing slash. Synchronous
// reads use it directly; asynchronous ones copy it into the request, since it may belong to
// another file by the time the loader gets there.
std::string readerBaseFolder;
// Written by whichever thread decodes.
std::atomic<float> xmlFormatVersion(kInitialXmlFormatVersion);
// Both versions carry over between files. An XML root without a version attribute, or a JSON file
// without armatures, is read with the value stored last.
std::atomic<float> jsonFormatVersion(kInitialJsonFormatVersion);

// --- the loader thread ------------------------------------------------------------------

// Made by the first asynchronous read and ended when the reader goes. The loader sleeps on
// the condition under the request lock, so a request queued between its finding the queue
// empty and its going to sleep cannot be missed.
struct AsyncLoader
{
    std::mutex requestQueueLock;
    std::mutex resultQueueLock;
    std::condition_variable wakeCondition;
    // Signalled by the loader after it pushes a result; finishPendingRead sleeps on it.
    std::condition_variable resultCondition;
    std::queue<_AsyncStruct*> requestQueue;
    std::queue<_DataInfo*> resultQueue;
    // Files queued and not yet delivered; main thread only.
    std::multiset<std::string> pendingFiles;
    // Read and written under requestQueueLock, like the queue it is tested together with.
    bool need_quit = false;
    std::thread loaderThread;
};

std::unique_ptr<AsyncLoader> s_loader;

// --- small helpers ----------------------------------------------------------------------

// Frame counts in files can be anything; conversions to int saturate instead of overflowing.
int saturatedInt(double value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    // With a 32-bit int both limits are exact as doubles, so these two tests leave just the values
    // that the final cast can represent. For example, 3e9 becomes INT_MAX.
    if (value >= static_cast<double>(INT_MAX))
    {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN))
    {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// The slash is kept so that a file name can be appended directly: "anim/hero.json" gives "anim/",
// and a bare "hero.json" gives an empty string.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The dot is part of the result, and the later comparisons are case-sensitive. A dot in a folder
// name counts too: "v1.2/hero" gives ".2/hero", which matches no known extension.
std::string extensionOf(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

// A sheet entry loses its extension; a "." that belongs to a folder is not one.
std::string withoutExtension(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    // In "v1.2/hero" the last dot comes before the last slash, so the path is returned whole,
    // while "v1.2/hero.plist" becomes "v1.2/hero".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    {
        return path;
    }
    return path.substr(0, dot);
}

// Whatever is not one of the two JSON extensions counts as XML, so this choice has no result for
// an unknown file type.
int encodingOf(const std::string& extension)
{
    return extension == kJsonExtension || extension == kExportJsonExtension ? kJsonEncoding : kXmlEncoding;
}

std::string readWholeFile(const std::string& path)
{
    return readEditorFileText(CCFileUtils::sharedFileUtils()->fullPathForFilename(path.c_str()));
}

bool hasName(const std::string& name, const char* kind)
{
    if (name.empty())
    {
        CCLog("CCDataReaderHelper: skipped an unnamed %s", kind);
        return false;
    }
    return true;
}

// The manager becomes the record's only owner; on the loader thread both steps happen
// under the add lock so the main thread never sees a record whose count is changing.
template <typename Record>
void registerRecord(Record* record, void (CCArmatureDataManager::*add)(const char*, Record*), const char* kind)
{
    // A decoder returns null when it has skipped its element, as the XML animation decoder does
    // for an unknown armature.
    if (record == nullptr)
    {
        return;
    }
    if (hasName(record->name, kind))
    {
        std::lock_guard<std::recursive_mutex> lock(CCDataReaderHelper::addLock());
        (CCArmatureDataManager::sharedArmatureDataManager()->*add)(record->name.c_str(), record);
        record->release();
        return;
    }
    // An unnamed record never reached the manager, so the other thread cannot know of it and no
    // lock is needed to drop it.
    record->release();
}

void storeJsonVersion(CCDataReaderHelper::ReadState& state, float version)
{
    // The state copy governs the rest of this read, whatever another thread stores meanwhile; the
    // shared copy is the starting value for later reads.
    state.jsonFormatVersion = version;
    jsonFormatVersion.store(version);
}

// Brings each frame's skew within a half turn of the next one, walking backwards, so a
// track that crosses the half turn several times becomes one continuous range.
void unwrapSkews(CCArray& frames)
{
    // With three frames this visits the pairs 2-1 and 1-0; with none or one the body never runs.
    for (unsigned int i = frames.count(); i-- > 1;)
    {
        CCFrameData* later = static_cast<CCFrameData*>(frames.objectAtIndex(i));
        CCFrameData* earlier = static_cast<CCFrameData*>(frames.objectAtIndex(i - 1));
        for (float CCBaseData::*skew : {&CCBaseData::skewX, &CCBaseData::skewY})
        {
            const double difference = static_cast<double>(later->*skew) - static_cast<double>(earlier->*skew);
            if (difference < -kPi || difference > kPi)
            {
                // With 3.0 on the later frame and -3.0 on the earlier one, the difference is 6.0,
                // so the earlier skew gains a full turn and becomes about 3.28. The tween then
                // covers 0.28 radians instead of 6.
                const double turn = difference < 0 ? -kFullTurn : kFullTurn;
                earlier->*skew = static_cast<float>(static_cast<double>(earlier->*skew) + turn);
            }
        }
    }
}

// Ends a track with a copy of its last frame, placed at the track's duration. Frames lasting 5 and
// 10 start at 0 and 5, and the closing one then starts at 15. The duration must be summed up
// before this is called, and an empty track stays empty.
void appendClosingFrame(CCMovementBoneData* track)
{
    if (track->frameList.count() == 0)
    {
        return;
    }
    CCFrameData* closing = new CCFrameData();
    closing->copy(static_cast<CCFrameData*>(track->frameList.lastObject()));
    closing->startFrame = saturatedInt(track->duration);
    track->addFrameData(closing);
    closing->release();
}

// --- XML helpers ------------------------------------------------------------------------

std::string textAttribute(const XMLElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? value : "";
}

// A missing or malformed attribute leaves the field alone, so the default set by the record or the
// caller survives. readFloat works the same way.
void readInt(const XMLElement* element, const char* name, int& field)
{
    int value = 0;
    if (element->QueryIntAttribute(name, &value) == tinyxml2::XML_SUCCESS)
    {
        field = value;
    }
}

void readFloat(const XMLElement* element, const char* name, float& field)
{
    float value = 0.0f;
    if (element->QueryFloatAttribute(name, &value) == tinyxml2::XML_SUCCESS)
    {
        field = value;
    }
}

void readEasing(const XMLElement* element, int& field)
{
    const char* value = element->Attribute("twE");
    // Tested first because the integer query would fail on this text and leave the field at its
    // default.
    if (value && std::strcmp(value, "NaN") == 0)
    {
        field = kEasingOfNaN;
        return;
    }
    readInt(element, "twE", field);
}

bool isNewXmlFormat(const CCDataReaderHelper::ReadState& state)
{
    return state.xmlFormatVersion >= kNewXmlFormatVersion;
}

const char* xAttribute(const CCDataReaderHelper::ReadState& state)
{
    return isNewXmlFormat(state) ? "engine2d_x" : "x";
}

const char* yAttribute(const CCDataReaderHelper::ReadState& state)
{
    return isNewXmlFormat(state) ? "engine2d_y" : "y";
}

// Adds 2.55 times the percentage to the plain offset and drops the fraction: an offset of 10 with
// 50 percent gives 137.5, stored as 137. A missing percentage counts as 0 and a missing offset as
// 100, so a channel with neither attribute becomes 100. The sum is limited to the range of int,
// not to that of a colour channel.
int colourChannel(const XMLElement* colour, const char* plain, const char* percent)
{
    double offset = kAbsentChannelOffset;
    double multiplier = 0.0;
    colour->QueryDoubleAttribute(plain, &offset);
    colour->QueryDoubleAttribute(percent, &multiplier);
    return saturatedInt(kPercentToChannel * multiplier + offset);
}

// Returns the first track of that name, or null when the movement does not animate that bone;
// decodeMovementBone then decodes the frames without a parent.
const XMLElement* trackNamed(const XMLElement* movementXML, const std::string& name)
{
    for (const XMLElement* track = movementXML->FirstChildElement("b"); track;
         track = track->NextSiblingElement("b"))
    {
        if (textAttribute(track, "name") == name)
        {
            return track;
        }
    }
    return nullptr;
}

// --- JSON helpers -----------------------------------------------------------------------

// An element that is not an object has no decoding and is skipped.
std::unique_ptr<cs::CSJsonDictionary> objectAt(cs::CSJsonDictionary& json, const char* key, int index)
{
    // The unique_ptr takes over the sub-item and frees it when the caller's loop step ends.
    std::unique_ptr<cs::CSJsonDictionary> element(json.getSubItemFromArray(key, index));
    if (element && !element->isObject())
    {
        element.reset();
    }
    return element;
}

// A missing string becomes empty, which hasName later rejects where the string is a record's name.
std::string stringValue(cs::CSJsonDictionary& json, const char* key)
{
    const char* value = json.getItemStringValue(key);
    return value ? value : "";
}

float floatValue(cs::CSJsonDictionary& json, const char* key, float defaultValue)
{
    return static_cast<float>(json.getItemFloatValue(key, defaultValue));
}

} // namespace

// --- the singleton and its entry points -------------------------------------------------

CCDataReaderHelper* CCDataReaderHelper::sharedDataReaderHelper()
{
    if (s_DataReaderHelper == nullptr)
    {
        s_DataReaderHelper = new CCDataReaderHelper();
    }
    return s_DataReaderHelper;
}

void CCDataReaderHelper::purge()
{
    clear();
    if (s_DataReaderHelper)
    {
        // The scheduler holds the reader while a delivery is scheduled, so the release
        // alone would leave the loader running.
        s_DataReaderHelper->stopLoader();
        CC_SAFE_RELEASE_NULL(s_DataReaderHelper);
    }
}

// Forgets the paths but leaves queued reads running. The same path can therefore be queued again
// while its first read is pending, which is why pendingFiles is a multiset.
void CCDataReaderHelper::clear()
{
    s_arrConfigFileList.clear();
}

std::recursive_mutex& CCDataReaderHelper::addLock()
{
    // Made on first use, which C++ guarantees to happen once even if two threads arrive together.
    // It must be recursive: registerRecord holds it while the manager's own methods lock it again.
    static std::recursive_mutex lock;
    return lock;
}

CCDataReaderHelper::~CCDataReaderHelper()
{
    stopLoader();
}

// Gathers what one read needs to know. Null dataInfo means a synchronous read, which uses the
// folder its entry point has just set and the manager's current flag. An asynchronous read takes
// both from its request, because the main thread may have moved on to another file since.
CCDataReaderHelper::ReadState CCDataReaderHelper::startRead(_DataInfo* dataInfo)
{
    ReadState state;
    state.dataInfo = dataInfo;
    if (dataInfo)
    {
        state.baseFolder = dataInfo->loadRequest->baseFolder;
        state.loadSheets = dataInfo->loadRequest->loadSheets;
    }
    else
    {
        state.baseFolder = readerBaseFolder;
        CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
        state.loadSheets = manager && manager->isAutoLoadSpriteFile();
    }
    state.xmlFormatVersion = xmlFormatVersion.load();
    state.jsonFormatVersion = jsonFormatVersion.load();
    return state;
}

// Reads each path once until clear is called; paths are compared as exact strings, so two
// spellings of one file count as two. A null path is treated as an empty one.
void CCDataReaderHelper::addDataFromFile(const char* filePath)
{
    const std::string path = filePath ? filePath : "";
    for (const std::string& readPath : s_arrConfigFileList)
    {
        if (readPath == path)
        {
            // The path may have been queued asynchronously and still be with the loader, in which
            // case its records are not complete yet.
            finishPendingRead(path);
            return;
        }
    }
    // Recorded before the extension check and the read, so a path that yields nothing is not tried
    // again until clear.
    s_arrConfigFileList.push_back(path);
    // Must be set before decoding, since startRead copies it into the state of this read.
    readerBaseFolder = folderOf(path);

    const std::string extension = extensionOf(path);
    if (extension != kXmlExtension && extension != kJsonExtension && extension != kExportJsonExtension)
    {
        return;
    }
    const std::string text = readWholeFile(path);
    if (extension == kXmlExtension)
    {
        addDataFromCache(text);
    }
    else
    {
        addDataFromJsonCache(text);
    }
}

// --- asynchronous reading ---------------------------------------------------------------

namespace {

// Body of the loader thread. It handles one request at a time in queue order, decodes it,
// registers the records and passes the result to the main thread for the steps that belong there.
// It reaches the queues through the pointer it was given, which stays valid because stopLoader
// joins this thread before freeing the loader.
void loadData(AsyncLoader* loader)
{
    // Lives outside the loop so that it lasts until the thread function returns.
    CCThread thread;
    thread.createAutoreleasePool();
    for (;;)
    {
        _AsyncStruct* request = nullptr;
        {
            std::unique_lock<std::mutex> lock(loader->requestQueueLock);
            loader->wakeCondition.wait(lock, [loader] { return loader->need_quit || !loader->requestQueue.empty(); });
            // Quitting takes precedence over waiting requests; stopLoader discards those after the
            // join.
            if (loader->need_quit)
            {
                return;
            }
            request = loader->requestQueue.front();
            loader->requestQueue.pop();
        }

        // Reading and decoding run without either queue lock, so the main thread can queue more
        // files or collect results in the meantime.
        request->fileText = readWholeFile(request->filename);
        _DataInfo* dataInfo = new _DataInfo();
        // From here the request travels inside the result, and whoever takes the result from the
        // queue frees both.
        dataInfo->loadRequest = request;
        if (request->fileEncoding == kJsonEncoding)
        {
            CCDataReaderHelper::addDataFromJsonCache(request->fileText, dataInfo);
        }
        else
        {
            CCDataReaderHelper::addDataFromCache(request->fileText, dataInfo);
        }

        {
            std::lock_guard<std::mutex> lock(loader->resultQueueLock);
            loader->resultQueue.push(dataInfo);
        }
        // Wakes a synchronous read that waits in finishPendingRead. With nobody waiting the signal
        // is lost harmlessly, since the waiter tests the queue before it sleeps.
        loader->resultCondition.notify_one();
    }
}

// Gives back the reference taken on the target when the file was queued. The loader thread never
// calls this, so it does not touch the target's reference count.
void discardRequest(_AsyncStruct* request)
{
    CC_SAFE_RELEASE(request->target);
    delete request;
}

} // namespace

// A synchronous read promises the file's records on return; one still on the loader thread
// is waited for and delivered now, with whatever was queued before it.
void CCDataReaderHelper::finishPendingRead(const std::string& path)
{
    // The loader is tested again on each round because a delivered callback may purge the reader
    // and reset s_loader. While the path is pending and the loader exists, a result is still to
    // come, so the wait below ends.
    while (s_loader && s_loader->pendingFiles.count(path) > 0)
    {
        {
            std::unique_lock<std::mutex> lock(s_loader->resultQueueLock);
            s_loader->resultCondition.wait(lock, [] { return !s_loader->resultQueue.empty(); });
        }
        addDataAsyncCallBack(0.0f);
    }
}

void CCDataReaderHelper::startLoader()
{
    // Records the loader releases ask the script engine manager about themselves; it must
    // exist before the loader can look for it.
    CCScriptEngineManager::sharedManager();
    // The loader's locks and queues must exist before the thread starts using them, so the thread
    // is started in a separate step afterwards.
    s_loader.reset(new AsyncLoader());
    s_loader->loaderThread = std::thread(loadData, s_loader.get());
}

void CCDataReaderHelper::stopLoader()
{
    if (!s_loader)
    {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(s_loader->requestQueueLock);
        // Set under the lock so that the loader cannot test the flag, miss the change and then go
        // to sleep past the notification.
        s_loader->need_quit = true;
    }
    s_loader->wakeCondition.notify_one();
    // A file already being decoded is finished first, and its result ends up in the result queue.
    // After the join no other thread uses the queues, so they are emptied below without locks.
    s_loader->loaderThread.join();

    for (std::queue<_AsyncStruct*>& requests = s_loader->requestQueue; !requests.empty(); requests.pop())
    {
        discardRequest(requests.front());
    }
    // Targets of undelivered files are released without being called, and the sheets collected for
    // them are not loaded. Records that the loader has already registered stay in the manager.
    for (std::queue<_DataInfo*>& results = s_loader->resultQueue; !results.empty(); results.pop())
    {
        discardRequest(results.front()->loadRequest);
        delete results.front();
    }
    s_loader.reset();
    // A nonzero count means that the callback is scheduled. Unscheduling gives up the scheduler's
    // reference to the reader, so the caller must hold another one; purge does, as it releases its
    // own afterwards.
    if (pendingCount > 0)
    {
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(CCDataReaderHelper::addDataAsyncCallBack), this);
    }
    pendingCount = 0;
    totalCount = 0;
}

// Share of the current batch that has been delivered: with 4 files queued and 1 outstanding it is
// 0.75. The idle case is answered separately because it would divide zero by zero.
float CCDataReaderHelper::progress() const
{
    if (pendingCount == 0 && totalCount == 0)
    {
        return 1.0f;
    }
    return static_cast<float>(totalCount - pendingCount) / static_cast<float>(totalCount);
}

// Queues a file for the loader and returns at once. The target is called later from
// addDataAsyncCallBack with the progress of the batch.
void CCDataReaderHelper::addDataFromFileAsync(const char* filePath, CCObject* target, SEL_SCHEDULE selector)
{
    const std::string path = filePath ? filePath : "";
    for (const std::string& readPath : s_arrConfigFileList)
    {
        if (readPath == path)
        {
            // A known path is not queued again; the target is told at once. The progress it gets
            // is that of the whole batch, so it can be below 1, and the file itself may still be
            // pending.
            if (target && selector)
            {
                (target->*selector)(progress());
            }
            return;
        }
    }
    s_arrConfigFileList.push_back(path);
    readerBaseFolder = folderOf(path);

    // The loader registers into the manager; it is made here, on the main thread.
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    if (!s_loader)
    {
        startLoader();
    }
    // Tested before the count goes up, so the callback is scheduled when a batch begins and not
    // again for each file. The interval of 0 runs it every frame.
    if (pendingCount == 0)
    {
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(CCDataReaderHelper::addDataAsyncCallBack), this, 0, false);
    }
    ++pendingCount;
    ++totalCount;
    s_loader->pendingFiles.insert(path);
    // Keeps the target alive until its callback has run; discardRequest gives the reference back.
    CC_SAFE_RETAIN(target);

    _AsyncStruct* request = new _AsyncStruct();
    request->filename = path;
    request->baseFolder = readerBaseFolder;
    request->target = target;
    request->selector = selector;
    // Sampled now, because another load may change the manager's flag before the loader reaches
    // this request.
    request->loadSheets = manager && manager->isAutoLoadSpriteFile();
    request->fileEncoding = encodingOf(extensionOf(path));

    {
        std::lock_guard<std::mutex> lock(s_loader->requestQueueLock);
        // Once pushed, the request belongs to the loader and must not be touched here again.
        s_loader->requestQueue.push(request);
    }
    s_loader->wakeCondition.notify_one();
}

void CCDataReaderHelper::addDataAsyncCallBack(float dt)
{
    CC_UNUSED_PARAM(dt);
    _DataInfo* dataInfo = nullptr;
    {
        // Takes one result per call, so loading sheets for several finished files is spread over
        // several frames. The lock covers the queue alone, leaving the loader free to push while
        // the sheets load.
        std::lock_guard<std::mutex> lock(s_loader->resultQueueLock);
        if (s_loader->resultQueue.empty())
        {
            return;
        }
        dataInfo = s_loader->resultQueue.front();
        s_loader->resultQueue.pop();
    }

    _AsyncStruct* request = dataInfo->loadRequest;
    // Sheets are loaded before the target is told, so it can use their frames in its callback.
    // With base folder "anim/" and sheet "hero0" this loads "anim/hero0.plist" and
    // "anim/hero0.png".
    for (; !dataInfo->sheetFiles.empty(); dataInfo->sheetFiles.pop())
    {
        const std::string sheet = request->baseFolder + dataInfo->sheetFiles.front();
        CCArmatureDataManager::sharedArmatureDataManager()->addSpriteFrameFromFile(
            (sheet + kSheetListExtension).c_str(), (sheet + kSheetImageExtension).c_str());
    }

    // Lowered before progress is computed, so two files report 0.5 and then 1.0.
    --pendingCount;
    const auto pending = s_loader->pendingFiles.find(request->filename);
    if (pending != s_loader->pendingFiles.end())
    {
        // Erasing through the iterator removes one entry. Erasing by name would also drop a second
        // pending read of the same path, and finishPendingRead would stop waiting too early.
        s_loader->pendingFiles.erase(pending);
    }
    // The callback may purge the reader; it must outlive this step.
    retain();
    if (request->target && request->selector)
    {
        (request->target->*request->selector)(progress());
    }
    // Both objects had left the queues before the callback, so a purge from within it has not
    // freed them. s_loader, however, may be gone by now and must not be used from here on.
    discardRequest(request);
    delete dataInfo;

    // Tested after the callback, which may have queued another file. In that case the count is
    // above zero again, and the schedule and the batch total carry on.
    if (pendingCount == 0)
    {
        totalCount = 0;
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(CCDataReaderHelper::addDataAsyncCallBack), this);
    }
    // May drop the last reference, so nothing may follow it.
    release();
}

// --- XML encoding -----------------------------------------------------------------------

void CCDataReaderHelper::addDataFromCache(const std::string& content, _DataInfo* dataInfo)
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    document.Parse(content.data(), content.size());
    const XMLElement* root = document.RootElement();
    // Returns before the state is set up, so a document without a root registers nothing and
    // leaves the stored versions as they were.
    if (root == nullptr)
    {
        ccReportContentFault(kXmlMissingRoot);
        return;
    }

    ReadState state = startRead(dataInfo);
    float version = 0.0f;
    if (root->QueryFloatAttribute("version", &version) == tinyxml2::XML_SUCCESS)
    {
        state.xmlFormatVersion = version;
        xmlFormatVersion.store(version);
    }

    // Armatures are registered first because decodeAnimation looks each one up by name in the
    // manager. An armature from an earlier file serves as well. A missing section simply gives an
    // empty loop.
    const XMLElement* armatures = root->FirstChildElement("armatures");
    for (const XMLElement* armature = armatures ? armatures->FirstChildElement("armature") : nullptr; armature;
         armature = armature->NextSiblingElement("armature"))
    {
        registerRecord(decodeArmature(armature), &CCArmatureDataManager::addArmatureData, "armature");
    }
    const XMLElement* animations = root->FirstChildElement("animations");
    for (const XMLElement* animation = animations ? animations->FirstChildElement("animation") : nullptr; animation;
         animation = animation->NextSiblingElement("animation"))
    {
        registerRecord(decodeAnimation(animation, state), &CCArmatureDataManager::addAnimationData, "animation");
    }
    const XMLElement* atlas = root->FirstChildElement("TextureAtlas");
    for (const XMLElement* texture = atlas ? atlas->FirstChildElement("SubTexture") : nullptr; texture;
         texture = texture->NextSiblingElement("SubTexture"))
    {
        registerRecord(decodeTexture(texture, state), &CCArmatureDataManager::addTextureData, "sub-texture");
    }
}

// Like the other decoders, this returns a record that carries its creating reference, and the
// caller releases that reference once the record has been added to its owner. Bones without a name
// are left out.
CCArmatureData* CCDataReaderHelper::decodeArmature(const XMLElement* armatureXML)
{
    CCArmatureData* armatureData = new CCArmatureData();
    armatureData->init();
    armatureData->name = textAttribute(armatureXML, "name");
    for (const XMLElement* boneXML = armatureXML->FirstChildElement("b"); boneXML;
         boneXML = boneXML->NextSiblingElement("b"))
    {
        CCBoneData* boneData = decodeBone(boneXML);
        if (hasName(boneData->name, "bone"))
        {
            armatureData->addBoneData(boneData);
        }
        boneData->release();
    }
    return armatureData;
}

CCBoneData* CCDataReaderHelper::decodeBone(const XMLElement* boneXML)
{
    CCBoneData* boneData = new CCBoneData();
    boneData->init();
    boneData->name = textAttribute(boneXML, "name");
    boneData->parentName = textAttribute(boneXML, "parent");
    readInt(boneXML, "z", boneData->zOrder);
    for (const XMLElement* displayXML = boneXML->FirstChildElement("d"); displayXML;
         displayXML = displayXML->NextSiblingElement("d"))
    {
        CCDisplayData* displayData = decodeBoneDisplay(displayXML);
        boneData->addDisplayData(displayData);
        displayData->release();
    }
    return boneData;
}

CCDisplayData* CCDataReaderHelper::decodeBoneDisplay(const XMLElement* displayXML)
{
    // An absent or malformed attribute leaves 0, which makes the display a sprite.
    int isArmature = 0;
    readInt(displayXML, "isArmature", isArmature);
    if (isArmature != 0)
    {
        CCArmatureDisplayData* displayData = new CCArmatureDisplayData();
        displayData->displayName = textAttribute(displayXML, "name");
        return displayData;
    }
    CCSpriteDisplayData* displayData = new CCSpriteDisplayData();
    displayData->displayName = textAttribute(displayXML, "name");
    return displayData;
}

// Returns null when no armature of the same name is registered, since the tracks are matched
// against its bones.
CCAnimationData* CCDataReaderHelper::decodeAnimation(const XMLElement* animationXML, ReadState& state)
{
    const std::string name = textAttribute(animationXML, "name");
    // Held throughout: the movements read the armature's bones, which the main thread must
    // not remove meanwhile.
    std::lock_guard<std::recursive_mutex> lock(addLock());
    CCArmatureData* armatureData = CCArmatureDataManager::sharedArmatureDataManager()->getArmatureData(name.c_str());
    if (armatureData == nullptr)
    {
        CCLog("CCDataReaderHelper: skipped the animation of %s, whose armature is not registered", name.c_str());
        return nullptr;
    }
    CCAnimationData* animationData = new CCAnimationData();
    animationData->name = name;
    for (const XMLElement* movementXML = animationXML->FirstChildElement("mov"); movementXML;
         movementXML = movementXML->NextSiblingElement("mov"))
    {
        CCMovementData* movementData = decodeMovement(movementXML, armatureData, state);
        if (hasName(movementData->name, "movement"))
        {
            animationData->addMovement(movementData);
        }
        movementData->release();
    }
    return animationData;
}

CCMovementData* CCDataReaderHelper::decodeMovement(const XMLElement* movementXML, CCArmatureData* armatureData,
                                                   ReadState& state)
{
    CCMovementData* movementData = new CCMovementData();
    movementData->name = textAttribute(movementXML, "name");
    readInt(movementXML, "dr", movementData->duration);
    readInt(movementXML, "to", movementData->transitionFrames);
    readInt(movementXML, "drTW", movementData->tweenFrames);
    // Read through an int so that a missing attribute means looping; any nonzero value does too.
    int loop = 1;
    readInt(movementXML, "lp", loop);
    movementData->loop = loop != 0;
    readEasing(movementXML, movementData->easingId);

    for (const XMLElement* trackXML = movementXML->FirstChildElement("b"); trackXML;
         trackXML = trackXML->NextSiblingElement("b"))
    {
        const std::string boneName = textAttribute(trackXML, "name");
        // The first track of a bone wins, and later ones of the same name are skipped.
        if (!hasName(boneName, "track") || movementData->getMovementBoneData(boneName.c_str()))
        {
            continue;
        }
        CCBoneData* boneData = armatureData->getBoneData(boneName.c_str());
        if (boneData == nullptr)
        {
            CCLog("CCDataReaderHelper: skipped the track of %s, a bone %s lacks", boneName.c_str(),
                  armatureData->name.c_str());
            continue;
        }
        // The parent is looked up in the XML and not among the decoded tracks, because decodeFrame
        // needs the parent's values as the file states them, before they were adjusted to a parent
        // of their own.
        const XMLElement* parentXML =
            boneData->parentName.empty() ? nullptr : trackNamed(movementXML, boneData->parentName);
        CCMovementBoneData* track = decodeMovementBone(trackXML, parentXML, state);
        track->name = boneName;
        movementData->addMovementBoneData(track);
        track->release();
    }
    return movementData;
}

// Walks the track's frames and the parent's side by side, so that each frame is decoded against
// the parent frame showing at the moment it starts. Start indices are sums of the durations before
// them.
CCMovementBoneData* CCDataReaderHelper::decodeMovementBone(const XMLElement* movBoneXml, const XMLElement* parentXml,
                                                           ReadState& state)
{
    CCMovementBoneData* track = new CCMovementBoneData();
    track->init();
    track->name = textAttribute(movBoneXml, "name");
    readFloat(movBoneXml, "sc", track->scale);
    float delay = 0.0f;
    readFloat(movBoneXml, "dl", delay);
    // A positive delay is stored one lower, so 1 becomes 0 and 3 becomes 2; zero and negative
    // values are kept.
    track->delay = delay > 0.0f ? delay - 1.0f : delay;

    std::vector<const XMLElement*> parentFrames;
    for (const XMLElement* frame = parentXml ? parentXml->FirstChildElement("f") : nullptr; frame;
         frame = frame->NextSiblingElement("f"))
    {
        parentFrames.push_back(frame);
    }

    // Counted wide: durations come from the file and their sums must not overflow.
    long long total = 0;
    long long parentStart = 0;
    long long parentLength = 0;
    size_t parentIndex = 0;
    const XMLElement* parentFrame = nullptr;
    for (const XMLElement* frameXML = movBoneXml->FirstChildElement("f"); frameXML;
         frameXML = frameXML->NextSiblingElement("f"))
    {
        // Moves on until the parent frame covers the current start. With parent frames of 5, 5 and
        // 10, a frame starting at 7 passes the first, which covers 0 to 4, and stops at the
        // second, which covers 5 to 9. When the parent's frames run out, the last one stays in
        // use.
        while (parentIndex < parentFrames.size()
               && (parentFrame == nullptr || total < parentStart || total >= parentStart + parentLength))
        {
            parentFrame = parentFrames[parentIndex++];
            // Adds the length of the frame being left, so it must come before the new length is
            // read.
            parentStart += parentLength;
            int length = 0;
            // A frame without a readable duration keeps the length of the one before it, or 0 if
            // it is the first.
            if (parentFrame->QueryIntAttribute("dr", &length) == tinyxml2::XML_SUCCESS)
            {
                parentLength = length;
            }
        }
        CCFrameData* frameData = decodeFrame(frameXML, parentFrame, state);
        // Set before the frame's own duration is added, so frames lasting 5 and 10 start at 0 and
        // 5 and leave the track with a duration of 15.
        frameData->startFrame = saturatedInt(static_cast<double>(total));
        total += frameData->duration;
        track->duration = static_cast<float>(total);
        track->addFrameData(frameData);
        frameData->release();
    }

    // Has to wait for the whole track, since it works back from the last frame, and it needs the
    // skews as they stand after the parent adjustment.
    unwrapSkews(track->frameList);
    appendClosingFrame(track);
    return track;
}

CCFrameData* CCDataReaderHelper::decodeFrame(const XMLElement* frameXML, const XMLElement* parentFrameXml,
                                             ReadState& state)
{
    CCFrameData* frameData = new CCFrameData();
    readFloat(frameXML, xAttribute(state), frameData->x);
    readFloat(frameXML, yAttribute(state), frameData->y);
    // The vertical axis is flipped against the file, which also reverses the sign of skewY below.
    // The parent's values get the same treatment further down; the two must agree before they are
    // combined.
    frameData->y = -frameData->y;
    readFloat(frameXML, "cX", frameData->scaleX);
    readFloat(frameXML, "cY", frameData->scaleY);
    readFloat(frameXML, "kX", frameData->skewX);
    readFloat(frameXML, "kY", frameData->skewY);
    // Degrees become radians: 90 is stored as about 1.571 in skewX and as about -1.571 in skewY.
    frameData->skewX *= kDegreesToRadians;
    frameData->skewY *= -kDegreesToRadians;
    readInt(frameXML, "z", frameData->zOrder);
    readInt(frameXML, "dr", frameData->duration);
    readInt(frameXML, "dI", frameData->displayIndex);
    readInt(frameXML, "bd", frameData->blendType);
    readEasing(frameXML, frameData->easingId);
    frameData->movementName = textAttribute(frameXML, "mov");
    frameData->eventName = textAttribute(frameXML, "evt");
    frameData->soundName = textAttribute(frameXML, "sd");
    frameData->soundEffectName = textAttribute(frameXML, "sdE");

    // Without this element the channels and usesColour keep the values the frame was constructed
    // with.
    const XMLElement* colour = frameXML->FirstChildElement("colorTransform");
    if (colour)
    {
        frameData->a = colourChannel(colour, "a", "aM");
        frameData->r = colourChannel(colour, "r", "rM");
        frameData->g = colourChannel(colour, "g", "gM");
        frameData->b = colourChannel(colour, "b", "bM");
        frameData->usesColour = true;
    }

    if (parentFrameXml)
    {
        // Position and skew are read from the parent, but not its scale, which stays at the
        // default of CCBaseData.
        CCBaseData parent;
        readFloat(parentFrameXml, xAttribute(state), parent.x);
        readFloat(parentFrameXml, yAttribute(state), parent.y);
        readFloat(parentFrameXml, "kX", parent.skewX);
        readFloat(parentFrameXml, "kY", parent.skewY);
        parent.y = -parent.y;
        parent.skewX *= kDegreesToRadians;
        parent.skewY *= -kDegreesToRadians;
        CCTransformHelp::transformFromParent(*frameData, parent);
    }
    return frameData;
}

CCTextureData* CCDataReaderHelper::decodeTexture(const XMLElement* textureXML, ReadState& state)
{
    CCTextureData* textureData = new CCTextureData();
    textureData->init();
    textureData->name = textAttribute(textureXML, "name");

    const bool newFormat = isNewXmlFormat(state);
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    const bool complete =
        textureXML->QueryFloatAttribute(newFormat ? "engine2d_pX" : "pX", &pivotX) == tinyxml2::XML_SUCCESS
        && textureXML->QueryFloatAttribute(newFormat ? "engine2d_pY" : "pY", &pivotY) == tinyxml2::XML_SUCCESS
        && textureXML->QueryFloatAttribute("width", &width) == tinyxml2::XML_SUCCESS
        && textureXML->QueryFloatAttribute("height", &height) == tinyxml2::XML_SUCCESS;
    // Without a whole, non-empty size there is no pivot to compute; the centre stays.
    if (complete && width != 0.0f && height != 0.0f)
    {
        // Turns the pivot from a length into a share of the size, with y measured from the
        // opposite edge. A pivot of 20, 30 in a texture of 80 by 120 gives 0.25 and 0.75.
        textureData->pivotX = pivotX / width;
        textureData->pivotY = (height - pivotY) / height;
    }

    for (const XMLElement* contourXML = textureXML->FirstChildElement("con"); contourXML;
         contourXML = contourXML->NextSiblingElement("con"))
    {
        CCContourData* contourData = decodeContour(contourXML);
        textureData->addContourData(contourData);
        contourData->release();
    }
    return textureData;
}

CCContourData* CCDataReaderHelper::decodeContour(const XMLElement* contourXML)
{
    CCContourData* contourData = new CCContourData();
    contourData->init();
    for (const XMLElement* vertexXML = contourXML->FirstChildElement("con_vt"); vertexXML;
         vertexXML = vertexXML->NextSiblingElement("con_vt"))
    {
        CCPoint vertex(0.0f, 0.0f);
        readFloat(vertexXML, "x", vertex.x);
        readFloat(vertexXML, "y", vertex.y);
        // Mirroring y reverses the direction in which the polygon winds, while the vertices keep
        // their file order. The JSON decoder does the opposite: it keeps y and reverses the order.
        vertex.y = -vertex.y;
        contourData->addVertex(&vertex);
    }
    return contourData;
}

// --- JSON encoding ----------------------------------------------------------------------

void CCDataReaderHelper::addDataFromJsonCache(const std::string& content, _DataInfo* dataInfo)
{
    cs::CSJsonDictionary json;
    json.initWithDescription(content.data(), content.size());
    ReadState state = startRead(dataInfo);

    // Armatures come first because each one writes its version into the state, and the frames
    // decoded below depend on it. With several armatures in a file, the version of the last one
    // applies to its animations.
    for (int i = 0, count = json.getArrayItemCount("armature_data"); i < count; ++i)
    {
        if (std::unique_ptr<cs::CSJsonDictionary> element = objectAt(json, "armature_data", i))
        {
            registerRecord(decodeArmature(*element, state), &CCArmatureDataManager::addArmatureData, "armature");
        }
    }
    for (int i = 0, count = json.getArrayItemCount("animation_data"); i < count; ++i)
    {
        if (std::unique_ptr<cs::CSJsonDictionary> element = objectAt(json, "animation_data", i))
        {
            registerRecord(decodeAnimation(*element, state), &CCArmatureDataManager::addAnimationData, "animation");
        }
    }
    for (int i = 0, count = json.getArrayItemCount("texture_data"); i < count; ++i)
    {
        if (std::unique_ptr<cs::CSJsonDictionary> element = objectAt(json, "texture_data", i))
        {
            registerRecord(decodeTexture(*element), &CCArmatureDataManager::addTextureData, "sub-texture");
        }
    }

    // The flag is off when the caller supplied a sheet of its own; the records above are
    // registered either way.
    if (!state.loadSheets)
    {
        return;
    }
    for (int i = 0, count = json.getArrayItemCount("config_file_path"); i < count; ++i)
    {
        const char* path = json.getStringValueFromArray("config_file_path", i);
        // Ends the list here; sheets named before this entry have already been loaded or queued.
        if (path == nullptr)
        {
            CCLog("load CONFIG_FILE_PATH error.");
            return;
        }
        const std::string sheet = withoutExtension(path);
        if (dataInfo)
        {
            // On the loader thread names are merely collected. addDataAsyncCallBack adds the
            // folder and the extensions and loads the sheets on the main thread.
            dataInfo->sheetFiles.push(sheet);
        }
        else
        {
            CCArmatureDataManager::sharedArmatureDataManager()->addSpriteFrameFromFile(
                (state.baseFolder + sheet + kSheetListExtension).c_str(),
                (state.baseFolder + sheet + kSheetImageExtension).c_str());
        }
    }
}

CCArmatureData* CCDataReaderHelper::decodeArmature(cs::CSJsonDictionary& json, ReadState& state)
{
    CCArmatureData* armatureData = new CCArmatureData();
    armatureData->init();
    armatureData->name = stringValue(json, "name");
    armatureData->dataVersion = floatValue(json, "version", kVersionWithoutStatement);
    storeJsonVersion(state, armatureData->dataVersion);

    for (int i = 0, count = json.getArrayItemCount("bone_data"); i < count; ++i)
    {
        if (std::unique_ptr<cs::CSJsonDictionary> element = objectAt(json, "bone_data", i))
        {
            CCBoneData* boneData = decodeBone(*element, state);
            if (hasName(boneData->name, "bone"))
            {
                armatureData->addBoneData(boneData);
            }
            boneData->release();
        }
    }
    return armatureData;
}

CCBoneData* CCDataReaderHelper::decodeBone(cs::CSJsonDictionary& json, ReadState& state)
{
    CCBoneData* boneData = new CCBoneData();
    boneData->init();
    // Fills in the whole base transform and the colour, whereas the XML decoder reads nothing but
    // the z order into a bone.
    decodeNode(boneData, json);
    boneData->name = stringValue(json, "name");
    boneData->parentName = stringValue(json, "parent");
    for (int i = 0, count = json.getArrayItemCount("display_data"); i < count; ++i)
    {
        if (std::unique_ptr<cs::CSJsonDictionary> element = objectAt(json, "display_data", i))
        {
            CCDisplayData* displayData = decodeBoneDisplay(*element, state);
            boneData->addDisplayData(displayData);
            displayData->release();
        }
    }
    return boneData;
}

CCDisplayData* CCDataReaderHelper::decodeBoneDisplay(cs::CSJsonDictionary& json, ReadState& state)
{
    // A display without a type counts as a sprite.
    const int displayType = json.getItemIntValue("displayType", CS_DISPLAY_SPRITE);
    CCDisplayData* displayData = nullptr;
    if (displayType == CS_DISPLAY_SPRITE)
    {
        CCSpriteDisplayData* spriteData = new CCSpriteDisplayData();
        spriteData->displayName = stringValue(json, "name");
        // Uses the first entry of the array; without one, the skin keeps its constructed values.
        if (std::unique_ptr<cs::CSJsonDictionary> skin = objectAt(json, "skin_data", 0))
        {
            spriteData->skinData.x = floatValue(*skin, "x", 0.0f);
            spriteData->skinData.y = floatValue(*skin, "y", 0.0f);
            spriteData->skinData.scaleX = floatValue(*skin, "cX", 1.0f);
            spriteData->skinData.scaleY = floatValue(*skin, "cY", 1.0f);
            spriteData->skinData.skewX = floatValue(*skin, "kX", 0.0f);
            spriteData->skinData.skewY = floatValue(*skin, "kY", 0.0f);
        }
        displayData = spriteData;
    }
    else if (displayType == CS_DISPLAY_ARMATURE)
    {
        CCArmatureDisplayData* armatureDisplay = new CCArmatureDisplayData();
        armatureDisplay->displayName = stringValue(json, "name");
        displayData = armatureDisplay;
    }
    else if (displayType == CS_DISPLAY_PARTICLE)
    {
        CCParticleDisplayData* particleData = new CCParticleDisplayData();
        const char* plist = json.getItemStringValue("plist");
        if (plist)
        {
            // The file names the plist relative to itself, so the folder is put in front. Without
            // the entry the path is left as constructed, not set to the bare folder.
            particleData->plist = state.baseFolder + plist;
        }
        displayData = particleData;
    }
    else
    {
        // An unknown type still yields a record, so the displays after it keep their positions in
        // the bone's list. It is a sprite display whose name is not read.
        displayData = new CCSpriteDisplayData();
    }
    // Keeps the number from the file even for an unknown type, so displayType need not match the
    // class of the record.
    displayData->displayType = displayType;
    return displayData;
}

// Needs neither the armature nor the add lock: the JSON tracks are decoded without looking at the
// bones.
CCAnimationData* CCDataReaderHelper::decodeAnimation(cs::CSJsonDictionary& json, ReadState& state)
{
    CCAnimationData* animationData = new CCAnimationData();
    animationData->name = stringValue(json, "name");
    for (int i = 0, count = json.getArrayItemCount("mov_data"); i < count; ++i)
    {
        if (std::unique_ptr<cs::CSJsonDictionary> element = objectAt(json, "mov_data", i))
        {
            CCMovementData* movementData = decodeMovement(*element, state);
            if (hasName(movementData->name, "movement"))
            {
                animationData->addMovement(movementData);
            }
            movementData->release();
        }
    }
    return animationData;
}

// No parent track is searched for here, since JSON frames are taken as stored and not adjusted to
// a parent.
CCMovementData* CCDataReaderHelper::decodeMovement(cs::CSJsonDictionary& json, ReadState& state)
{
    CCMovementData* movementData = new CCMovementData();
    movementData->name = stringValue(json, "name");
    movementData->duration = json.getItemIntValue("dr", 0);
    movementData->scale = floatValue(json, "sc", 1.0f);
    movementData->transitionFrames = json.getItemIntValue("to", 0);
    movementData->tweenFrames = json.getItemIntValue("drTW", 0);
    movementData->loop = json.getItemBoolvalue("lp", true);
    movementData->easingId = json.getItemIntValue("twE", 0);

    for (int i = 0, count = json.getArrayItemCount("mov_bone_data"); i < count; ++i)
    {
        if (std::unique_ptr<cs::CSJsonDictionary> element = objectAt(json, "mov_bone_data", i))
        {
            CCMovementBoneData* track = decodeMovementBone(*element, state);
            if (hasName(track->name, "track"))
            {
                movementData->addMovementBoneData(track);
            }
            track->release();
        }
    }
    return movementData;
}

CCMovementBoneData* CCDataReaderHelper::decodeMovementBone(cs::CSJsonDictionary& json, ReadState& state)
{
    CCMovementBoneData* track = new CCMovementBoneData();
    track->init();
    track->name = stringValue(json, "name");
    track->delay = floatValue(json, "dl", 0.0f);

    const float version = state.jsonFormatVersion;
    for (int i = 0, count = json.getArrayItemCount("frame_data"); i < count; ++i)
    {
        if (std::unique_ptr<cs::CSJsonDictionary> element = objectAt(json, "frame_data", i))
        {
            CCFrameData* frameData = decodeFrame(*element, state);
            // In old files track->duration doubles as the running sum: frames of 5 and 10 start at
            // 0 and 5 and leave it at 15. In newer files decodeFrame has already read the start
            // index, and the duration is not changed here.
            if (version < kFrameIndexVersion)
            {
                frameData->startFrame = saturatedInt(track->duration);
                track->duration += static_cast<float>(frameData->duration);
            }
            track->addFrameData(frameData);
            frameData->release();
        }
    }

    if (version < kContinuousSkewVersion)
    {
        unwrapSkews(track->frameList);
    }
    // Newer files get no copied last frame; their tracks end with the last frame listed.
    if (version < kFrameIndexVersion)
    {
        appendClosingFrame(track);
    }
    return track;
}

// Skews are stored as read, without the conversion from degrees and the sign changes of the XML
// decoder.
CCFrameData* CCDataReaderHelper::decodeFrame(cs::CSJsonDictionary& json, ReadState& state)
{
    CCFrameData* frameData = new CCFrameData();
    decodeNode(frameData, json);
    frameData->easingId = json.getItemIntValue("twE", 0);
    frameData->displayIndex = json.getItemIntValue("dI", 0);
    frameData->blendType = json.getItemIntValue("bd", 0);
    frameData->isTweened = json.getItemBoolvalue("tweenFrame", true);
    frameData->eventName = stringValue(json, "evt");
    // A frame gives either its length or its start, depending on the version. An old frame without
    // a length counts as 1, so the track still advances.
    if (state.jsonFormatVersion < kFrameIndexVersion)
    {
        frameData->duration = json.getItemIntValue("dr", 1);
    }
    else
    {
        frameData->startFrame = json.getItemIntValue("fi", 0);
    }
    return frameData;
}

CCTextureData* CCDataReaderHelper::decodeTexture(cs::CSJsonDictionary& json)
{
    CCTextureData* textureData = new CCTextureData();
    textureData->init();
    textureData->name = stringValue(json, "name");
    textureData->width = floatValue(json, "width", 0.0f);
    textureData->height = floatValue(json, "height", 0.0f);
    // The pivot is stored as read, not divided by the size as in the XML decoder.
    textureData->pivotX = floatValue(json, "pX", 0.0f);
    textureData->pivotY = floatValue(json, "pY", 0.0f);

    for (int i = 0, count = json.getArrayItemCount("contour_data"); i < count; ++i)
    {
        if (std::unique_ptr<cs::CSJsonDictionary> element = objectAt(json, "contour_data", i))
        {
            CCContourData* contourData = decodeContour(*element);
            textureData->addContourData(contourData);
            contourData->release();
        }
    }
    return textureData;
}

CCContourData* CCDataReaderHelper::decodeContour(cs::CSJsonDictionary& json)
{
    CCContourData* contourData = new CCContourData();
    contourData->init();
    // Counts down, so four vertices are added in the order 3, 2, 1, 0; an empty list never enters
    // the loop.
    for (int i = json.getArrayItemCount("vertex"); i-- > 0;)
    {
        if (std::unique_ptr<cs::CSJsonDictionary> element = objectAt(json, "vertex", i))
        {
            CCPoint vertex(floatValue(*element, "x", 0.0f), floatValue(*element, "y", 0.0f));
            contourData->addVertex(&vertex);
        }
    }
    return contourData;
}

// Reads the fields that bones and frames have in common. Scales default to 1 and the other numbers
// to 0, so an absent entry leaves the node unchanged in that respect.
void CCDataReaderHelper::decodeNode(CCBaseData* node, cs::CSJsonDictionary& json)
{
    node->x = floatValue(json, "x", 0.0f);
    node->y = floatValue(json, "y", 0.0f);
    node->zOrder = json.getItemIntValue("z", 0);
    node->skewX = floatValue(json, "kX", 0.0f);
    node->skewY = floatValue(json, "kY", 0.0f);
    node->scaleX = floatValue(json, "cX", 1.0f);
    node->scaleY = floatValue(json, "cY", 1.0f);

    // The colour is stored as an array, of which the first entry is used, and a missing channel
    // counts as 255. Without an entry, the channels and usesColour keep their constructed values.
    if (std::unique_ptr<cs::CSJsonDictionary> colour = objectAt(json, "color", 0))
    {
        node->a = colour->getItemIntValue("a", 255);
        node->r = colour->getItemIntValue("r", 255);
        node->g = colour->getItemIntValue("g", 255);
        node->b = colour->getItemIntValue("b", 255);
        node->usesColour = true;
    }
}

NS_CC_EXT_END
