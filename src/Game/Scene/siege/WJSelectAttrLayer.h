#ifndef GAME_GAME_SCENE_WJSELECTATTRLAYER_H
#define GAME_GAME_SCENE_WJSELECTATTRLAYER_H

#include "Common/CreateNode.h"
#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

class LayerBase;

namespace engine2d {
namespace extension {
class UIButton;
class UILabel;
} // namespace extension
} // namespace engine2d

// The attribute choice at the start of a siege, offered when stars were kept from the last
// one: the player strengthens one of four attributes by one percent per three kept stars
// for the whole siege.
class WJSelectAttrLayer : public engine2d::extension::UILayer
{
public:
    // The "type" the server takes for each attribute.
    enum Attribute
    {
        kHp = 0,
        kAttack = 1,
        kDefence = 2,
        kForce = 3,
    };

    static LayoutDeclaration layoutDeclaration();
    static WJSelectAttrLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onBtnHpClick(engine2d::CCObject* sender);
    void onBtnForceClick(engine2d::CCObject* sender);
    void onBtnDefClick(engine2d::CCObject* sender);
    void onBtnAttackClick(engine2d::CCObject* sender);
    // Payload: the game::m_sieges_addition reply.
    void onRecvAddition(void* msg);

    engine2d::extension::UILabel* bonusLabel() const { return m_txtAdd; }
    engine2d::extension::UILabel* starsLabel() const { return m_txtGou; }

private:
    friend WJSelectAttrLayer* createNode<WJSelectAttrLayer>();

    WJSelectAttrLayer();

    void bindWidgets();
    static void choose(Attribute attribute);

    LayerBase* m_layout;
    engine2d::extension::UILabel* m_txtGou;
    engine2d::extension::UILabel* m_txtAdd;
    engine2d::extension::UIButton* m_btnHp;
    engine2d::extension::UIButton* m_btnForce;
    engine2d::extension::UIButton* m_btnDef;
    engine2d::extension::UIButton* m_btnAttack;
};

#endif
