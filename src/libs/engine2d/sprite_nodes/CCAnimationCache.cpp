/*
 * Keeps animations under their names and fills itself from dictionaries or property list files in
 * two formats. Loading first brings in the sprite sheets that the dictionary lists, then picks a
 * parser by format number, and the parser looks up each frame by name in the shared sprite frame
 * cache. Frames must therefore be in that cache before an animation naming them is parsed; those
 * not found are logged and left out. The finished animations are retained by the dictionary behind
 * the shared instance, and purging it drops them all.
 */
#include "sprite_nodes/CCAnimationCache.h"

#include <cstdlib>
#include <string>

#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCAnimationFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

NS_CC_BEGIN

namespace {

CCAnimationCache* s_pSharedAnimationCache = nullptr;

const int kFormatPlainFrames = 1;
const int kFormatFrameDictionaries = 2;
const unsigned int kDefaultLoops = 1;
const float kOneDelayUnit = 1.0f;

// Each element of a dictionary, in insertion order.
template <typename Visit>
void forEachElement(CCDictionary* dictionary, Visit visit)
{
    for (CCDictElement* element = dictionary->m_pElementTable; element;
         element = static_cast<CCDictElement*>(element->hh.next))
    {
        visit(element);
    }
}

CCSpriteFrame* findFrame(const char* animationName, const char* frameName)
{
    CCSpriteFrame* spriteFrame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    if (!spriteFrame)
    {
        CCLog("engine2d: CCAnimationCache: Animation '%s' refers to frame '%s' which is not currently in the "
              "CCSpriteFrameCache. This frame will not be added to the animation.",
              animationName, frameName);
    }
    return spriteFrame;
}

void logNoFrames(const char* animationName)
{
    CCLog("engine2d: CCAnimationCache: Animation '%s' found in dictionary without any frames - cannot add to "
          "animation cache.",
          animationName);
}

} // namespace

CCAnimationCache* CCAnimationCache::sharedAnimationCache()
{
    if (!s_pSharedAnimationCache)
    {
        s_pSharedAnimationCache = new CCAnimationCache();
        s_pSharedAnimationCache->init();
    }
    return s_pSharedAnimationCache;
}

void CCAnimationCache::purgeSharedAnimationCache()
{
    CC_SAFE_RELEASE_NULL(s_pSharedAnimationCache);
}

CCAnimationCache::CCAnimationCache()
    : m_pAnimations(nullptr)
{
}

CCAnimationCache::~CCAnimationCache()
{
    CC_SAFE_RELEASE(m_pAnimations);
}

bool CCAnimationCache::init()
{
    m_pAnimations = new CCDictionary();
    return true;
}

void CCAnimationCache::addAnimation(CCAnimation* animation, const char* name)
{
    // A name already in use gets the new animation in place of the old one, so loading the same
    // file again replaces its entries.
    m_pAnimations->setObject(animation, name);
}

void CCAnimationCache::removeAnimationByName(const char* name)
{
    if (!name)
    {
        return;
    }
    m_pAnimations->removeObjectForKey(name);
}

CCAnimation* CCAnimationCache::animationByName(const char* name)
{
    // The cast needs no check because addAnimation is the only way in and takes nothing but
    // animations. The pointer is borrowed, and a caller that keeps it past a removal or purge must
    // retain it.
    return static_cast<CCAnimation*>(m_pAnimations->objectForKey(name));
}

// Reads the format in which "frames" is a list of sprite frame names and "delay" is the time for
// each. An entry that is not a dictionary or has no such list is logged and skipped, and the
// remaining entries are still read.
void CCAnimationCache::parseVersion1(CCDictionary* animations)
{
    forEachElement(animations, [this](CCDictElement* element) {
        const char* name = element->getStrKey();
        CCDictionary* animationDict = dynamic_cast<CCDictionary*>(element->getObject());
        CCArray* frameNames = animationDict ? dynamic_cast<CCArray*>(animationDict->objectForKey("frames")) : nullptr;
        if (!frameNames)
        {
            logNoFrames(name);
            return;
        }
        const float delay = animationDict->valueForKey("delay")->floatValue();

        CCArray* frames = CCArray::createWithCapacity(frameNames->count());
        for (unsigned int i = 0; i < frameNames->count(); ++i)
        {
            CCString* frameName = dynamic_cast<CCString*>(frameNames->objectAtIndex(i));
            CCSpriteFrame* spriteFrame = frameName ? findFrame(name, frameName->getCString()) : nullptr;
            if (!spriteFrame)
            {
                continue;
            }
            CCAnimationFrame* animFrame = new CCAnimationFrame();
            animFrame->initWithSpriteFrame(spriteFrame, kOneDelayUnit, nullptr);
            frames->addObject(animFrame);
            animFrame->release();
        }

        // Covers an empty name list as well as one whose names were all unknown.
        if (frames->count() == 0)
        {
            CCLog("engine2d: CCAnimationCache: None of the frames for animation '%s' were found in the "
                  "CCSpriteFrameCache. Animation is not being added to the Animation Cache.",
                  name);
            return;
        }
        // Some names were not found, yet the animation is kept. With four names, one of them
        // missing and a delay of 0.2, it plays three frames in 0.6 seconds.
        if (frames->count() != frameNames->count())
        {
            CCLog("engine2d: CCAnimationCache: An animation in your dictionary refers to a frame which is not in "
                  "the CCSpriteFrameCache. Some or all of the frames for the animation '%s' may be missing.",
                  name);
        }
        // create() copies the frames, so the temporary array can go away. The dictionary's
        // reference keeps the autoreleased animation alive.
        addAnimation(CCAnimation::create(frames, delay, kDefaultLoops), name);
    });
}

