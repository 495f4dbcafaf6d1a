#ifndef GAME_GAME_SCENE_SC_CHUANGGUAN_H
#define GAME_GAME_SCENE_SC_CHUANGGUAN_H

#include <map>
#include <vector>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"
#include "Editor/GUI/UIWidget.h"
#include "Game/Scene/campaign/ChuangGuanRow.h"
#include "network/task.h"

class LayerBase;
class TSprite;
struct subLevel;
namespace engine2d {
class CCLayer;
class CCMenuItem;
class CCMenuItemSprite;
class CCNode;
class CCObject;
class CCSprite;
class CCTexture2D;
namespace extension {
class CCScrollView;
class UIButton;
class UILabel;
} // namespace extension
} // namespace engine2d

// The campaign: a bar of chapters and, for the chosen chapter, the list of its stage rows
// with their fight buttons; a touched row unfolds its detail (rewards, today's count, the
// repeat-fight button). It starts single and repeat fights, resets a stage's daily count or
// the repeat-fight wait for gold, hands a chapter's drink out, and after a fight puts the
// result panel under the fight it pushes and queues the panels that follow it.
//
// It observes its replies and the queued follow-ups of a fight while it is on screen: they
// come back with it when the fight it pushed is popped.
class SC_ChuangGuan : public SceneBase
{
public:
    static constexpr int kChapterTagBase = 42;
    static constexpr int kDetailTag = 99;
    static constexpr int kStampTag = ChuangGuanRow::kStampTag;
    static constexpr int kTouchPriority = -132;
    static constexpr int kResultZOrder = 20;
    static constexpr int kGiftZOrder = 19;
    static constexpr int kStaminaZOrder = 5;
    static constexpr int kAlertZOrder = 10;
    static constexpr int kRowGap = 10;
    static constexpr int kDetailOverlap = 20;
    static constexpr int kRepeatFightsAtMost = 10;
    static constexpr int kResetGoldPerFight = 10;
    static constexpr int kWaitClearGold = 50;
    static constexpr int kWaitClearVip = 6;
    static constexpr int kDrinkNumber = 10;
    static constexpr int kFirstStoryStep = 10001;

    static LayoutDeclaration layoutDeclaration();
    // Makes the campaign the scene of its state.
    static void Register();

    SC_ChuangGuan();
    ~SC_ChuangGuan() override;

    bool init() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;
    void onEnter() override;

    void addMaixLevel();
    void addLevel();
    void addStar(int stageId, engine2d::CCNode* button);
    void addAction(engine2d::CCNode* button);
    void OnTouchLevel(engine2d::CCObject* widget);
    void OnTouchHero(TSprite* paddle, engine2d::extension::TouchEventType event);
    // Forgets the open detail even when the row no longer has it.
    void removeDetailAt(int index);

    void OnTouchFight(engine2d::CCObject* button);
    void OnTouchDrink(engine2d::CCObject* button);
    void onBtnLianzhanClick(engine2d::CCObject* button);
    void updataTime(float dt);
    void addAlert(const char* text);
    void onTouchOK();

    void onRecvTaskTasks(void* msg);
    // A failed stage list or fight is offered again; other failures as in every scene.
    void onRecvNetError(void* msg) override;
    void onRecvErrorMsg(void* msg) override;
    void requestStages();
    void requestFight();
    void onRecvTask(void* msg);
    void onRecvDrinkScuss(void* msg);
    void onRecvClear(void* msg);
    void addFightGift(void* msg = nullptr);
    void onRecvNeedGold(void* msg);
    void onShowGuanStory(void* msg);

    int getCoutnterNum(int stageId);
    int getDriankNum(int chapter);
    bool isHaveDirnk(int chapter);
    void changeDrinkData(int stageId, bool firstClear);

