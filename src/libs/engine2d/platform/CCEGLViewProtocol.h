#ifndef ENGINE2D_PLATFORM_CCEGLVIEWPROTOCOL_H
#define ENGINE2D_PLATFORM_CCEGLVIEWPROTOCOL_H

#include "cocoa/CCGeometry.h"
#include "platform/EGLTouchDelegate.h"

NS_CC_BEGIN

enum ResolutionPolicy
{
    kResolutionExactFit,
    kResolutionNoBorder,
    kResolutionShowAll,
    kResolutionKeepHeight,
    kResolutionKeepWidth,
    kResolutionUnKnown,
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
    // Maps the design area onto the frame by the policy and tells the director. A zero
    // side changes nothing; the policy must not be kResolutionUnKnown.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy);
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
    // origin at the top-left corner. Each finger holds one of five touch slots from its
    // began to its ended or cancelled event and reaches the touch delegate as a CCTouch
    // in design points.
    virtual void handleTouchesBegin(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesMove(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesEnd(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesCancel(int num, int ids[], float xs[], float ys[]);

    // Touch slots the view tracks at once.
    static const int kMaxTouches = 5;

    const CCRect& getViewPortRect() const;
    float getScaleX() const;
    float getScaleY() const;

protected:
    static const int kViewNameLength = 50;

    CCPoint designPointOf(float x, float y) const;
    // False when a slot turned out empty, which ends the move event at once.
    bool collectMovedTouches(CCSet& set, int num, int ids[], float xs[], float ys[]);
    void getSetOfTouchesEndOrCancel(CCSet& set, int num, int ids[], float xs[], float ys[]);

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
