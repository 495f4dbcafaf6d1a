#ifndef TESTS_GAME_DESIGNDATAFIXTURE_H
#define TESTS_GAME_DESIGNDATAFIXTURE_H

#include <string>

#include "DesignTableWriter.h"
#include "GameShellFixture.h"
#include "StringTableWriter.h"
#include "XmlTableWriter.h"

class CDataManager;

// Design tables written into the test's own resource root; the data manager and the XML
// tables are gone afterwards.
class DesignDataFixture : public GameShellFixture
{
public:
    static void clearXmlTables();

protected:
    void TearDown() override;

    // Writes "res/" + name.
    void writeTable(const std::string& name, const std::string& bytes);
    void writeTable(const std::string& name, const resgen::DesignTableWriter& table);
    // Writes "res/xml/" + name.
    void writeXml(const std::string& name, const resgen::XmlTableWriter& table);
    // Writes the string table and loads it.
    void loadStrings(const resgen::StringTableWriter& table);

    // Creates the data manager from what was written.
    CDataManager& load();
};

#endif
