#ifndef EXTENSIONS_EDITOR_ACTION_ACTIONOBJECT_H
#define EXTENSIONS_EDITOR_ACTION_ACTIONOBJECT_H

#include <string>

#include "ExtensionMacros.h"
#include "cocoa/CCObject.h"

namespace cs {
class CSJsonDictionary;
}

namespace engine2d {
class CCArray;
}

NS_CC_EXT_BEGIN

// One named UI action timeline of a layout file: a track per animated widget.
class ActionObject : public CCObject
{
public:
    ActionObject();
    virtual ~ActionObject();

    void initWithDictionary(cs::CSJsonDictionary* dic, CCObject* root);

    void setName(const char* name) { m_name = name ? name : ""; }
    const char* getName() const { return m_name.c_str(); }
    void setLoop(bool loop) { m_loop = loop; }
    bool getLoop() const { return m_loop; }
    // Seconds per frame index, given to every track.
    void setUnitTime(float unitTime);
    float getUnitTime() const { return m_fUnitTime; }
    // The ActionNode tracks in file order.
    CCArray* getActionNodeList() const { return m_ActionNodeList; }

private:
    CCArray* m_ActionNodeList;
    std::string m_name;
    bool m_loop;
    float m_fUnitTime;
};

NS_CC_EXT_END

#endif
