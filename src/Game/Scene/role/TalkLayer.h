#ifndef GAME_GAME_SCENE_TALKLAYER_H
#define GAME_GAME_SCENE_TALKLAYER_H

#include <string>
#include <vector>

#include "Editor/GUI/UILayer.h"
#include "actions/CCCallFunc.h"

namespace engine2d {
namespace extension {
class UIImageView;
class UILabel;
} // namespace extension
} // namespace engine2d

// One line of a story talk.
struct talk_data_t
{
    // -1 the player's first hero, 0 the player, 1-999 a hero, 8000 and above an NPC, any
    // other negative value no speaker.
    int id = 0;
    // The box stands low; else higher up.
    bool lower = false;
    std::string text;
    // Hero and NPC speakers only.
    std::string name;
};

// The dialogue box of the stories: speaker picture, name and line at the bottom of the
// screen. Every accepted tap shows the next line; after the last one the layer removes
// itself and runs the completion its owner set. Taps are accepted from one second after
// creation on, then half a second after each accepted tap.
class TalkLayer : public engine2d::extension::UILayer
{
public:
    static constexpr float kFirstTapDelay = 1.0f;
    static constexpr float kNextTapDelay = 0.5f;
    static constexpr int kTouchPriority = -230;
    // Story ids from here on are chapter stories, below it the opening story's steps.
    static constexpr int kFirstChapterStory = 10001;

    TalkLayer();
    ~TalkLayer() override;
    TalkLayer(const TalkLayer&) = delete;
    TalkLayer& operator=(const TalkLayer&) = delete;

    // Null when init fails.
    static TalkLayer* create();
    bool init() override;
    void onEnter() override;

    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void ccTouchEnded(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void updateTalkUI(const talk_data_t& talk);
    void onBtnContinueClick(engine2d::CCObject* sender);
    void onTimeCanTouch(float dt);

    // Runs once, after the layer has left its parent at the end of the talk.
    void setCompletion(engine2d::CCObject* target, engine2d::SEL_CallFunc selector);

    std::vector<talk_data_t> m_talks;
    unsigned int m_talkIndex;
    int m_storyId;

    engine2d::extension::UIImageView* getBox() const { return m_box; }
    engine2d::extension::UIImageView* getHeadFrame() const { return m_headFrame; }
    engine2d::extension::UIImageView* getHead() const { return m_head; }
    engine2d::extension::UILabel* getNameLabel() const { return m_nameLabel; }
    engine2d::extension::UILabel* getTextLabel() const { return m_textLabel; }
    bool canTouch() const { return m_canTouch; }

private:
    void buildBox();
    void buildCorner();
    void placeBox(const talk_data_t& talk);
    void showSpeaker(const talk_data_t& talk);
    void showFirstHero();
    void endTalk();

    engine2d::extension::UIImageView* m_box;
    engine2d::extension::UIImageView* m_headFrame;
    engine2d::extension::UIImageView* m_head;
    engine2d::extension::UILabel* m_nameLabel;
    engine2d::extension::UILabel* m_textLabel;
    engine2d::extension::UIImageView* m_corner;
    engine2d::extension::UIImageView* m_arrow;
    bool m_canTouch;
    engine2d::CCObject* m_completionTarget;
    engine2d::SEL_CallFunc m_completionSelector;
};

#endif
