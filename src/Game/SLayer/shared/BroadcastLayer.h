#ifndef GAME_SLAYER_BROADCASTLAYER_H
#define GAME_SLAYER_BROADCASTLAYER_H

#include <deque>
#include <string>
#include <vector>

#include "Game/SLayer/shared/ShareLayer.h"
#include "Game/SLayer/shared/ShareMarquee.h"

namespace engine2d {
class CCLabelTTF;
namespace extension {
class RectClippingNode;
}
}

// The notice marquee (shared layer 102): one line at a time scrolls from right to left
// across the top, one point per tick. Server notices and now and then a tip fill the queue;
// the marquee asks for notices when it enters a scene and whenever the queue runs empty.
class BroadcastLayer : public ShareLayer, public ShareMarquee
{
public:
    // Where each text starts, and where its right end leaves.
    static constexpr float kStartX = 630.0f;
    static constexpr float kEndX = 50.0f;
    static constexpr int kTipCount = 14;

    BroadcastLayer();
    ~BroadcastLayer() override;

    void onEnter() override;
    using ShareLayer::update;
    void update() override;
    void PushContent(const char* text) override;
    SceneBase* GetCurrentSceneBase() override;
    void SetCurrentSceneBase(SceneBase* scene) override;

    // The observer of the notices reply.
    void onRecNotice(void* data);
    // Queues the text of one notice: empty for an unknown type, too few items or a format
    // whose conversions do not match the type's arguments.
    void getStrTo(int type, const std::string& name, std::vector<int> items);

    // The scrolling text, null until the first text is queued.
    engine2d::CCLabelTTF* getLabel() const { return m_label; }
    const std::deque<std::string>& getContents() const { return m_contents; }
    float getPosX() const { return m_posX; }

private:
    void makeLabel();
    void queueTip();

    SceneBase* m_currentScene;
    // Cuts the scrolling text to the band it runs on.
    engine2d::extension::RectClippingNode* m_window;
    engine2d::CCLabelTTF* m_label;
    std::deque<std::string> m_contents;
    float m_posX;
    float m_posY;
    int m_tipIndex;
};

#endif
