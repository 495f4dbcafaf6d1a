#ifndef FUZZ_FUZZRECORDTABLES_H
#define FUZZ_FUZZRECORDTABLES_H

namespace fuzzkit {

// Small design tables for the record targets, written into the temporary resource root:
// heroes 1-3 (own skill 1001), skills 1001-1003, weapons 2001-2002, armour 3001, horse 4001,
// ornament 5001, props 6001-6002 and fragments 9001-9003 of skill 1101.
void writeRecordTables();

// A target's temporary resource root holding those tables, loaded by the design data, with
// the engine log silenced.
void loadRecordTables(const char* targetName);

} // namespace fuzzkit

#endif
