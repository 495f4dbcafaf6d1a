/*
 * Builds the top-level container: init runs the base layout's set-up first and then takes the
 * director's window size, while create hands back an autoreleased object or null.
 */
#include "Editor/GUI/UIRootWidget.h"

#include "CCDirector.h"

NS_CC_EXT_BEGIN

UIRootWidget* UIRootWidget::create()
{
    UIRootWidget* root = new UIRootWidget();
    if (!root->init())
    {
        delete root;
        return nullptr;
    }
    root->autorelease();
    return root;
}

bool UIRootWidget::init()
{
    if (!Layout::init())
    {
        return false;
    }
    setSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

std::string UIRootWidget::getDescription() const
{
    return "RootWidget";
}

NS_CC_EXT_END
