#ifndef GAME_GAME_SCENE_CHUANGGUANDETAIL_H
#define GAME_GAME_SCENE_CHUANGGUANDETAIL_H

#include <string>

#include "Common/LayoutDeclaration.h"
#include "Common/MissingResource.h"
#include "sprite_nodes/CCSprite.h"

struct subLevel;
namespace engine2d {
namespace extension {
class UIButton;
class UILabel;
class UIWidget;
} // namespace extension
} // namespace engine2d

// The panel a stage row unfolds: a backing picture hanging below the row and, on it, the
// stage's detail layout in a layer of its own (description, rewards, recommended level,
// today's count, possible drops and the repeat-fight button with its wait).
class ChuangGuanDetail : public engine2d::CCSprite
{
public:
    static const char kLayout[];
    static const char kTimesLabel[];
    static const char kRepeatButton[];
    static const char kTimeLabel[];

    static LayoutDeclaration layoutDeclaration();
    // Null when the picture or the layout cannot be read.
    static ChuangGuanDetail* create();

    engine2d::extension::UIWidget* getWidget() const { return m_widget; }

    // The named widget of a panel's layout, through the checked lookup.
    template <class Widget>
    static Widget* part(engine2d::extension::UIWidget* detail, const char* name)
    {
        return MissingResource::widget<Widget>(detail, kLayout, name);
    }

    // The texts and drops of a stage, and the look of the repeat-fight wait; count: today's
    // fights of it.
    static void bindTexts(engine2d::extension::UIWidget* detail, const subLevel& stage, const std::string& description,
                          int count);
    static void showTimes(engine2d::extension::UILabel* label, int count, int limit);
    // Called each second of the wait, so it leaves the look to bindTexts.
    static void showWait(engine2d::extension::UILabel* label, int seconds);
    static void addRepeatCaption(engine2d::extension::UIButton* button);

private:
    ChuangGuanDetail();
    bool initDetail();
    static void bindDrop(engine2d::extension::UIWidget* detail, const char* name, int id);

    engine2d::extension::UIWidget* m_widget;
};

#endif
