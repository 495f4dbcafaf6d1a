#ifndef GAME_RECORD_RECORDSTREAM_H
#define GAME_RECORD_RECORDSTREAM_H

// The common root of the client's records; it carries nothing.
class RecordStream
{
};

#endif
