#ifndef ENGINE2D_MENU_NODES_CCMENUITEMFONT_H
#define ENGINE2D_MENU_NODES_CCMENUITEMFONT_H

#include <string>

#include "menu_nodes/CCMenuItemLabel.h"

NS_CC_BEGIN

// A label item whose label is a TTF label, made with the process-wide font defaults
// unless the item is given its own.
class CCMenuItemFont : public CCMenuItemLabel
{
public:
    CCMenuItemFont();
    virtual ~CCMenuItemFont();

    static void setFontSize(unsigned int s);
    static unsigned int fontSize();
    static void setFontName(const char* name);
    static const char* fontName();

    static CCMenuItemFont* create(const char* value);
    static CCMenuItemFont* create(const char* value, CCObject* target, SEL_MenuHandler selector);
    bool initWithString(const char* value, CCObject* target, SEL_MenuHandler selector);

    void setFontSizeObj(unsigned int s);
    unsigned int fontSizeObj();
    void setFontNameObj(const char* name);
    const char* fontNameObj();

protected:
    void recreateLabel();

    unsigned int m_uFontSize;
    std::string m_strFontName;
};

NS_CC_END

#endif
