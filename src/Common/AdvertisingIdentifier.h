#ifndef COMMON_ADVERTISINGIDENTIFIER_H
#define COMMON_ADVERTISINGIDENTIFIER_H

#include <string>

// Stands in for the system's advertising identifier: a random UUID made on the first
// request and kept in a file of its own in the writable directory, so it stays the same
// from run to run.
class AdvertisingIdentifier
{
public:
    static const char kFileName[];

    static std::string uuidString();
    // How many times the identifier was asked for (the stand-in's record).
    static int requestCount();

private:
    static std::string makeUUID();
    static bool isUUID(const std::string& text);
};

#endif
