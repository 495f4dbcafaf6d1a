/*
 * Builds the JSON text of an armature export from settings gathered beforehand. The chained
 * setters only store names, movements and flags, and bytes() turns them into an armature, an
 * animation and a texture record plus the sheet list. The records refer to one another by name:
 * the animation repeats the armature's name, and its tracks repeat the bone's. As nothing is built
 * before bytes(), the two flags hold for every movement, whichever was set first.
 */
#include "ArmatureExportWriter.h"

#include "JsonText.h"

#include <json/value.h>

namespace resgen {

namespace {

// The export format whose key frames carry their start index ("fi").
const double kFormatVersion = 1.0;

// One neutral transform, with no offset and unit scale, so the sprite frame sits on the bone
// unchanged.
Json::Value skinData()
{
    Json::Value skin(Json::objectValue);
    skin["x"] = 0;
    skin["y"] = 0;
    skin["cX"] = 1;
    skin["cY"] = 1;
    skin["kX"] = 0;
    skin["kY"] = 0;
    Json::Value list(Json::arrayValue);
    list.append(skin);
    return list;
}

// Half-way through a movement the bone swells and rises, so that a playing armature is seen
// to move; the first and last key frames rest, so loops join without a jump.
const double kRestScale = 1.0;
// At the peak a picture 40 pixels wide is drawn 50 wide.
const double kPeakScale = 1.25;
const double kPeakLift = 8.0;
// With 3 frames the keys fall on 0, 1 and 2. With 2 frames the middle key (2 / 2 = 1) would land
// on the last one (2 - 1 = 1).
const int kShortestPosedMovement = 3;
// The display index that shows nothing.
const int kNoDisplay = -1;

// The defaults give the resting pose. Display index 0 is the bone's single display entry.
Json::Value keyFrame(int startFrame, double scale = kRestScale, double lift = 0)
{
    Json::Value frame(Json::objectValue);
    frame["fi"] = startFrame;
    frame["dI"] = 0;
    frame["x"] = 0;
    frame["y"] = lift;
    frame["cX"] = scale;
    frame["cY"] = scale;
    frame["tweenFrame"] = true;
    return frame;
}

// The file format has no extension-free frame name: sub-textures drop the ".png".
std::string textureName(const std::string& frameName)
{
    // Cuts at the last dot only, so "a.b.png" becomes "a.b"; a name without a dot stays whole.
    const size_t dot = frameName.rfind('.');
    return dot == std::string::npos ? frameName : frameName.substr(0, dot);
}

} // namespace

const char* const ArmatureExportWriter::kBoneName = "bone";

ArmatureExportWriter::ArmatureExportWriter(const std::string& armatureName, const std::string& frameName,
                                           int frameWidth, int frameHeight)
    : m_name(armatureName)
    , m_frameName(frameName)
    , m_frameWidth(frameWidth)
    , m_frameHeight(frameHeight)
{
}

ArmatureExportWriter& ArmatureExportWriter::movement(const std::string& name, int durationFrames, bool loop)
{
    // Movements are exported in call order, and a repeated name simply adds another entry.
    m_movements.push_back(Movement{name, durationFrames, loop});
    return *this;
}

ArmatureExportWriter& ArmatureExportWriter::fadesOut(bool fades)
{
    m_fadesOut = fades;
    return *this;
}

ArmatureExportWriter& ArmatureExportWriter::rests(bool resting)
{
    m_rests = resting;
    return *this;
}

ArmatureExportWriter& ArmatureExportWriter::sheet(const std::string& fileName)
{
    m_sheets.push_back(fileName);
    return *this;
}

std::string ArmatureExportWriter::bytes() const
{
    Json::Value display(Json::objectValue);
    display["displayType"] = 0;
    display["name"] = m_frameName;
    display["skin_data"] = skinData();
    Json::Value bone(Json::objectValue);
    bone["name"] = kBoneName;
    bone["parent"] = "";
    bone["display_data"].append(display);
    Json::Value armature(Json::objectValue);
    armature["name"] = m_name;
    armature["version"] = kFormatVersion;
    armature["bone_data"].append(bone);

    Json::Value animation(Json::objectValue);
    animation["name"] = m_name;
    // Set as an array up front, so an export without movements still holds an empty list instead
    // of lacking the key.
    animation["mov_data"] = Json::Value(Json::arrayValue);
    for (const Movement& movement : m_movements)
    {
        Json::Value track(Json::objectValue);
        track["name"] = kBoneName;
        track["dl"] = 0;
        track["frame_data"].append(keyFrame(0));
        if (!m_rests && movement.duration >= kShortestPosedMovement)
        {
            // A movement of 10 frames gets its keys at 0, 5 and 9.
            track["frame_data"].append(keyFrame(movement.duration / 2, kPeakScale, kPeakLift));
        }
        // Frame indices start at 0, hence the minus one; the guard keeps a zero duration from
        // giving index -1.
        Json::Value last = keyFrame(movement.duration > 0 ? movement.duration - 1 : 0);
        if (m_fadesOut)
        {
            // Only the last key changes, so the sprite shows again whenever the movement restarts.
            last["dI"] = kNoDisplay;
        }
        track["frame_data"].append(last);
        Json::Value entry(Json::objectValue);
        entry["name"] = movement.name;
        entry["dr"] = movement.duration;
        entry["lp"] = movement.loop;
        entry["to"] = 0;
        entry["drTW"] = movement.duration;
        entry["twE"] = 0;
        entry["sc"] = 1;
        entry["mov_bone_data"].append(track);
        animation["mov_data"].append(entry);
    }

    Json::Value texture(Json::objectValue);
    texture["name"] = textureName(m_frameName);
    texture["width"] = m_frameWidth;
    texture["height"] = m_frameHeight;
    // The pivot is the middle of the frame, so the swelling spreads evenly to all sides.
    texture["pX"] = 0.5;
    texture["pY"] = 0.5;

    Json::Value root(Json::objectValue);
    root["armature_data"].append(armature);
    root["animation_data"].append(animation);
    root["texture_data"].append(texture);
    root["config_file_path"] = Json::Value(Json::arrayValue);
    for (const std::string& sheet : m_sheets)
    {
        root["config_file_path"].append(sheet);
    }
    return JsonText::of(root);
}

} // namespace resgen
