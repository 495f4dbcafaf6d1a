#ifndef GAME_SCENE_ITEAMCHANGENAMELAYER_H
#define GAME_SCENE_ITEAMCHANGENAMELAYER_H

#include <string>

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"

class LayerBase;
namespace engine2d {
namespace extension {
class CCEditBox;
}
} // namespace engine2d

// The rename dialog of the rename card: an edit box of at most seven characters and the
// button that asks the server for the new name. The name is checked before it is sent.
class IteamChangeNameLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kZOrder = 1;
    static constexpr int kPageTouchPriority = -130;
    static constexpr int kBoxTouchPriority = -1;
    static constexpr int kMaxNameCharacters = 7;

    static LayoutDeclaration layoutDeclaration();
    static IteamChangeNameLayer* create();
    // A name the server may be asked for: not empty, no blank first, at most seven
    // characters (not bytes).
    static bool isAcceptableName(const std::string& name);

    IteamChangeNameLayer();

    bool init() override;
    // The dialog hears the rename reply only while it is up: a plain UI layer removes its
    // observers itself.
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void setPropType(int propType) { m_propType = propType; }
    int propType() const { return m_propType; }

    void onBtnOkClick(engine2d::CCObject* sender);
    void onBtnCancleClick(engine2d::CCObject* sender);
    void onRecvName(void* reply);

    engine2d::extension::CCEditBox* nameBox() const { return m_nameBox; }
    const std::string& enteredName() const { return m_name; }

private:
    void addNameBox();

    LayerBase* m_page;
    engine2d::extension::CCEditBox* m_nameBox;
    int m_propType;
    std::string m_name;
};

#endif
