#ifndef TESTS_WINDOW_WIDGETMAP_H
#define TESTS_WINDOW_WIDGETMAP_H

#include <string>
#include <vector>

namespace windowtest {

// A shown widget (or edit box) as the program's widget map gives it: its rectangle in
// surface pixels from the top-left corner and its text.
struct MapWidget
{
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;

    int middleX() const { return x + width / 2; }
    int middleY() const { return y + height / 2; }
    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// A shown menu item: a button of a screen drawn without the editor's widgets.
struct MapMenuItem
{
    int tag = 0;
    bool enabled = false;
    MapWidget place;
};

// The program's last written map of what is visible (GAME_WIDGET_MAP, written by the
// program's VisibleWidgetMap).
struct WidgetMap
{
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    int scene = 0;
    bool keyboardShown = false;
    // The loading overlay is up and takes every tap.
    bool loading = false;
    // Touches the program has handled to their end: a touch sent is over once this grows.
    unsigned long finishedTouches = 0;
    // The tab bar is shown but lets a tap go by: it takes taps a moment after it came.
    bool tabsShut = false;
    std::vector<MapWidget> widgets;
    std::vector<MapWidget> editBoxes;
    std::vector<MapMenuItem> menuItems;
    // The buttons of a shown alert, its OK first.
    std::vector<MapWidget> alertButtons;
    bool talkWaits = false;
    std::string talkSpeaker;
    std::string talkText;
    bool guideShown = false;
    int guideX = 0;
    int guideY = 0;
    // The step the guide expects next.
    int guideStep = -1;
    std::string guideText;
    // A new player's first stage reward presented over the screen: "waiting" for the tap
    // that plays it, "playing"; empty when none is or once it has ended.
    std::string presentation;
    // A stage's reward panel is up, its views one after another.
    bool stageReward = false;

    static WidgetMap read(const std::string& path);

    bool empty() const { return surfaceWidth == 0; }
    // The last shown widget of the name (drawn on top of the others); null when none.
    const MapWidget* widget(const std::string& name) const;
    // Every shown widget of the name, in the map's order.
    std::vector<MapWidget> widgetsNamed(const std::string& name) const;
    bool onSurface(const MapWidget& widget) const;
    // Whether the guide's hole lies over a shown widget of the name.
    bool guidePointsAt(const std::string& name) const;
    // One line saying what the map shows, for the walk's record.
    std::string summary() const;
};

} // namespace windowtest

#endif
