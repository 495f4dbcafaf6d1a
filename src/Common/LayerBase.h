#ifndef GAME_COMMON_LAYERBASE_H
#define GAME_COMMON_LAYERBASE_H

#include <string>

#include "Editor/GUI/UILayer.h"
#include "actions/CCCallFunc.h"

namespace engine2d {
namespace extension {
class Layout;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The base of the game's dialog layers and panels: a UI layer built from one layout file,
// with widget lookup and button binding by name and a visibility switch that also turns
// touch handling on and off.
//
// The constructor initialises the UI layer and autoreleases the layer, with or without a
// file; `init` afterwards changes nothing, so a subclass may call it as every game layer
// is initialised (a second initialisation would leak the widget root and autorelease the
// layer twice). With keep set the layer holds one reference of its own and survives removal
// from its parent: its owner releases it once to destroy it.
class LayerBase : public engine2d::extension::UILayer
{
public:
    explicit LayerBase(const char* layoutFile = nullptr, bool keep = false);

    // Already done by the constructor: true.
    bool init() override;

    // Anywhere in the layer's tree. A missing name, or a layout that could not be read,
    // ends the program with a line naming the layout file: the layouts and the code must
    // agree.
    engine2d::extension::UIWidget* GetUIWidget(const char* name);
    // Binds the release handler of the named widget; a later binding replaces an earlier.
    void MapRelease(const char* name, engine2d::SEL_CallFuncO selector, engine2d::CCObject* target);
    void MapRelease(const char* name, engine2d::SEL_CallFuncO selector);
    // Shows and enables touch, or hides and disables it; nothing when already so.
    void SetVisible(bool visible);
    // A layer hidden before it entered keeps its touches off: entering turns them on.
    void onEnter() override;
    // Unless the layer is kept, removes its observers: a layer adds them in onEnter, so
    // that they come back with it when it is shown again.
    void onExit() override;

    engine2d::extension::Layout* getRootLayout() const { return m_pRoot; }
    const std::string& getLayoutFile() const { return m_layoutFile; }
    bool isKept() const { return m_keep; }

protected:
    engine2d::extension::Layout* m_pRoot;

private:
    // The UI layer's own set-up, then the ownership the keep flag asks for.
    void initOwnership();

    std::string m_layoutFile;
    bool m_keep;
    bool m_visible;
};

#endif
