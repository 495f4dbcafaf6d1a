#ifndef GAME_GAME_SCENE_CREATENAMELAYER_H
#define GAME_GAME_SCENE_CREATENAMELAYER_H

#include <string>

#include "Common/LayoutDeclaration.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UITextField.h"

class LayerBase;
namespace engine2d {
namespace extension {
class CCArmature;
class UIButton;
class UIImageView;
} // namespace extension
} // namespace engine2d

// Role creation, layer type 2: the player types or rolls a role name and sends it.
class CreateNameLayer : public engine2d::extension::UILayer
{
public:
    static const char kLayout[];
    static constexpr int kMaxNameLength = 7;
    // Name parts: first parts 1 to 109, second parts 112 to 209.
    static constexpr int kFirstPartCount = 109;
    static constexpr int kSecondPartFirst = 112;
    static constexpr int kSecondPartCount = 98;

    CreateNameLayer();
    ~CreateNameLayer() override;
    CreateNameLayer(const CreateNameLayer&) = delete;
    CreateNameLayer& operator=(const CreateNameLayer&) = delete;

    static CreateNameLayer* create();
    static LayoutDeclaration layoutDeclaration();
    // A random name from the string table's name parts.
    static std::string randomName();
    // The index one draw picks among count entries from first on, never past the last.
    static int partIndex(int draw, int count, int first);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onBtnOKClick(engine2d::CCObject* sender);
    void onBtnRandomClick(engine2d::CCObject* sender);
    void onInputEvent(engine2d::CCObject* sender, engine2d::extension::TextFiledEventType type);
    void onRecvName(void* msg);

    engine2d::extension::UITextField* getNameField() const { return m_name; }
    LayerBase* getLayout() const { return m_layout; }
    // The mascot beside the name panel; null when its animation cannot be loaded.
    engine2d::extension::CCArmature* getMascot() const { return m_mascot; }

private:
    void showLimit();
    void addMascot();
    void endTyping();

    LayerBase* m_layout;
    engine2d::extension::UITextField* m_name;
    engine2d::extension::UIButton* m_random;
    engine2d::extension::UIButton* m_create;
    engine2d::extension::UIImageView* m_nameBack;
    engine2d::extension::CCArmature* m_mascot;
};

#endif
