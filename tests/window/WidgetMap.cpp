/*
 * Reads a text file that describes what a game shows on its surface, one tab-separated record per
 * line, and answers questions about it. WidgetMap::read picks the record type from the first field
 * and fills lists for widgets, edit boxes, menu items and alert buttons, and single values or
 * flags for the rest. The queries work on that snapshot, so a later state of the screen needs a
 * new read. summary() puts the main state into one line of text.
 */
#include "WidgetMap.h"

#include <fstream>
#include <sstream>

namespace windowtest {

namespace {

std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    // Empty fields between tabs are kept, but a tab at the very end adds none. A record whose last
    // text is empty therefore comes out one field shorter, which is why texts are treated as
    // optional.
    while (std::getline(stream, field, '\t'))
    {
        fields.push_back(field);
    }
    return fields;
}

// Expects x, y, width and height from index first on, and the caller must have checked that they
// exist. A widget starts at 2 and so needs 6 fields, a menu item starts at 3 and needs 7.
// std::stoi throws if one of them isn't a number.
MapWidget widgetFrom(const std::vector<std::string>& fields, size_t first, const std::string& name)
{
    MapWidget widget;
    widget.name = name;
    widget.x = std::stoi(fields[first]);
    widget.y = std::stoi(fields[first + 1]);
    widget.width = std::stoi(fields[first + 2]);
    widget.height = std::stoi(fields[first + 3]);
    widget.text = fields.size() > first + 4 ? fields[first + 4] : "";
    return widget;
}

} // namespace

// A file that can't be opened gives a map with its default values. Unknown record types and
// records with too few fields are skipped. Lists grow with each record, while for single values
// the last record wins.
WidgetMap WidgetMap::read(const std::string& path)
{
    WidgetMap map;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        const std::vector<std::string> fields = fieldsOf(line);
        if (fields.empty())
        {
            continue;
        }
        const std::string& kind = fields[0];
        if (kind == "surface" && fields.size() >= 3)
        {
            map.surfaceWidth = std::stoi(fields[1]);
            map.surfaceHeight = std::stoi(fields[2]);
        }
        else if (kind == "scene" && fields.size() >= 2)
        {
            map.scene = std::stoi(fields[1]);
        }
        else if (kind == "widget" && fields.size() >= 6)
        {
            map.widgets.push_back(widgetFrom(fields, 2, fields[1]));
        }
        else if (kind == "editbox" && fields.size() >= 5)
        {
            map.editBoxes.push_back(widgetFrom(fields, 1, "editbox"));
        }
        else if (kind == "menuitem" && fields.size() >= 7)
        {
            MapMenuItem item;
            item.tag = std::stoi(fields[1]);
            item.enabled = fields[2] == "1";
            item.place = widgetFrom(fields, 3, "menuitem");
            map.menuItems.push_back(item);
        }
        else if (kind == "alertbutton" && fields.size() >= 5)
        {
            map.alertButtons.push_back(widgetFrom(fields, 1, "alertbutton"));
        }
        else if (kind == "stage_reward")
        {
            map.stageReward = true;
        }
        else if (kind == "loading")
        {
            map.loading = true;
        }
        else if (kind == "touches" && fields.size() >= 2)
        {
            map.finishedTouches = std::stoul(fields[1]);
        }
        else if (kind == "tabs_shut")
        {
            map.tabsShut = true;
        }
        else if (kind == "keyboard")
        {
            map.keyboardShown = true;
        }
        else if (kind == "talk")
        {
            // The record's presence alone means that a talk waits; speaker and text may be missing
            // and are then empty.
            map.talkWaits = true;
            map.talkSpeaker = fields.size() > 1 ? fields[1] : "";
            map.talkText = fields.size() > 2 ? fields[2] : "";
        }
        else if (kind == "guide" && fields.size() >= 4)
        {
            map.guideShown = true;
            map.guideX = std::stoi(fields[1]);
            map.guideY = std::stoi(fields[2]);
            map.guideStep = std::stoi(fields[3]);
            map.guideText = fields.size() > 4 ? fields[4] : "";
        }
        else if (kind == "presentation" && fields.size() >= 2)
        {
            map.presentation = fields[1];
        }
    }
    return map;
}

const MapWidget* WidgetMap::widget(const std::string& name) const
{
    // Searches from the end, so among widgets of the same name the one written last is returned.
    // The pointer leads into this map's list and is good only while the map exists unchanged.
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
    {
        if (it->name == name)
        {
            return &*it;
        }
    }
    return nullptr;
}

std::vector<MapWidget> WidgetMap::widgetsNamed(const std::string& name) const
{
    std::vector<MapWidget> named;
    for (const MapWidget& shown : widgets)
    {
        if (shown.name == name)
        {
            named.push_back(shown);
        }
    }
    return named;
}

bool WidgetMap::onSurface(const MapWidget& widget) const
{
    // Judged by the middle point, so a widget partly outside still counts if its middle is inside.
    // The edges are excluded: a middle at 0 or exactly at surfaceWidth is off the surface. Without
    // a surface record read, the size stays at its default.
    return widget.middleX() > 0 && widget.middleX() < surfaceWidth && widget.middleY() > 0 &&
           widget.middleY() < surfaceHeight;
}

bool WidgetMap::guidePointsAt(const std::string& name) const
{
    // Rows of a list repeat their buttons' names: any of them may be the one meant.
    for (const MapWidget& target : widgetsNamed(name))
    {
        // Without a guide shown, guideX and guideY mean nothing, so the flag is tested along with
        // the position.
        if (guideShown && target.contains(guideX, guideY))
        {
            return true;
        }
    }
    return false;
}

std::string WidgetMap::summary() const
{
    // Parts that don't apply are left out, for example "scene 3, loading; guide step 2 at (10,
    // 20): " followed by the guide's text.
    std::string text = "scene " + std::to_string(scene) + (keyboardShown ? ", keyboard shown" : "") +
                       (loading ? ", loading" : "") + (tabsShut ? ", tabs shut" : "");
    if (talkWaits)
    {
        text += "; talk " + talkSpeaker + ": " + talkText;
    }
    if (guideShown)
    {
        text += "; guide step " + std::to_string(guideStep) + " at (" + std::to_string(guideX) + ", " +
                std::to_string(guideY) + "): " + guideText;
    }
    if (!presentation.empty())
    {
        text += "; stage reward presentation " + presentation;
    }
    return text;
}

} // namespace windowtest
