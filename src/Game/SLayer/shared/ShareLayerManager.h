#ifndef GAME_SLAYER_SHARELAYERMANAGER_H
#define GAME_SLAYER_SHARELAYERMANAGER_H

#include <vector>

#include "Game/SLayer/shared/MessageBoxLayer.h"
#include "Game/SLayer/shared/ShareLayer.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

class SceneBase;
class ShareHeroList;
class ShareMarquee;
class SharePlayerBoard;

// Owns the nine shared layers for the whole run and lends them to one host at a time:
// attaches and detaches them by tag, keeps the notice marquee and the message box on the
// right host, closes the tab bar's gate for a moment after every attach, and runs the
// once-a-second regeneration of stamina and combat points. Main thread only.
class ShareLayerManager : public engine2d::CCObject
{
public:
    // Made by its first user, which stores it here.
    static ShareLayerManager* m_ptr;
    // Stops its timer and releases it with the nine layers; at the end of the run only.
    static void destroy();
    // Hands the scenes' and the scene manager's shared-layer calls to the manager; once at
    // start-up.
    static void connectShellHooks();
    // Before the manager is made: has the nine layers' pictures decoded ahead.
    static void decodePicturesAhead();

    ShareLayerManager();
    ~ShareLayerManager() override;
    ShareLayerManager(const ShareLayerManager&) = delete;
    ShareLayerManager& operator=(const ShareLayerManager&) = delete;

    // The layer must have no parent. The player board always ends at z-order 2.
    void AddLayer(engine2d::CCNode* host, shareLayer_t tag, const engine2d::CCPoint& position, int zOrder);
    // SL_All detaches every shared layer under the host. Detaching the marquee (or all)
    // forgets its scene wherever it was.
    void RemoveChild(engine2d::CCNode* host, shareLayer_t tag);
    // Callers cast it to the layer's own class.
    ShareLayer* GetLayer(shareLayer_t tag);
    // Puts the recharge layer over the host at the z-order, unless the host holds it already,
    // and shows it: what every recharge button does.
    void showRecharge(engine2d::CCNode* host, int zOrder);

    // Moves the marquee into the scene when it is elsewhere, then queues the text (may be null).
    void UpdateBroadcast(SceneBase* scene, const char* text);
    void messUpdate();
    void upDateTime();

    // The observer is taken only when the box moves to a new host.
    void PopupMessage(engine2d::CCNode* host, const char* text, MessageBoxObserver* observer, messageBoxType_t type);
    void HideMessageBox();

    void setHeroInfo();
    void setSelfInfo();

    // The gate's timer target.
    void setTouchEanbled(float elapsed);
    // The tab bar acts only while this is true.
    bool isTouchEnabled() const { return m_touchEnabled; }

private:
    void addToList(ShareLayer* layer, shareLayer_t tag);
    void closeGate();

    bool m_touchEnabled;
    std::vector<ShareLayer*> m_layers;

    // The layers the manager works with by name; the list holds all nine.
    ShareLayer* m_myHeroList;
    ShareLayer* m_broadcast;
    MessageBoxLayer* m_messageBox;
    ShareLayer* m_heroInfoLayer;
    ShareLayer* m_selfInfoBoard;

    // The same layers as the parts the manager works with.
    ShareHeroList* m_heroListPart;
    ShareMarquee* m_marquee;
    SharePlayerBoard* m_board;
};

#endif
