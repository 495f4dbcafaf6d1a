#ifndef ENGINE2D_PLATFORM_CCEGLVIEWPROTOCOL_H
#define ENGINE2D_PLATFORM_CCEGLVIEWPROTOCOL_H

#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

class CCEvent;
class CCSet;

enum ResolutionPolicy
{
    kResolutionExactFit,
    kResolutionNoBorder,
    kResolutionShowAll,
    kResolutionKeepHeight,
    kResolutionKeepWidth,
    kResolutionUnKnown,
};

// Receives the touch sets the view builds (the director's touch dispatcher).
class EGLTouchDelegate
{
public:
    virtual void touchesBegan(CCSet* touches, CCEvent* pEvent) = 0;
    virtual void touchesMoved(CCSet* touches, CCEvent* pEvent) = 0;
    virtual void touchesEnded(CCSet* touches, CCEvent* pEvent) = 0;
    virtual void touchesCancelled(CCSet* touches, CCEvent* pEvent) = 0;
    virtual ~EGLTouchDelegate() {}
};

// The engine's window onto the drawable surface: the surface size in pixels, the
// size in points the game lays out for, and the scales and viewport between them.
class CCEGLViewProtocol
{
public:
    CCEGLViewProtocol();
    virtual ~CCEGLViewProtocol();

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void setIMEKeyboardState(bool bOpen) = 0;

    virtual const CCSize& getFrameSize() const;
    virtual void setFrameSize(float width, float height);
    virtual CCSize getVisibleSize() const;
    virtual CCPoint getVisibleOrigin() const;
    virtual const CCSize& getDesignResolutionSize() const;
    virtual void setTouchDelegate(EGLTouchDelegate* pDelegate);

    // Points of the design area to pixels of the surface, through the scales and the
    // viewport origin.
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool isScissorEnabled();
    virtual CCRect getScissorRect();

    virtual void setViewName(const char* pszViewName);

    // The platform surface's raw touches: n identifiers with their positions in pixels,
    // origin at the top-left corner. Turning them into touch slots and touch sets is
    // the touch dispatcher's side of the view; the surface's part ends here.
    virtual void handleTouchesBegin(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesMove(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesEnd(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesCancel(int num, int ids[], float xs[], float ys[]);

    const CCRect& getViewPortRect() const;
    float getScaleX() const;
    float getScaleY() const;

protected:
    static const int kViewNameLength = 50;

    EGLTouchDelegate* m_pDelegate;
    CCSize m_obScreenSize;
    CCSize m_obDesignResolutionSize;
    CCRect m_obViewPortRect;
    char m_szViewName[kViewNameLength];
    float m_fScaleX;
    float m_fScaleY;
    ResolutionPolicy m_eResolutionPolicy;
};

NS_CC_END

#endif