// Reads the format in which each frame is a dictionary with its own length in delay units and an
// optional notification, and the animation has its own loop count and restore flag. Frames of 1, 2
// and 1 units with a "delayPerUnit" of 0.1 last 0.4 seconds.
void CCAnimationCache::parseVersion2(CCDictionary* animations)
{
    forEachElement(animations, [this](CCDictElement* element) {
        const char* name = element->getStrKey();
        CCDictionary* animationDict = dynamic_cast<CCDictionary*>(element->getObject());
        CCArray* frameArray = animationDict ? dynamic_cast<CCArray*>(animationDict->objectForKey("frames")) : nullptr;
        if (!frameArray)
        {
            logNoFrames(name);
            return;
        }
        const std::string loops = animationDict->valueForKey("loops")->getCString();
        const bool restoreOriginalFrame = animationDict->valueForKey("restoreOriginalFrame")->boolValue();

        CCArray* frames = CCArray::createWithCapacity(frameArray->count());
        for (unsigned int i = 0; i < frameArray->count(); ++i)
        {
            CCDictionary* entry = dynamic_cast<CCDictionary*>(frameArray->objectAtIndex(i));
            const char* frameName = entry ? entry->valueForKey("spriteframe")->getCString() : "";
            CCSpriteFrame* spriteFrame = findFrame(name, frameName);
            if (!spriteFrame)
            {
                continue;
            }
            const float delayUnits = entry->valueForKey("delayUnits")->floatValue();
            // Stays null when the frame has no "notification" dictionary.
            CCDictionary* userInfo = dynamic_cast<CCDictionary*>(entry->objectForKey("notification"));
            CCAnimationFrame* animFrame = new CCAnimationFrame();
            animFrame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo);
            frames->addObject(animFrame);
            animFrame->release();
        }

        const float delayPerUnit = animationDict->valueForKey("delayPerUnit")->floatValue();
        CCAnimation* animation = new CCAnimation();
        // Working on the text tells a missing count from a written zero: empty text means one
        // loop, "3" means three, and "0" is passed on as 0.
        animation->initWithAnimationFrames(frames, delayPerUnit,
                                           loops.empty() ? kDefaultLoops : static_cast<unsigned int>(atoi(loops.c_str())));
        animation->setRestoreOriginalFrame(restoreOriginalFrame);
        addAnimation(animation, name);
        // The cache has retained the animation, so the creation reference is dropped here;
        // parseVersion1 leaves that to autorelease.
        animation->release();
    });
}

void CCAnimationCache::addAnimationsWithDictionary(CCDictionary* dictionary)
{
    CCDictionary* animations = dynamic_cast<CCDictionary*>(dictionary->objectForKey("animations"));
    if (!animations)
    {
        CCLog("engine2d: CCAnimationCache: No animations were found in provided dictionary.");
        return;
    }

    // A dictionary without "properties" is read as the plain format.
    int version = kFormatPlainFrames;
    CCDictionary* properties = dynamic_cast<CCDictionary*>(dictionary->objectForKey("properties"));
    if (properties)
    {
        version = properties->valueForKey("format")->intValue();
        CCArray* spritesheets = dynamic_cast<CCArray*>(properties->objectForKey("spritesheets"));
        if (spritesheets)
        {
            // The sheets are loaded before any parsing because the parsers find frames only in the
            // sprite frame cache. Elements that are not strings are passed over.
            for (unsigned int i = 0; i < spritesheets->count(); ++i)
            {
                if (CCString* sheet = dynamic_cast<CCString*>(spritesheets->objectAtIndex(i)))
                {
                    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet->getCString());
                }
            }
        }
    }

    switch (version)
    {
    case kFormatPlainFrames:
        parseVersion1(animations);
        break;
    case kFormatFrameDictionaries:
        parseVersion2(animations);
        break;
    default:
        // Reached by any number other than 1 or 2. No animation has been added by then, but the
        // listed sheets are already loaded.
        ccReportContentFault("Invalid animation format");
    }
}

void CCAnimationCache::addAnimationsWithFile(const char* plist)
{
    CCAssert(plist, "Invalid texture file name");
    // Only the property list's own name is resolved here. The sheet names inside it are handed to
    // the sprite frame cache as written, not joined to this file's folder.
    const std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(path.c_str());
    CCAssert(dict, "CCAnimationCache: File could not be found");
    addAnimationsWithDictionary(dict);
}

NS_CC_END
