// Makes the sample resource set from its manifest.
//   make_sample_resources <manifest.json> <battle folder> <output folder> <stamp file>
// The stamp file is written last, so an interrupted run leaves the build to try again.

#include "SampleResourceMaker.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::cerr << "usage: make_sample_resources <manifest.json> <battle folder> <output folder> <stamp file>\n";
        return 2;
    }
    try
    {
        const Json::Value manifest = resgen::SampleResourceMaker::loadManifest(argv[1]);
        resgen::SampleResourceMaker(manifest, argv[2]).make(argv[3]);
        std::ofstream stamp(argv[4], std::ios::trunc);
        if (!(stamp << "made\n"))
        {
            throw std::runtime_error(std::string("cannot write ") + argv[4]);
        }
    }
    catch (const std::exception& error)
    {
        std::cerr << "make_sample_resources: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
