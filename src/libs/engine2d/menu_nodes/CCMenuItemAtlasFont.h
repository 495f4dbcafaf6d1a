/*
 * Declares the menu item that builds its own character-map label from a string, a map file, a cell
 * size and a start character. The create overloads return an autoreleased item, so a caller must
 * retain it or add it to a parent to keep it.
 */
#ifndef ENGINE2D_MENU_NODES_CCMENUITEMATLASFONT_H
#define ENGINE2D_MENU_NODES_CCMENUITEMATLASFONT_H

#include "menu_nodes/CCMenuItemLabel.h"

NS_CC_BEGIN

// A label item whose label is drawn from a character map.
class CCMenuItemAtlasFont : public CCMenuItemLabel
{
public:
    static CCMenuItemAtlasFont* create(const char* value, const char* charMapFile, int itemWidth, int itemHeight,
                                       char startCharMap);
    static CCMenuItemAtlasFont* create(const char* value, const char* charMapFile, int itemWidth, int itemHeight,
                                       char startCharMap, CCObject* target, SEL_MenuHandler selector);
    bool initWithString(const char* value, const char* charMapFile, int itemWidth, int itemHeight,
                        char startCharMap, CCObject* target, SEL_MenuHandler selector);
};

NS_CC_END

#endif
