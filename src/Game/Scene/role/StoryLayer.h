#ifndef GAME_GAME_SCENE_STORYLAYER_H
#define GAME_GAME_SCENE_STORYLAYER_H

#include <vector>

#include "Editor/GUI/UILayer.h"
#include "Game/Scene/role/TalkLayer.h"
#include "ccTypes.h"

namespace engine2d {
class CCLayerColor;
namespace extension {
class CCArmature;
class UIImageView;
class UIWidget;
} // namespace extension
} // namespace engine2d

// Plays scripted stories one numbered step at a time: the opening story (steps 0 to 12:
// pictures, talks, the two stored fights, the hero choice, the change to the hub and the
// last talk over it) and the campaign's twenty chapter talks. The step to run next is kept
// across layers, so a layer made again goes on where the story stood.
class StoryLayer : public engine2d::extension::UILayer
{
public:
    // Opening steps 0 to 12, chapter story ids from 10001 on.
    using StoryType = int;

    static constexpr int kTouchPriority = -229;
    // A talk over a running scene stands above that scene's tab bar and player board, whose
    // buttons would otherwise cover the talk box at the bottom.
    static constexpr int kOverSceneZOrder = 99;
    static constexpr StoryType kFirstFightStep = 3;
    static constexpr StoryType kSecondFightStep = 6;
    static constexpr StoryType kHeroChoiceStep = 8;
    static constexpr StoryType kAfterHeroChoice = 9;
    // The skip button leaves for the hub up to here.
    static constexpr StoryType kLastSkippableStep = 10;
    static constexpr StoryType kToHubStep = 11;
    static constexpr StoryType kLastIntroStep = 12;
    static constexpr int kButterflyCount = 12;

    // Null until first asked for, and again once the layer is gone.
    static StoryLayer* m_instance;
    static StoryType m_index;

    StoryLayer();
    ~StoryLayer() override;
    StoryLayer(const StoryLayer&) = delete;
    StoryLayer& operator=(const StoryLayer&) = delete;

    static StoryLayer* create();
    static StoryLayer* getInstance();
    // Fills the hub's hook for the last opening talk: the story from that step on the
    // running scene.
    static void connectShellHooks();

    bool init() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void onExit() override;

    void setStoryProgress(StoryType index);
    // Runs step m_index, then moves the index on by one, whatever the step did.
    void onStoryProgress();
    void onNextProgress();

    // An armature of the animation folder playing one movement as a renderer child of the
    // parent; loop plays it over and over, else as the movement says. Null without parent.
    static engine2d::extension::CCArmature* playAnimation(engine2d::extension::UIWidget* parent, const char* fileBase,
                                                          const char* armatureName, int fileCount, int movementIndex,
                                                          bool loop, bool flip, const engine2d::CCPoint& position);
    // Falling blossom and twelve butterflies on the node, whose origin is its lower-left
    // corner.
    void playStory1Animation(engine2d::CCNode* node);

    engine2d::extension::UIImageView* getBackground() const { return m_background; }
    engine2d::extension::CCArmature* getArmature1() const { return m_armature1; }
    engine2d::extension::CCArmature* getArmature2() const { return m_armature2; }
    // The talk shown now, or null once it has ended.
    TalkLayer* getTalkLayer() const { return m_talkLayer; }

private:
    void runIntroStep(StoryType step);
    void runChapter(StoryType storyId);
    void endStory();

    void showPicture(const char* image);
    void showTalk(const std::vector<talk_data_t>& rows, int storyId);
    void onTalkFinished();
    void addPopIn(const char* image, const engine2d::CCPoint& position, float rotation, float delay);
    void addBottomPicture();
    engine2d::CCLayerColor* addCover(const engine2d::ccColor4B& colour);
    void addArmatures();
    void removeArmatures();
    void addGrowingImage();
    void playStoredBattle(const char* resource, bool fixedOwnName, float delay);
    void chooseHero();
    void goToHub();

    engine2d::extension::UIImageView* m_background;
    engine2d::extension::CCArmature* m_armature1;
    engine2d::extension::CCArmature* m_armature2;
    TalkLayer* m_talkLayer;
};

#endif
