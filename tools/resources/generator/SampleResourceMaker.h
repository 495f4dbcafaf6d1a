#ifndef TOOLS_RESOURCES_GENERATOR_SAMPLERESOURCEMAKER_H
#define TOOLS_RESOURCES_GENERATOR_SAMPLERESOURCEMAKER_H

#include "DesignDataMaker.h"
#include "OutputTree.h"

#include <json/value.h>

#include <string>

namespace resgen {

// Makes the sample resource set from the manifest: under "root/" what the game reads
// (its resource root), under "update/" what the resource server hands out (the version
// file, the update package and the broken packages; none without an "update" section).
// Same manifest, same bytes.
class SampleResourceMaker
{
public:
    static const char* const kRootFolder;
    static const char* const kUpdateFolder;

    // Throws std::runtime_error when the file cannot be read or is not a JSON object.
    static Json::Value loadManifest(const std::string& path);
    // The layout file of a layout name, as the game's path builder forms it.
    static std::string layoutPath(const std::string& name);

    // `battleDirectory` holds the encoded stored battles named by the manifest.
    SampleResourceMaker(const Json::Value& manifest, const std::string& battleDirectory);

    // Replaces whatever the two folders held. Throws std::runtime_error on failure.
    void make(const std::string& directory) const;

private:
    void writeImages(const OutputTree& root, const DesignDataMaker& data) const;
    void writeSheets(const OutputTree& root) const;
    void writeArmatures(const OutputTree& root, const DesignDataMaker& data) const;
    void writeParticles(const OutputTree& root) const;
    void writeSounds(const OutputTree& root) const;
    void writeLayouts(const OutputTree& root, const DesignDataMaker& data) const;
    void writeBattles(const OutputTree& root) const;
    void writeUpdates(const OutputTree& update) const;
    // alpha: the opacity of every pixel (glows and logos let what lies beneath show).
    void writeImage(const OutputTree& root, const std::string& path, int width, int height, int alpha = 255) const;

    const Json::Value& m_manifest;
    std::string m_battleDirectory;
};

} // namespace resgen

#endif
