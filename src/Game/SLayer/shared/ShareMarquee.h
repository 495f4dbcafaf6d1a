#ifndef GAME_SLAYER_SHAREMARQUEE_H
#define GAME_SLAYER_SHAREMARQUEE_H

class SceneBase;

// What the shared-layer manager asks of the notice marquee (shared layer 102), besides
// being a shared layer.
class ShareMarquee
{
public:
    virtual ~ShareMarquee() = default;

    // The scene that holds the marquee, or null.
    virtual SceneBase* GetCurrentSceneBase() = 0;
    virtual void SetCurrentSceneBase(SceneBase* scene) = 0;
    // Queues a copy of the text.
    virtual void PushContent(const char* text) = 0;
    // One tick of the scroll.
    virtual void update() = 0;
};

#endif
