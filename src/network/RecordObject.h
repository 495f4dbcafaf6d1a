#ifndef GAME_NETWORK_RECORDOBJECT_H
#define GAME_NETWORK_RECORDOBJECT_H

#include "cocoa/CCObject.h"

// Base of the client state's entry records: plain values that are copied in and out of the
// container and may reach scripts as engine objects. A copy is therefore a new object (its
// own id, one reference, unknown to scripts) with the same values, and an assignment copies
// the values only; a copied id would let scripts mistake one record for another.
class RecordObject : public engine2d::CCObject
{
public:
    RecordObject() = default;
    RecordObject(const RecordObject&) : engine2d::CCObject() {}
    RecordObject& operator=(const RecordObject&) { return *this; }
};

#endif
