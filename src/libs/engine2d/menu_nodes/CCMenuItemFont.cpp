/*
 * Builds menu items with a TTF label from a process-wide font name and size. initWithString copies
 * those defaults into the item, so a later change to them reaches only items initialised after it.
 * The per-item setters store their value and call recreateLabel, which makes a new label with the
 * old text and swaps it in through setLabel.
 */
#include "menu_nodes/CCMenuItemFont.h"

#include "base_nodes/CCLabelProtocol.h"
#include "ccMacros.h"
#include "label_nodes/CCLabelTTF.h"

NS_CC_BEGIN

namespace {

const unsigned int kDefaultFontSize = 32;
const char* const kDefaultFontName = "Marker Felt";
const char* const kEmptyValue = "Value length must be greater than 0";

unsigned int _globalFontSize = kDefaultFontSize;
std::string _globalFontName = kDefaultFontName;

} // namespace

CCMenuItemFont::CCMenuItemFont()
    : m_uFontSize(0)
{
}

CCMenuItemFont::~CCMenuItemFont()
{
}

void CCMenuItemFont::setFontSize(unsigned int s)
{
    _globalFontSize = s;
}

unsigned int CCMenuItemFont::fontSize()
{
    return _globalFontSize;
}

void CCMenuItemFont::setFontName(const char* name)
{
    // A null name becomes an empty string, since std::string cannot be assigned from null.
    _globalFontName = name ? name : "";
}

const char* CCMenuItemFont::fontName()
{
    // The pointer belongs to the global string, so it may go stale once setFontName changes the
    // name.
    return _globalFontName.c_str();
}

CCMenuItemFont* CCMenuItemFont::create(const char* value)
{
    return create(value, nullptr, nullptr);
}

CCMenuItemFont* CCMenuItemFont::create(const char* value, CCObject* target, SEL_MenuHandler selector)
{
    // Checked before allocating too, so an assertion a script survives leaks nothing.
    CCAssert(value != nullptr && value[0] != '\0', kEmptyValue);
    CCMenuItemFont* pRet = new CCMenuItemFont();
    pRet->initWithString(value, target, selector);
    pRet->autorelease();
    return pRet;
}

bool CCMenuItemFont::initWithString(const char* value, CCObject* target, SEL_MenuHandler selector)
{
    CCAssert(value != nullptr && value[0] != '\0', kEmptyValue);
    m_strFontName = _globalFontName;
    m_uFontSize = _globalFontSize;
    CCLabelTTF* label = CCLabelTTF::create(value ? value : "", m_strFontName.c_str(), static_cast<float>(m_uFontSize));
    return initWithLabel(label, target, selector);
}

void CCMenuItemFont::setFontSizeObj(unsigned int s)
{
    m_uFontSize = s;
    recreateLabel();
}

unsigned int CCMenuItemFont::fontSizeObj()
{
    return m_uFontSize;
}

void CCMenuItemFont::setFontNameObj(const char* name)
{
    m_strFontName = name ? name : "";
    recreateLabel();
}

const char* CCMenuItemFont::fontNameObj()
{
    return m_strFontName.c_str();
}

void CCMenuItemFont::recreateLabel()
{
    // The cast gives null for a missing label or one without CCLabelProtocol, and the new label
    // then starts with empty text.
    CCLabelProtocol* text = dynamic_cast<CCLabelProtocol*>(m_pLabel);
    const char* current = text ? text->getString() : "";
    // The text pointer comes from the old label, so the new label must be made before setLabel
    // removes the old one.
    CCLabelTTF* label = CCLabelTTF::create(current, m_strFontName.c_str(), static_cast<float>(m_uFontSize));
    setLabel(label);
}

NS_CC_END
