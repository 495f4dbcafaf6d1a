/*
 * Loads a timeline's settings from layout JSON and builds a track for each entry of its track
 * list. The array keeps the tracks alive, and a later change of unit time is passed on to each of
 * them.
 */
#include "Editor/Action/ActionObject.h"

#include <memory>

#include "Editor/Action/ActionNode.h"
#include "Editor/Json/CSJsonDictionary.h"
#include "Editor/Json/DictionaryHelper.h"
#include "cocoa/CCArray.h"

NS_CC_EXT_BEGIN

namespace {

const float kDefaultUnitTime = 0.1f;

} // namespace

ActionObject::ActionObject() : m_ActionNodeList(CCArray::create()), m_loop(false), m_fUnitTime(kDefaultUnitTime)
{
    // create() returns an autoreleased array, which would be freed when the pool drains without
    // this retain.
    m_ActionNodeList->retain();
}

ActionObject::~ActionObject()
{
    m_ActionNodeList->removeAllObjects();
    m_ActionNodeList->release();
}

void ActionObject::setUnitTime(float unitTime)
{
    m_fUnitTime = unitTime;
    for (unsigned int i = 0; i < m_ActionNodeList->count(); ++i)
    {
        static_cast<ActionNode*>(m_ActionNodeList->objectAtIndex(i))->setUnitTime(unitTime);
    }
}

void ActionObject::initWithDictionary(cs::CSJsonDictionary* dic, CCObject* root)
{
    DictionaryHelper* helper = DictionaryHelper::shareHelper();
    setName(helper->getStringValue_json(dic, "name"));
    setLoop(helper->getBooleanValue_json(dic, "loop"));
    setUnitTime(helper->getFloatValue_json(dic, "unittime"));
    const int trackCount = helper->getArrayCount_json(dic, "actionnodelist");
    for (int i = 0; i < trackCount; ++i)
    {
        std::unique_ptr<cs::CSJsonDictionary> trackData(helper->getDictionaryFromArray_json(dic, "actionnodelist", i));
        ActionNode* track = new ActionNode();
        track->initWithDictionary(trackData.get(), root);
        // The setUnitTime call above ran before this track was in the list, so it gets the value
        // here.
        track->setUnitTime(m_fUnitTime);
        m_ActionNodeList->addObject(track);
        // The list's own reference keeps the track alive from here on.
        track->release();
    }
}

NS_CC_EXT_END
