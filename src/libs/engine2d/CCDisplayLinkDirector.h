#ifndef ENGINE2D_CCDISPLAYLINKDIRECTOR_H
#define ENGINE2D_CCDISPLAYLINKDIRECTOR_H

#include "CCDirector.h"

NS_CC_BEGIN

// The director driven by the display refresh: frames arrive while the animation runs.
class CCDisplayLinkDirector : public CCDirector
{
public:
    CCDisplayLinkDirector();

    virtual void mainLoop() override;
    virtual void setAnimationInterval(double dValue) override;
    virtual void startAnimation() override;
    virtual void stopAnimation() override;

private:
    bool m_bInvalid;
};

NS_CC_END

#endif
