// Encodes one stored battle: reads a `Battle` in text form and writes it in the
// binary wire form, with nothing around it, as the intro story reads it back.
//   encode_battle <battle.txtpb> <battle.data>

#include "game.pb.h"

#include <google/protobuf/stubs/common.h>
#include <google/protobuf/text_format.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

bool readFile(const char* path, std::string& contents)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    contents = buffer.str();
    return true;
}

// A battle with a required field missing would be refused by the game, so it
// is refused here, before it becomes a resource.
bool parseBattle(const std::string& text, game::Battle& battle)
{
    return google::protobuf::TextFormat::ParseFromString(text, &battle) && battle.IsInitialized();
}

bool writeBattle(const char* path, const game::Battle& battle)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return out && battle.SerializeToOstream(&out) && out.flush();
}

int encode(const char* textPath, const char* dataPath)
{
    std::string text;
    if (!readFile(textPath, text))
    {
        std::cerr << "encode_battle: cannot read " << textPath << "\n";
        return 1;
    }
    game::Battle battle;
    if (!parseBattle(text, battle))
    {
        std::cerr << "encode_battle: " << textPath << " is not a complete Battle\n";
        return 1;
    }
    if (!writeBattle(dataPath, battle))
    {
        std::cerr << "encode_battle: cannot write " << dataPath << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: encode_battle <battle.txtpb> <battle.data>\n";
        return 2;
    }
    const int status = encode(argv[1], argv[2]);
    google::protobuf::ShutdownProtobufLibrary();
    return status;
}
