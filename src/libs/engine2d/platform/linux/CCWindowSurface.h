#ifndef ENGINE2D_PLATFORM_LINUX_CCWINDOWSURFACE_H
#define ENGINE2D_PLATFORM_LINUX_CCWINDOWSURFACE_H

#include <SDL2/SDL.h>

#include <memory>

#include "platform/linux/CCGLSurface.h"
#include "platform/linux/CCSDLLibrary.h"

NS_CC_BEGIN

class CCSDLInput;
class CCX11KeyBacklog;

// A surface in an SDL2 window with a GLES2 context; its events become touches and text.
class CCWindowSurface : public CCGLSurface
{
public:
    // Null, with the reason logged, when no window or GLES2 context can be made.
    static CCWindowSurface* create(const CCSurfaceConfig& config);
    ~CCWindowSurface() override;

    void setSwapInterval(int refreshes) override;
    bool pollEvents() override;
    void showMessageBox(const char* message, const char* title) override;

    // The size scaled down, aspect kept, to lie within the bounds; a size that fits already
    // is kept. Never below one pixel a side.
    static void fitWithin(int& width, int& height, int maxWidth, int maxHeight);

protected:
    void presentRenderbuffer() override;
    bool resizeRenderbuffer(int widthInPixels, int heightInPixels) override;
    void startTextInput() override;
    void stopTextInput() override;

private:
    explicit CCWindowSurface(const CCSurfaceConfig& config);
    bool initWindow();
    void fitDisplay();
    void setContextAttributes() const;
    void waitForRefresh();
    static int SDLCALL filterEvent(void* surface, SDL_Event* event);
    void dropWaitingKeys();

    const CCSDLLibrary& m_sdl;
    SDL_Window* m_window;
    SDL_GLContext m_context;
    std::unique_ptr<CCSDLInput> m_input;
    std::unique_ptr<CCX11KeyBacklog> m_keyBacklog;
    int m_swapInterval;
    Uint64 m_lastPresent;
};

NS_CC_END

#endif
