#ifndef GAME_COMMON_CCBUTTON_H
#define GAME_COMMON_CCBUTTON_H

#include "menu_nodes/CCMenu.h"

namespace engine2d {
class CCLabelTTF;
class CCMenuItemImage;
}

// A one-item image button with a title. The button itself stays where the menu put it;
// its position is the item's position.
class CCButton : public engine2d::CCMenu
{
public:
    CCButton();

    static CCButton* create();

    void loadTextures(const char* normalFile, const char* pressedFile);
    void addEvent(engine2d::CCObject* target, engine2d::SEL_MenuHandler selector);

    using engine2d::CCMenu::setPosition;
    void setPosition(const engine2d::CCPoint& position) override;

    // Each call adds a new label; nothing happens before the textures are loaded.
    void setTitleText(const char* text);
    void setTitleColor(const engine2d::ccColor3B& color);
    void loadTextureNormal(const char* file);
    void loadTexturePressed(const char* file);

    engine2d::CCMenuItemImage* getItem() const { return m_item; }
    engine2d::CCLabelTTF* getTitleLabel() const { return m_label; }

private:
    engine2d::CCMenuItemImage* m_item;
    engine2d::CCLabelTTF* m_label;
    engine2d::CCPoint m_position;
};

#endif
