#ifndef GAME_SCENE_XIAOXIFANJIRESULTLAYER_H
#define GAME_SCENE_XIAOXIFANJIRESULTLAYER_H

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

class LayerBase;
namespace game {
class m_fragments_create;
}
namespace engine2d {
class CCObject;
}

// The result of a counter-attack for a skill fragment: the fragment won, or a failure text.
// The mail screen puts it on its page when the reply comes, under the fight it pushes;
// it claims every touch and leaves when one of its buttons is pressed.
class XiaoXiFanJiResultLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kTouchPriority = -130;
    static constexpr int kLayoutTouchPriority = -131;

    static LayoutDeclaration wonDeclaration();
    static LayoutDeclaration failedDeclaration();
    static XiaoXiFanJiResultLayer* create();

    XiaoXiFanJiResultLayer();

    bool init() override;
    void onEnter() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    // Chooses the layout: the fragment won only for a won fight that brought one.
    void setResult(const game::m_fragments_create* reply, bool won);
    void setData(const game::m_fragments_create* reply, bool won);
    void on_touch_close(engine2d::CCObject* sender);

    LayerBase* getLayoutLayer() const { return m_layer; }
    bool showsFragment() const { return m_showsFragment; }

private:
    void showFragment(int fragmentType);
    void showFailure(const game::m_fragments_create* reply, bool won);
    void setLabel(const char* name, const std::string& text);

    LayerBase* m_layer;
    bool m_showsFragment;
};

#endif
