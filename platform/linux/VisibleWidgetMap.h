#ifndef PLATFORM_LINUX_VISIBLEWIDGETMAP_H
#define PLATFORM_LINUX_VISIBLEWIDGETMAP_H

#include <string>

namespace engine2d {
class CCNode;
namespace extension {
class UIWidget;
}
} // namespace engine2d
class ResultGuideLayer;

// For tests that drive the program in a window through the window system alone: a file
// that says where the visible widgets stand on the drawing surface, rewritten after a
// frame whenever it changed. Lines, fields separated by tabs:
//   surface WIDTH HEIGHT          the drawing surface in pixels
//   scene STATE                   the running screen's state number (0 for none)
//   keyboard                      the keyboard is shown: typed keys reach a text field
//   loading                       the loading overlay holds every tap back
//   touches COUNT                 touches the program has seen end (or cancelled)
//   tabs_shut                     the tab bar is shown but does not take taps yet
//   widget NAME X Y W H TEXT      a shown editor widget with a name; its rectangle in
//                                 surface pixels from the top-left corner; its title,
//                                 text or typed string
//   editbox X Y W H TEXT          a shown edit box and its text
//   menuitem TAG ENABLED X Y W H  a shown menu item (a button of a screen drawn without
//                                 the editor's widgets, such as a campaign stage's 战斗,
//                                 tagged with its stage), 1 when it takes taps
//   alertbutton X Y W H           a button of a shown alert, its OK first
//   talk SPEAKER TEXT             a line of the story waiting for a tap to read on
//   guide X Y STEP TEXT           the centre of the new-player guide's hole, the step the
//                                 guide expects next and the hole's words
//   stage_reward                  a stage's reward panel is up, between its views included
//   presentation STATE            a new player's first stage reward is being presented over
//                                 the screen: "waiting" for the touch that plays it, then
//                                 "playing"; the line goes once it has ended
// Made only when the setting GAME_WIDGET_MAP names the file; the program's normal run
// never builds it.
class VisibleWidgetMap
{
public:
    static const char kSetting[];

    explicit VisibleWidgetMap(const std::string& path);

    // Writes the map of the running scene when it differs from the last one written.
    void write();

private:
    std::string describeScene() const;
    bool tabsShut() const;
    void describeNode(engine2d::CCNode* node, std::string& out, bool inAlert) const;
    void describeWidget(engine2d::extension::UIWidget* widget, std::string& out) const;
    void describeTalk(std::string& out) const;
    void describeGuide(std::string& out) const;
    void describePresentation(const ResultGuideLayer& presentation, std::string& out) const;

    std::string m_path;
    std::string m_lastWritten;
};

#endif
