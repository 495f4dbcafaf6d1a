/*
 * Reads the setting anew on each call and does not itself store the fallback, so a later "uuid"
 * wins.
 */
#include "Common/Device_UUID.h"

#include "Common/AdvertisingIdentifier.h"
#include "support/user_default/CCUserDefault.h"

std::string Device_UUID::getUUID()
{
    const std::string stored = engine2d::CCUserDefault::sharedUserDefault()->getStringForKey("uuid", "");
    if (!stored.empty())
    {
        return stored;
    }
    return AdvertisingIdentifier::uuidString();
}
