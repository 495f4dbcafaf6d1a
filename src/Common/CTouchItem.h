#ifndef GAME_COMMON_CTOUCHITEM_H
#define GAME_COMMON_CTOUCHITEM_H

#include "Editor/GUI/UIWidget.h"

namespace engine2d {
namespace extension {
class UIButton;
class UIImageView;
}
}

class ItemDetailPanel;

// A touchable 120 x 122 icon: a frame button that shows the star of the linked record and
// the record's image on it. The subclasses link a hero, a skill or an equipment item and
// open its detail panel when tapped.
class CTouchItem : public engine2d::extension::UIWidget
{
public:
    CTouchItem();

    bool init() override;

    engine2d::extension::UIButton* getFrameButton() const { return m_pButton; }
    engine2d::extension::UIImageView* getIcon() const { return m_pIcon; }

protected:
    // Binds the frame's release to the selector and shows the star's frame and the image.
    void showRecord(engine2d::extension::SEL_TouchEvent onRelease, int star, const char* image, bool smallIcon);
    // A new detail panel from the installed factory, or null when none can be made.
    static ItemDetailPanel* openDetailPanel();
    // Closing removes the panel; it goes over the running scene.
    static void showDetailPanel(ItemDetailPanel* panel);

    engine2d::extension::UIButton* m_pButton;
    engine2d::extension::UIImageView* m_pIcon;
};

#endif
