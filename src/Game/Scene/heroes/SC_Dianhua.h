#ifndef GAME_SCENE_SC_DIANHUA_H
#define GAME_SCENE_SC_DIANHUA_H

#include <deque>
#include <string>

#include "Common/LayoutDeclaration.h"
#include "Common/SceneBase.h"

class Hero;
class LayerBase;

namespace engine2d {
class CCSprite;
namespace extension {
class UILabel;
} // namespace extension
} // namespace engine2d

// Refinement: asks the server to propose signed changes to a hero's four base values, paid
// in refining props (and gold for the fine kinds) whether the player keeps them or not. The
// proposal is shown by the result scene pushed over this one; the hero scene pushes this
// scene after `setHero`, and exit pops back to it.
class SC_Dianhua : public SceneBase
{
public:
    enum DianhuaType
    {
        kDianhua = 1,
        kDianhuaTen = 2,
        kDianhuaJing = 3,
        kDianhuaJingTen = 4,
    };

    static const char* const kLayout;
    static constexpr int kRefiningProp = 6072;

    // Set by the result scene after a kept result; cleared here once the hero is redrawn.
    static bool m_bUpData;

    SC_Dianhua();

    static void Register();
    static LayoutDeclaration layoutDeclaration();

    bool init() override;
    void onEnter() override;
    sceneState_t GetSceneState() override;
    void UpdateScene(float dt) override;
    void MapTouchKey() override;

    void setHero(Hero* hero);
    void setDianhuaType(DianhuaType kind);
    void setTextFont();
    void onBtnDianhuaClick(engine2d::CCObject* sender);
    void onBtnDianhua10Click(engine2d::CCObject* sender);
    void onBtnDianhuaJingClick(engine2d::CCObject* sender);
    void onBtnDianhuaJing10Click(engine2d::CCObject* sender);
    void onBtnOKClick(engine2d::CCObject* sender);
    void onBtnCancelClick(engine2d::CCObject* sender);
    void onRecvDianhua(void* reply);

    DianhuaType dianhuaType() const { return m_kind; }
    LayerBase* layer() const { return m_layer; }
    // The scene's hero as the player record holds it now; null once the record lacks it.
    Hero* hero() const;

private:
    struct KindCost
    {
        int props;
        int gold;
        int requestType;
    };
    static const KindCost& costOf(DianhuaType kind);

    engine2d::extension::UILabel* label(const char* name);
    void chooseKind(DianhuaType kind);
    // Reads the refining props held and shows their count.
    void showProps();
    void spend(DianhuaType kind);
    void showOkState();
    void pushResult(Hero* hero, int life, int attack, int defence, int power);

    LayerBase* m_layer;
    engine2d::CCSprite* m_background;
    // The hero is kept by its unique id: a hero list reply replaces the record's heroes.
    std::string m_heroId;
    DianhuaType m_kind;
    // The refining props held at the last refresh; the count, not the record's object,
    // since a prop list reply replaces those too.
    int m_props;
    bool m_holdsProps;
    // The kinds of the requests sent and not yet answered, oldest first: each reply spends
    // what its own request cost.
    std::deque<DianhuaType> m_sent;
};

#endif
