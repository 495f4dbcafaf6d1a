#ifndef ENGINE2D_LUA_LUASCROLLVIEWDELEGATE_H
#define ENGINE2D_LUA_LUASCROLLVIEWDELEGATE_H

#include "GUI/CCScrollView/CCScrollView.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

// Tells the script functions a scroll view holds that it scrolled or zoomed; they get one
// argument, an empty string. The view keeps it as its user object.
class LuaScrollViewDelegate : public CCObject, public extension::CCScrollViewDelegate
{
public:
    void scrollViewDidScroll(extension::CCScrollView* view) override;
    void scrollViewDidZoom(extension::CCScrollView* view) override;

private:
    static void report(extension::CCScrollView* view, int kind);
};

NS_CC_END

#endif
