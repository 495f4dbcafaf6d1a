/*
 * Joins the engine's view interface to the shared surface: buffer swaps, keyboard requests, layout
 * and shutdown are passed on to it, and most of these calls do nothing while no surface exists.
 * The surface is looked up on each call, not kept. Menu and back keys take another path, through
 * the director's keypad dispatcher.
 */
#include "platform/linux/CCEGLView.h"

#include <SDL2/SDL_keycode.h>

#include "CCDirector.h"
#include "ccMacros.h"
#include "keypad_dispatcher/CCKeypadDispatcher.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCGLSurface.h"
#include "script_support/CCScriptSupport.h"

NS_CC_BEGIN

CCEGLView* CCEGLView::sharedOpenGLView()
{
    static CCEGLView instance;
    return &instance;
}

CCEGLView::CCEGLView()
{
    CCGLSurface* surface = CCGLSurface::sharedSurface();
    // Read once, in the constructor of a static object: without a surface both sizes stay as the
    // base class left them.
    if (surface)
    {
        m_obScreenSize = m_obDesignResolutionSize = CCSizeMake(surface->getWidth(), surface->getHeight());
    }
}

bool CCEGLView::isOpenGLReady()
{
    return CCGLSurface::sharedSurface() != nullptr;
}

void CCEGLView::swapBuffers()
{
    CCGLSurface* surface = CCGLSurface::sharedSurface();
    if (surface)
    {
        surface->swapBuffers();
    }
}

void CCEGLView::end()
{
    // From here CCDirectorCaller::stepFrame returns false, so no further frame starts while the
    // surface closes.
    CCDirectorCaller::destroy();
    CCGLSurface* surface = CCGLSurface::sharedSurface();
    if (surface)
    {
        surface->close();
    }
}

void CCEGLView::setIMEKeyboardState(bool bOpen)
{
    CCGLSurface* surface = CCGLSurface::sharedSurface();
    if (!surface)
    {
        return;
    }
    if (bOpen)
    {
        surface->becomeFirstResponder();
    }
    else
    {
        surface->resignFirstResponder();
    }
}

bool CCEGLView::setContentScaleFactor(float contentScaleFactor)
{
    // The scale may be set directly only while no resolution policy has been chosen.
    CCAssert(m_eResolutionPolicy == kResolutionUnKnown, "");
    m_fScaleX = m_fScaleY = contentScaleFactor;
    CCGLSurface* surface = CCGLSurface::sharedSurface();
    if (surface)
    {
        surface->setNeedsLayout();
    }
    return true;
}

bool CCEGLView::handleKeyDown(int keyCode)
{
    int keypadMessage = 0;
    switch (keyCode)
    {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        keypadMessage = kTypeBackClicked;
        break;
    case SDLK_MENU:
    case SDLK_APPLICATION:
        keypadMessage = kTypeMenuClicked;
        break;
    default:
        return false;
    }
    CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(keypadMessage);
    return true;
}

NS_CC_END
