#ifndef GAME_GAME_LAYER_RESULTGUIDELAYER_H
#define GAME_GAME_LAYER_RESULTGUIDELAYER_H

#include "Common/CreateNode.h"
#include "Editor/GUI/UILayer.h"

namespace engine2d {
class CCLabelTTF;
class CCLayerColor;
namespace extension {
class CCScale9Sprite;
} // namespace extension
} // namespace engine2d

// Presents a new player's first stage reward before its card shows: the mascot explains over
// a dim cover; the first touch plays the recruit burst over a black cover, the reward's frame
// and picture fade in 0.7 s later, and 3 s after that the cover lifts and the guide points
// at the card's close button. It plays once.
class ResultGuideLayer : public engine2d::extension::UILayer
{
public:
    static constexpr float kFrameDelay = 0.7f;
    static constexpr float kShowSeconds = 3.0f;
    static constexpr int kGuideStep = 14;

    static ResultGuideLayer* create();

    bool init() override;
    void onEnter() override;

    void setGiftType(int giftType) { m_giftType = giftType; }
    int getGiftType() const { return m_giftType; }
    // Starts the burst; later calls do nothing.
    void runAnimation();
    void onAnimation2();
    void onAnimationFinish();

    // Between the first touch and the end of the burst.
    bool isPlaying() const { return m_started && !m_finished; }
    bool isFinished() const { return m_finished; }
    // The mascot's words while the cover waits for the first touch, or null.
    engine2d::CCLabelTTF* getTextLabel() const { return m_text; }

private:
    friend ResultGuideLayer* createNode<ResultGuideLayer>();

    ResultGuideLayer();
    void addMascot();
    // The frame of the reward's star fading in, and its picture.
    void showReward();

    engine2d::CCLayerColor* m_cover;
    engine2d::extension::CCScale9Sprite* m_bubble;
    engine2d::CCLabelTTF* m_text;
    int m_giftType;
    bool m_started;
    bool m_finished;
};

#endif
