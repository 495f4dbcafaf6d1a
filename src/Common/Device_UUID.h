#ifndef COMMON_DEVICE_UUID_H
#define COMMON_DEVICE_UUID_H

#include <string>

// The device identifier the login sends: a stored "uuid" when there is one, otherwise the
// advertising identifier.
class Device_UUID
{
public:
    static std::string getUUID();
};

#endif
