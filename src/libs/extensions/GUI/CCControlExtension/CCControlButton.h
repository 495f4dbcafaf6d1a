/*
 * Declares a button whose look comes from four per-state tables; its current title, colour, label
 * and sprite are caches that needsLayout refreshes from them. Callers use a create overload and
 * then change entries through the ForState methods. Touch, state and colour changes arrive through
 * the overrides of the base control.
 */
#ifndef EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLBUTTON_H
#define EXTENSIONS_GUI_CCCONTROLEXTENSION_CCCONTROLBUTTON_H

#include <string>

#include "ExtensionMacros.h"
#include "GUI/CCControlExtension/CCControl.h"

namespace engine2d {
class CCDictionary;
class CCSpriteFrame;
class CCString;
}

NS_CC_EXT_BEGIN

class CCScale9Sprite;

// A push button: a title label over a nine-slice background, with a title, title colour,
// label and background kept per control state.
class CCControlButton : public CCControl
{
public:
    CCControlButton();
    virtual ~CCControlButton();

    static CCControlButton* create();
    static CCControlButton* create(CCNode* label, CCScale9Sprite* backgroundSprite);
    static CCControlButton* create(std::string title, const char* fontName, float fontSize);
    static CCControlButton* create(CCScale9Sprite* sprite);

    bool init() override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    GLubyte getOpacity() override;
    void setOpacity(GLubyte opacity) override;
    const ccColor3B& getColor() override;
    void setColor(const ccColor3B& color) override;
    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void needsLayout() override;

    // The getters for objects hand out borrowed pointers that the button may drop at its next
    // layout, so retain them to keep them longer.
    virtual CCString* getCurrentTitle() const { return m_currentTitle; }
    virtual const ccColor3B& getCurrentTitleColor() const { return m_currentTitleColor; }
    virtual CCNode* getTitleLabel() const { return m_titleLabel; }
    // Swaps only the cached label. To change what the button shows, use setTitleLabelForState,
    // because the next layout reloads this cache from the table.
    virtual void setTitleLabel(CCNode* label);
    virtual CCScale9Sprite* getBackgroundSprite() const { return m_backgroundSprite; }
    virtual void setBackgroundSprite(CCScale9Sprite* sprite);
    virtual CCSize getPreferredSize() const { return m_preferredSize; }
    virtual void setPreferredSize(CCSize size);
    virtual bool getZoomOnTouchDown() const { return m_zoomOnTouchDown; }
    virtual void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
    virtual CCPoint getLabelAnchorPoint() const { return m_labelAnchorPoint; }
    virtual void setLabelAnchorPoint(CCPoint point);
    virtual CCDictionary* getTitleDispatchTable() const { return m_titleDispatchTable; }
    virtual void setTitleDispatchTable(CCDictionary* table);
    virtual CCDictionary* getTitleColorDispatchTable() const { return m_titleColorDispatchTable; }
    virtual void setTitleColorDispatchTable(CCDictionary* table);
    virtual CCDictionary* getTitleLabelDispatchTable() const { return m_titleLabelDispatchTable; }
    virtual void setTitleLabelDispatchTable(CCDictionary* table);
    virtual CCDictionary* getBackgroundSpriteDispatchTable() const { return m_backgroundSpriteDispatchTable; }
    virtual void setBackgroundSpriteDispatchTable(CCDictionary* table);
    virtual int getVerticalMargin() const { return m_marginV; }
    virtual int getHorizontalOrigin() const { return m_marginH; }
    // Margins are added on both sides of the title and count only while the background is adjusted
    // to it.
    virtual void setMargins(int marginH, int marginV);

    virtual bool initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* backgroundSprite);
    virtual bool initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName, float fontSize);
    virtual bool initWithBackgroundSprite(CCScale9Sprite* sprite);

    // The ForState getters fall back to the Normal entry when the given state has none of its own.
    virtual CCString* getTitleForState(CCControlState state);
    virtual void setTitleForState(CCString* title, CCControlState state);
    virtual ccColor3B getTitleColorForState(CCControlState state);
    virtual void setTitleColorForState(ccColor3B color, CCControlState state);
    virtual CCNode* getTitleLabelForState(CCControlState state);
    virtual void setTitleLabelForState(CCNode* label, CCControlState state);
    virtual void setTitleTTFForState(const char* fntFile, CCControlState state);
    virtual const char* getTitleTTFForState(CCControlState state);
    virtual void setTitleTTFSizeForState(float size, CCControlState state);
    virtual float getTitleTTFSizeForState(CCControlState state);
    virtual void setTitleBMFontForState(const char* fntFile, CCControlState state);
    virtual const char* getTitleBMFontForState(CCControlState state);
    virtual CCScale9Sprite* getBackgroundSpriteForState(CCControlState state);
    // The sprite becomes a child of the button, and an earlier sprite stored for exactly this
    // state is removed.
    virtual void setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state);
    virtual void setBackgroundSpriteFrameForState(CCSpriteFrame* spriteFrame, CCControlState state);

    // True from an accepted touch until it ends or is cancelled, even while the finger is outside
    // and the highlight is off.
    bool isPushed() const { return m_isPushed; }
    bool doesAdjustBackgroundImage() const { return m_doesAdjustBackgroundImage; }
    void setAdjustBackgroundImage(bool adjust);

private:
    CCObject* entryForState(CCDictionary* table, CCControlState state);
    void replaceChildForState(CCDictionary* table, CCNode* node, CCControlState state, int zOrder);

    // Retained, because the table that supplied it may drop the string before the next layout.
    CCString* m_currentTitle = nullptr;
    // Has no initialiser here, so the constructor sets it to white.
    ccColor3B m_currentTitleColor;
    // Chooses whether layout fits the background to the title plus margins or to the preferred
    // size.
    bool m_doesAdjustBackgroundImage = false;
    CCNode* m_titleLabel = nullptr;
    CCScale9Sprite* m_backgroundSprite = nullptr;
    // Zero in both dimensions means no preference.
    CCSize m_preferredSize;
    bool m_zoomOnTouchDown = false;
    CCPoint m_labelAnchorPoint;
    bool m_isPushed = false;
    // Stays false until CCControl::init has succeeded, and makes needsLayout return early until
    // then.
    bool m_bParentInited = false;
    // The four tables use the integer value of the control state as key and hold, in order,
    // CCString, CCColor3bObject, label nodes and CCScale9Sprite. The lookups cast without
    // checking, so a table passed to a setter has to hold the matching type.
    CCDictionary* m_titleDispatchTable = nullptr;
    CCDictionary* m_titleColorDispatchTable = nullptr;
    CCDictionary* m_titleLabelDispatchTable = nullptr;
    CCDictionary* m_backgroundSpriteDispatchTable = nullptr;
    int m_marginV = 2;
    int m_marginH = 8;
};

NS_CC_EXT_END

#endif
