/*
 * Wraps the skill upgrade layer in a scene: registerWithItemPanel hands over makeFor, which builds
 * the scene for a skill, checks it and sets the hero before the caller gets it.
 */
#include "Game/Scene/skills/SC_Skill.h"

#include "Game/Layer/ItemDetailLauncher.h"
#include "Game/Scene/skills/Skill_updata_Layer.h"

SC_Skill::SC_Skill(const Skill* skill)
    : m_layer(Skill_updata_Layer::create())
{
    if (m_layer)
    {
        m_layer->setSkill(skill);
        addChild(m_layer);
    }
    autorelease();
}

SC_Skill::~SC_Skill()
{
}

void SC_Skill::registerWithItemPanel()
{
    ItemDetailLauncher::setSkillUpgradeMaker(&SC_Skill::makeFor);
}

SceneBase* SC_Skill::makeFor(const Skill* skill, const Hero* hero)
{
    if (!skill)
    {
        return nullptr;
    }
    SC_Skill* scene = new SC_Skill(skill);
    // The constructor carries on when the layer could not be made, so the missing layer is
    // detected here and the caller gets null instead of an empty scene.
    if (!scene->init() || !scene->getLayer())
    {
        // The scheduler holds the scene from its constructor on; the autorelease frees it.
        scene->cleanup();
        return nullptr;
    }
    scene->setHero(hero);
    return scene;
}

bool SC_Skill::init()
{
    return CCScene::init();
}

void SC_Skill::onEnter()
{
    SceneBase::onEnter();
}

sceneState_t SC_Skill::GetSceneState()
{
    return SS_Skill;
}

void SC_Skill::UpdateScene(float)
{
}

void SC_Skill::MapTouchKey()
{
}

void SC_Skill::setHero(const Hero* hero)
{
    if (m_layer)
    {
        m_layer->setHero(hero);
    }
}
