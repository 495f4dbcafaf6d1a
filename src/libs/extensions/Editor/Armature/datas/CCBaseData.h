#ifndef EXTENSIONS_EDITOR_ARMATURE_DATAS_CCBASEDATA_H
#define EXTENSIONS_EDITOR_ARMATURE_DATAS_CCBASEDATA_H

#include "ExtensionMacros.h"
#include "ccTypes.h"
#include "cocoa/CCObject.h"

NS_CC_EXT_BEGIN

// The transform and colour of one skeleton node: a bone's bind pose, a key frame's value,
// a skin's offset and a tween's working record.
class CCBaseData : public CCObject
{
public:
    CCBaseData();

    virtual void copy(const CCBaseData* node);
    // Makes this record the change from one key frame to the next; the tween adds a
    // fraction of it to the first frame.
    virtual void subtract(CCBaseData* from, CCBaseData* to, bool limit);
    virtual void setColor(const ccColor4B& color);
    virtual ccColor4B getColor();

    float x;
    float y;
    int zOrder;
    float skewX;
    float skewY;
    float scaleX;
    float scaleY;
    float extraTurn;
    bool usesColour;
    int a;
    int r;
    int g;
    int b;
};

NS_CC_EXT_END

#endif
