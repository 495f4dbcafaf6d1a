#ifndef ENGINE2D_CCDIRECTOR_H
#define ENGINE2D_CCDIRECTOR_H

#include "ccTypeInfo.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"
#include "kazmath/mat4.h"
#include "platform/CCTime.h"

NS_CC_BEGIN

class CCActionManager;
class CCConfiguration;
class CCAccelerometer;
class CCEGLView;
class CCEGLViewProtocol;
class CCKeypadDispatcher;
class CCLabelAtlas;
class CCNode;
class CCScene;
class CCScheduler;
class CCTouchDispatcher;

enum ccDirectorProjection {
    kCCDirectorProjection2D = 0,
    kCCDirectorProjection3D,
    kCCDirectorProjectionCustom,
    kCCDirectorProjectionDefault = kCCDirectorProjection3D,
};

// Draw calls of the current frame; every drawing node adds one per call.
extern unsigned int g_uNumberOfDraws;

// Owns the running scene and the scene stack, the scheduler and the action manager, and
// draws one frame each time the frame driver calls mainLoop. Without a GL view it still
// runs the scene flow, the scheduler and the node visits (which only touch the matrix
// stacks), so the scene graph works headless.
class CCDirector : public CCObject, public TypeInfo
{
public:
    static CCDirector* sharedDirector();

    CCDirector();
    virtual ~CCDirector();
    virtual bool init();
    virtual long getClassTypeInfo() override;

    // Frame.
    virtual void setAnimationInterval(double dValue) = 0;
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    virtual void mainLoop() = 0;
    void drawScene();
    virtual float getDeltaTime() const;
    unsigned int getTotalFrames() const { return m_uTotalFrames; }
    double getAnimationInterval() const { return m_dAnimationInterval; }
    void pause();
    void resume();
    bool isPaused() const { return m_bPaused; }

    // Scene flow.
    CCScene* getRunningScene() const { return m_pRunningScene; }
    bool isSendCleanupToScene() const { return m_bSendCleanupToScene; }
    void runWithScene(CCScene* pScene);
    void pushScene(CCScene* pScene);
    void replaceScene(CCScene* pScene);
    void popScene();
    void popToRootScene();
    void popToSceneStackLevel(int level);
    void end();

    // View and sizes. The GL view is attached by the platform layer.
    CCEGLView* getOpenGLView() const { return m_pobOpenGLView; }
    ccDirectorProjection getProjection() const { return m_eProjection; }

    // GL side: attaching the view probes the GPU and sets the projection and GL defaults.
    void setOpenGLView(CCEGLView* pobOpenGLView);
    void setProjection(ccDirectorProjection kProjection);
    void setViewport();
    void setAlphaBlending(bool bOn);
    void setDepthTest(bool bOn);
    void setGLDefaultValues();
    // Between view points (origin top-left) and GL points, through the current
    // projection and model-view matrices.
    CCPoint convertToGL(const CCPoint& obPoint);
    // The same for many points at once: the projection is inverted once for all of them.
    void convertToGL(const CCPoint* uiPoints, CCPoint* glPoints, unsigned int count);
    CCPoint convertToUI(const CCPoint& obPoint);

    float getZEye() const;
    CCSize getWinSize() const;
    CCSize getWinSizeInPixels() const;
    CCSize getVisibleSize() const;
    CCPoint getVisibleOrigin() const;
    float getContentScaleFactor() const { return m_fContentScaleFactor; }
    void setContentScaleFactor(float scaleFactor);
    bool isDisplayStats() const { return m_bDisplayStats; }
    void setDisplayStats(bool bDisplayStats) { m_bDisplayStats = bDisplayStats; }
    // The statistics overlay: frames per second, seconds per frame and draw calls, drawn
    // over every scene from the digits image while the display-stats switch is on.
    void createStatsLabel();
    // The digits image's PNG bytes and their length.
    void getFPSImageData(unsigned char** datapointer, unsigned int* length);

    // Services.
    void purgeCachedData();
    CCNode* getNotificationNode() const { return m_pNotificationNode; }
    void setNotificationNode(CCNode* node);
    virtual CCScheduler* getScheduler() const { return m_pScheduler; }
    virtual void setScheduler(CCScheduler* pScheduler);
    virtual CCActionManager* getActionManager() const { return m_pActionManager; }
    virtual void setActionManager(CCActionManager* pActionManager);
    virtual CCTouchDispatcher* getTouchDispatcher() const { return m_pTouchDispatcher; }
    virtual void setTouchDispatcher(CCTouchDispatcher* pTouchDispatcher);
    virtual CCKeypadDispatcher* getKeypadDispatcher() const { return m_pKeypadDispatcher; }
    virtual void setKeypadDispatcher(CCKeypadDispatcher* pKeypadDispatcher);
    virtual CCAccelerometer* getAccelerometer() const { return m_pAccelerometer; }
    // The director owns its accelerometer and deletes the one it replaces.
    virtual void setAccelerometer(CCAccelerometer* pAccelerometer);

protected:
    // A new design resolution sets the window size in points directly.
    friend class CCEGLViewProtocol;

    void setDefaultValues();
    // The two texture settings: the default alpha format for PNG images and the PVR v2 alpha flag.
    void applyTextureSettings(CCConfiguration* conf);
    void calculateDeltaTime();
    void setNextScene();
    void purgeDirector();
    void purgeGLState();
    void glToClipTransform(kmMat4* transformOut) const;
    CCSize viewSizeInPoints() const;
    void showStats();
    void calculateMPF();
    void releaseStatsLabels();

    CCScheduler* m_pScheduler;
    CCActionManager* m_pActionManager;
    CCTouchDispatcher* m_pTouchDispatcher;
    CCKeypadDispatcher* m_pKeypadDispatcher;
    CCAccelerometer* m_pAccelerometer;
    float m_fDeltaTime;
    bool m_bPurgeDirecotorInNextLoop;
    CCEGLView* m_pobOpenGLView;
    double m_dAnimationInterval;
    double m_dOldAnimationInterval;
    bool m_bDisplayStats;
    bool m_bPaused;
    unsigned int m_uTotalFrames;
    CCScene* m_pRunningScene;
    CCScene* m_pNextScene;
    bool m_bSendCleanupToScene;
    CCArray* m_pobScenesStack;
    cc_timeval* m_pLastUpdate;
    ccDirectorProjection m_eProjection;
    CCSize m_obWinSizeInPoints;
    float m_fContentScaleFactor;
    CCNode* m_pNotificationNode;
    float m_fAccumDt;
    float m_fFrameRate;
    CCLabelAtlas* m_pFPSLabel;
    CCLabelAtlas* m_pSPFLabel;
    CCLabelAtlas* m_pDrawsLabel;
    unsigned int m_uFrames;
    float m_fSecondsPerFrame;
};

NS_CC_END

#endif