    int getShownChapter() const { return m_shownChapter; }
    int getFurthestChapter() const { return m_furthestChapter; }
    int getSelectedStage() const { return m_selectedStage; }
    int getOpenRow() const { return m_openRow; }
    int getOpenStage() const { return m_openStage; }
    int getMovableRows() const { return m_movableRows; }
    int getWaitSeconds() const { return m_waitSeconds; }
    bool getRepeatFlag() const { return m_isLianZhan; }
    bool isStoryPending() const { return m_storyPending; }
    int getStoryStep() const { return m_storyStep; }
    LayerBase* getLayer() const { return m_layer; }
    engine2d::extension::CCScrollView* getScrollView() const { return m_scrollView; }
    engine2d::CCNode* getRowNode() const { return m_rowNode; }
    engine2d::CCMenuItemSprite* getFightButton(int stageId) const;
    const std::vector<engine2d::extension::UILabel*>& getChapterLabels() const { return m_chapterLabels; }
    engine2d::extension::UIWidget* getDetail() const { return m_detail; }
    engine2d::extension::UIButton* getRepeatButton() const { return m_repeatButton; }
    engine2d::extension::UILabel* getTimesLabel() const { return m_timesLabel; }
    engine2d::extension::UILabel* getTimeLabel() const { return m_timeLabel; }

private:
    // What the campaign asked the server for and has not had an answer to.
    enum class Awaited
    {
        kNothing,
        kStages,
        kFight,
    };

    void observe();
    // The guide's steps over the stage list wait for its rows.
    static void startGuideOverStages();
    const subLevel* stageOf(int stageId) const;
    int limitOf(int stageId) const;
    // The stage after the player's furthest cleared one.
    static int playableStage();
    void buildScrollView();
    void refreshPlayerBoards();
    void closeOpenDetail();
    // True when today's fights of the stage are used up; the reset is offered then.
    bool offerResetWhenFull(int stageId);
    // What the fight scene and the replies read of a fight about to be asked for.
    void prepareFight(int stageId, bool repeat);
    void moveRowsBelow(int index, float dy);
    void resizeList(float dy);
    void addTitleRow(float& y, engine2d::CCTexture2D* texture);
    TSprite* addRow(float& y, engine2d::CCTexture2D* texture);
    void addStageRow(const subLevel& stage, int rowIndex, float& y, engine2d::CCTexture2D* texture);
    void addDrinkRow(int chapter, int stageCount, float& y, engine2d::CCTexture2D* texture);
    void scrollToRemembered(int stageCount);
    void buildDetail(TSprite* row, int rowIndex);
    void bindDetail(const subLevel& stage);
    void bindRepeatButton(const subLevel& stage);
    void showTimes(int stageId);
    void setRepeatTextures(const char* normal, const char* pressed);
    void stampFightButton(int stageId);
    void highlightChapter(int chapter);
    void startCountdown();
    void stopCountdown();

    LayerBase* m_layer;
    engine2d::extension::CCScrollView* m_scrollView;
    engine2d::CCLayer* m_pLayer;
    engine2d::CCNode* m_rowNode;
    int m_shownChapter;
    int m_furthestChapter;
    int m_selectedStage;
    int m_openRow;
    int m_openStage;
    int m_movableRows;
    int m_rememberedRow;
    std::vector<engine2d::extension::UILabel*> m_chapterLabels;
    std::map<int, engine2d::CCMenuItemSprite*> m_fightButtons;
    // The stars of the stages as the list was last built; the drink bookkeeping after a
    // fight reads this and not the list the replies have changed since.
    std::vector<task> m_tasks;
    int m_waitSeconds;
    bool m_isLianZhan;
    bool m_storyPending;
    int m_storyStep;
    engine2d::extension::UILabel* m_timesLabel;
    engine2d::extension::UIButton* m_repeatButton;
    engine2d::extension::UILabel* m_timeLabel;
    engine2d::extension::UIWidget* m_detail;
    engine2d::CCMenuItem* m_drinkButton;
    engine2d::CCLayer* m_alertLayer;
    int m_clearType;
    int m_clearStage;
    Awaited m_awaited;
};

#endif
