#ifndef TOOLS_RESOURCES_WRITERS_ARMATUREEXPORTWRITER_H
#define TOOLS_RESOURCES_WRITERS_ARMATUREEXPORTWRITER_H

#include <string>
#include <vector>

namespace resgen {

// Writes a minimal armature export (".ExportJson"): one armature of one bone that shows
// one sprite frame, the named movements with their durations in frames, the frame's
// sub-texture and the sprite sheets the export names.
class ArmatureExportWriter
{
public:
    static const char* const kBoneName;

    ArmatureExportWriter(const std::string& armatureName, const std::string& frameName, int frameWidth,
                         int frameHeight);

    ArmatureExportWriter& movement(const std::string& name, int durationFrames, bool loop);
    // Whether the bone shows nothing at the last key frame of every movement: an effect that
    // is left where it played once it has played.
    ArmatureExportWriter& fadesOut(bool fades);
    // Whether the bone keeps its size and place through every movement: a picture that frames
    // others, and would cover its neighbours if it swelled.
    ArmatureExportWriter& rests(bool resting);
    // A sheet file name relative to the export, e.g. "loading30.plist".
    ArmatureExportWriter& sheet(const std::string& fileName);

    std::string bytes() const;

private:
    struct Movement
    {
        std::string name;
        int duration;
        bool loop;
    };

    std::string m_name;
    std::string m_frameName;
    int m_frameWidth;
    int m_frameHeight;
    std::vector<Movement> m_movements;
    std::vector<std::string> m_sheets;
    bool m_fadesOut = false;
    bool m_rests = false;
};

} // namespace resgen

#endif
