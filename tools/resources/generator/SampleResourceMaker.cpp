/*
 * Turns a JSON manifest into two folder trees: the resources themselves and an update with its
 * archives. `make` empties both trees, builds one DesignDataMaker from the manifest and hands it
 * to the writers that need texts or hero and item data. Each writer reads its own manifest section
 * and passes finished bytes, or a prepared path for sounds, to an OutputTree. The free functions
 * only compute names, sizes, frame positions, plist bytes and pictures, so a texture and the plist
 * that describes it must be given the same numbers by the writer that calls them. Bad input ends
 * the run with an exception, which leaves whatever was already written in place.
 */
#include "SampleResourceMaker.h"

#include "ArmatureExportWriter.h"
#include "ButtonLook.h"
#include "DesignDataMaker.h"
#include "LayoutWriter.h"
#include "PicturePainter.h"
#include "PlistWriter.h"
#include "PngWriter.h"
#include "SoundWriter.h"
#include "ZipWriter.h"

#include <json/reader.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace resgen {

namespace {

// Goes into layout paths through `layoutPath`. The string table's path is spelled out as
// res/CH_string.res in `make` and `writeUpdates`, so a change of prefix has to be made there too.
const char* const kLanguagePrefix = "CH";
// Used for both edges of a picture or frame whose size is missing or is not a list of two, and for
// the pictures listed as plain.
const int kDefaultImageSide = 32;
// Tells the reader which keys to expect in a frame, so it has to change together with the frame,
// offset, rotated and sourceSize keys that `sheetPlist` writes.
const int kSheetFormat = 2;
const int kParticleCount = 30;
const int kParticleImageSide = 16;
// Heads are large enough for a name to be read; the large pictures stand in a card.
const int kHeadSide = 64;
// An item's large picture fills most of a detail panel's card.
const int kLargeItemSide = 128;
// An item's small picture fills the slots that show it, its short name legible across it.
const int kSmallItemSide = 80;
const int kLargePortraitWidth = 160;
const int kLargePortraitHeight = 200;

// Reads a whole file as raw bytes; a file that cannot be opened throws, with its path in the
// message.
std::string readFile(const std::string& path)
{
    // Without binary mode some platforms translate line ends, and copied battle files would no
    // longer match their source byte for byte.
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream buffer;
    // An empty file makes this insertion set the stream's fail flag, but the result is still
    // right: str() then returns an empty string.
    buffer << in.rdbuf();
    return buffer.str();
}

// Keeps the trailing slash, so the result can be put straight before a file name:
// "res/anim/a.plist" gives "res/anim/", and a bare "a.plist" gives an empty string. For the same
// path, folderOf plus baseName is the path again.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cuts at the last dot only, so "a.b.plist" becomes "a.b". Callers pass a base name, because a dot
// in a folder's name would otherwise be taken when the file itself has no extension.
std::string withoutExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Takes one edge from a [width, height] list. A list of the wrong length counts as missing for
// both edges, so [64] gives the fallback twice and never a mix of given and default values.
int sizeAt(const Json::Value& size, Json::ArrayIndex index, int fallback)
{
    return size.isArray() && size.size() == 2 ? size[index].asInt() : fallback;
}

// The plist notation for a point or size. Two of them nested make a rectangle: 32, 0 and 32, 32
// become "{{32,0},{32,32}}" in `sheetPlist`.
std::string pair(int a, int b)
{
    return "{" + std::to_string(a) + "," + std::to_string(b) + "}";
}

// Where one frame lies in its sheet's texture.
struct SheetFrame
{
    std::string name;
    int x;
    int y;
    int width;
    int height;
};

// A sheet's frame names: listed, or a printf pattern over a range of numbers.
std::vector<std::string> frameNames(const Json::Value& sheet)
{
    std::vector<std::string> names;
    // A missing `frames` member reads as null and yields no turns, so a sheet may have a pattern
    // alone. With both present, the listed names come first and the pattern's follow.
    for (const Json::Value& name : sheet["frames"])
    {
        // A sized frame is a list that starts with its name; its width and height are read later
        // by `rowFrames`.
        names.push_back(name.isArray() ? name[0].asString() : name.asString());
    }
    const Json::Value& pattern = sheet["framePattern"];
    if (!pattern.isNull())
    {
        // `last` is included: a format "a_%02d.png" from 1 to 3 gives a_01.png, a_02.png and
        // a_03.png. Both bounds default to 1, and a `first` above `last` gives no names.
        for (int n = pattern.get("first", 1).asInt(); n <= pattern.get("last", 1).asInt(); ++n)
        {
            char name[128];
            // The format must consume exactly one int, since that is the one argument passed. A
            // result longer than 127 characters is cut to fit the buffer.
            std::snprintf(name, sizeof(name), pattern["format"].asCString(), n);
            names.push_back(name);
        }
    }
    return names;
}

// Frames of one size lie on a square grid.
std::vector<SheetFrame> gridFrames(const std::vector<std::string>& names, int width, int height)
{
    // The smallest square that holds all frames: 5 names give ceil(2.24) = 3 columns. With no
    // names this is 0, but the loop that divides by it then makes no turn.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(names.size()))));
    std::vector<SheetFrame> frames;
    for (size_t i = 0; i < names.size(); ++i)
    {
        // Fills row by row. With 3 columns and frames of 32 by 32, index 4 is column 1 of row 1
        // and lies at 32, 32.
        frames.push_back({names[i], static_cast<int>(i % columns) * width, static_cast<int>(i / columns) * height,
                          width, height});
    }
    return frames;
}

// Frames listed as [name, width, height] keep their own sizes and lie side by side.
std::vector<SheetFrame> rowFrames(const Json::Value& listed)
{
    std::vector<SheetFrame> frames;
    // The left edge of the next frame, which is the sum of the widths so far. Frames 10 and 30
    // wide start at 0 and 10, and all share the top edge whatever their heights.
    int x = 0;
    for (const Json::Value& frame : listed)
    {
        // `hasSizedFrames` looks at the first entry alone, so a bare name further down a sized
        // list is caught here.
        if (!frame.isArray() || frame.size() != 3)
        {
            throw std::runtime_error("a sized sheet frame is [name, width, height]");
        }
        frames.push_back({frame[0].asString(), x, 0, frame[1].asInt(), frame[2].asInt()});
        x += frame[1].asInt();
    }
    return frames;
}

// Decides the placement for a whole sheet by its first entry. If that is a bare name, sizes given
// by later entries are ignored and every frame goes on the grid.
bool hasSizedFrames(const Json::Value& sheet)
{
    return sheet["frames"].isArray() && !sheet["frames"].empty() && sheet["frames"][0].isArray();
}

// A format-2 sheet over one flat texture.
std::string sheetPlist(const std::vector<SheetFrame>& placed, const std::string& textureName)
{
    PlistValue frames = PlistValue::dictionary();
    for (const SheetFrame& placement : placed)
    {
        PlistValue frame = PlistValue::dictionary();
        frame.set("frame", PlistValue::string("{" + pair(placement.x, placement.y) + "," +
                                              pair(placement.width, placement.height) + "}"));
        // Frames are stored whole and upright, so the offset is zero and the source size equals
        // the size in the texture.
        frame.set("offset", PlistValue::string(pair(0, 0)));
        frame.set("rotated", PlistValue::boolean(false));
        frame.set("sourceSize", PlistValue::string(pair(placement.width, placement.height)));
        frames.set(placement.name, frame);
    }
    PlistValue metadata = PlistValue::dictionary();
    metadata.set("format", PlistValue::integer(kSheetFormat));
    metadata.set("textureFileName", PlistValue::string(textureName));
    PlistValue root = PlistValue::dictionary();
    root.set("frames", frames).set("metadata", metadata);
    return PlistWriter::bytes(root);
}

// Works on its own copy of the dictionary, so the caller has to assign the result back or the four
// keys are lost. A prefix "startColor" gives startColorRed, startColorGreen, startColorBlue and
// startColorAlpha.
PlistValue colourKeys(PlistValue dictionary, const std::string& prefix, double r, double g, double b, double a)
{
    dictionary.set(prefix + "Red", PlistValue::real(r)).set(prefix + "Green", PlistValue::real(g));
    dictionary.set(prefix + "Blue", PlistValue::real(b)).set(prefix + "Alpha", PlistValue::real(a));
    return dictionary;
}

// Describes one fixed effect; only the texture and the particle count vary. Particles shrink from
// 16 to 4 and their colour ends at alpha 0, so they fade out instead of vanishing at once.
std::string particlePlist(const std::string& textureName, int maxParticles)
{
    PlistValue root = PlistValue::dictionary();
    root.set("maxParticles", PlistValue::integer(maxParticles));
    root.set("duration", PlistValue::real(-1));
    root.set("emitterType", PlistValue::integer(0));
    root.set("angle", PlistValue::real(90)).set("angleVariance", PlistValue::real(30));
    root.set("speed", PlistValue::real(60)).set("speedVariance", PlistValue::real(10));
    root.set("gravityx", PlistValue::real(0)).set("gravityy", PlistValue::real(-20));
    root.set("particleLifespan", PlistValue::real(1)).set("particleLifespanVariance", PlistValue::real(0.2));
    root.set("startParticleSize", PlistValue::real(16)).set("finishParticleSize", PlistValue::real(4));
    root.set("sourcePositionVariancex", PlistValue::real(20)).set("sourcePositionVariancey", PlistValue::real(0));
    root.set("blendFuncSource", PlistValue::integer(770)).set("blendFuncDestination", PlistValue::integer(1));
    root = colourKeys(root, "startColor", 1, 0.8, 0.9, 1);
    root = colourKeys(root, "finishColor", 1, 1, 1, 0);
    root.set("textureFileName", PlistValue::string(textureName));
    return PlistWriter::bytes(root);
}

std::string corrupted(const std::string& archive)
{
    // The start of the archive without its directory: no reader can list it.
    std::string out = archive.substr(0, archive.size() / 2);
    // A ZIP begins with the letters PK, so this spoils the first entry's signature as well. The
    // archive must have at least two bytes, or its half would be empty and there would be no first
    // character to replace.
    out[0] = 'X';
    return out;
}

// The text a picture carries: its `caption`, or its `captionKey`'s text in the string table.
std::string captionOf(const Json::Value& image, const DesignDataMaker& data)
{
    // A literal caption wins over a key and is taken as it is, even when empty; only text looked
    // up by key is checked for being empty.
    if (image.isMember("caption"))
    {
        return image["caption"].asString();
    }
    const std::string key = image["captionKey"].asString();
    const std::string caption = data.text(key);
    if (caption.empty())
    {
        // Armature entries also come through here and have a name instead of a path, hence the
        // second choice for the message.
        throw std::runtime_error("picture " + image.get("path", image["name"]).asString() + " names caption key " + key +
                                 ", which has no text");
    }
    return caption;
}

// For looks that can do without text. Only an entry with neither member gets an empty caption; a
// key that is given but has no text still throws in `captionOf`.
std::string optionalCaptionOf(const Json::Value& image, const DesignDataMaker& data)
{
    return image.isMember("caption") || image.isMember("captionKey") ? captionOf(image, data) : std::string();
}

// A colour given as [red, green, blue], each 0 to 255: a panel whose texts need that ground.
Rgba chosenColour(const Json::Value& rgb)
{
    // A missing colour reads as null and throws here too, so callers that have no other look to
    // fall back on can call this without checking first.
    if (!rgb.isArray() || rgb.size() != 3)
    {
        throw std::runtime_error("an image colour is [red, green, blue]");
    }
    Rgba colour;
    // Clamped before the narrowing cast, which would otherwise wrap: 300 becomes 255 here, where
    // the bare cast would give 44.
    colour.r = static_cast<uint8_t>(std::min(255, std::max(0, rgb[0].asInt())));
    colour.g = static_cast<uint8_t>(std::min(255, std::max(0, rgb[1].asInt())));
    colour.b = static_cast<uint8_t>(std::min(255, std::max(0, rgb[2].asInt())));
    colour.a = 255;
    return colour;
}

// The name of the hero whose large picture this is.
std::string heroCaptionOf(const std::string& image, const DesignDataMaker& data)
{
    const DesignDataMaker::Portrait* portrait = data.portrait(image);
    if (portrait == nullptr)
    {
        throw std::runtime_error("card picture " + image + " is no hero's large picture");
    }
    return portrait->caption;
}

// Chooses look and size from what the design data says of the file. A hero's picture is drawn as a
// portrait, large or head-sized; anything else becomes an item emblem of 128 or 80 a side.
std::string itemImage(const std::string& image, const DesignDataMaker& data)
{
    const DesignDataMaker::Portrait* portrait = data.portrait(image);
    if (portrait == nullptr)
    {
        const int side = data.isLargeItemImage(image) ? kLargeItemSide : kSmallItemSide;
        // The colour and figure follow from the seed the design data gives, not from the file name
        // as in `writeImages`.
        return PicturePainter::emblem(data.itemPictureSeed(image), side, side, data.itemName(image));
    }
    // Both sizes are drawn from the caption, not from the file name, which is what makes a hero's
    // large picture and head match.
    return portrait->large ? PicturePainter::portrait(portrait->caption, kLargePortraitWidth, kLargePortraitHeight)
                           : PicturePainter::portrait(portrait->caption, kHeadSide, kHeadSide);
}

} // namespace

const char* const SampleResourceMaker::kRootFolder = "root";
const char* const SampleResourceMaker::kUpdateFolder = "update";

// Parses strictly enough that a damaged manifest stops the run before any folder is touched. A
// root that is valid JSON but not an object is refused as well, and the parser's part of the
// message is then empty.
Json::Value SampleResourceMaker::loadManifest(const std::string& path)
{
    const std::string text = readFile(path);
    Json::CharReaderBuilder builder;
    // Comments in the manifest are still accepted; they are just not kept with the values.
    builder["collectComments"] = false;
    // Without this, text after the closing brace would be ignored, and a misplaced brace could
    // silently drop the rest of the manifest.
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value manifest;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &manifest, &errors) || !manifest.isObject())
    {
        throw std::runtime_error("manifest " + path + " is not a JSON object: " + errors);
    }
    return manifest;
}

// A layout named "main" goes to res/CH_main.ljs.
std::string SampleResourceMaker::layoutPath(const std::string& name)
{
    return std::string("res/") + kLanguagePrefix + "_" + name + ".ljs";
}

// Nothing is checked here: errors in the manifest or a wrong battle directory show only when
// `make` reaches them.
SampleResourceMaker::SampleResourceMaker(const Json::Value& manifest, const std::string& battleDirectory)
    : m_manifest(manifest)
    , m_battleDirectory(battleDirectory)
{
}

void SampleResourceMaker::make(const std::string& directory) const
{
    const OutputTree root((std::filesystem::path(directory) / kRootFolder).string());
    const OutputTree update((std::filesystem::path(directory) / kUpdateFolder).string());
    // Clearing first keeps files of an earlier run from surviving after their manifest entry is
    // gone. Everything under the two folders is deleted, including files put there by hand; a
    // folder that does not exist is no error. An exception further down leaves the trees emptied
    // or partly filled.
    std::filesystem::remove_all(root.directory());
    std::filesystem::remove_all(update.directory());

    // Built once and shared by reference, so that tables, captions and item pictures agree with
    // each other.
    const DesignDataMaker data(m_manifest);
    for (const auto& table : data.tables())
    {
        root.write(table.first, table.second);
    }
    root.write("res/CH_string.res", data.stringTable());
    for (const std::string& image : data.itemImages())
    {
        root.write("res/" + image, itemImage(image, data));
    }
    writeImages(root, data);
    writeSheets(root);
    writeArmatures(root, data);
    writeParticles(root);
    writeSounds(root);
    writeLayouts(root, data);
    writeBattles(root);
    // Each member is a path with its literal content. A missing section reads as null and has no
    // member names.
    const Json::Value& texts = m_manifest["texts"];
    for (const std::string& path : texts.getMemberNames())
    {
        root.write(path, texts[path].asString());
    }
    writeUpdates(update);
}

void SampleResourceMaker::writeImage(const OutputTree& root, const std::string& path, int width, int height,
                                     int alpha) const
{
    // The tone follows from the base name alone, so files of the same name in different folders
    // look the same.
    root.write(path, PicturePainter::flat(baseName(path), width, height, alpha));
}

void SampleResourceMaker::writeImages(const OutputTree& root, const DesignDataMaker& data) const
{
    const Json::Value& images = m_manifest["images"];
    for (const Json::Value& image : images["sized"])
    {
        const std::string path = image["path"].asString();
        const int width = sizeAt(image["size"], 0, kDefaultImageSide);
        const int height = sizeAt(image["size"], 1, kDefaultImageSide);
        // An entry without a look, or with one that no branch below knows, reaches the last two
        // branches: a flat picture in the given colour, or else in the name's own.
        const std::string look = image.get("look", "").asString();
        if (look == "backdrop")
        {
            root.write(path, image.isMember("colour")
                                 ? PicturePainter::backdropIn(chosenColour(image["colour"]), width, height)
                                 : PicturePainter::backdrop(baseName(path), width, height));
        }
        else if (look == "burst")
        {
            root.write(path, PicturePainter::burst(baseName(path), width, height));
        }
        else if (look == "shine")
        {
            // The painter draws a sheet of frames; a single picture is a sheet with one frame that
            // covers it all.
            root.write(path, PicturePainter::shine(width, height, {{0, 0, width, height}}));
        }
        else if (look == "emblem")
        {
            root.write(path, image.isMember("colour") ? PicturePainter::emblemIn(chosenColour(image["colour"]), baseName(path),
                                                                         width, height, optionalCaptionOf(image, data))
                                                      : PicturePainter::emblem(baseName(path), width, height,
                                                                               optionalCaptionOf(image, data)));
        }
        else if (look == "cardPicture")
        {
            // The base name must be a hero picture known to the design data, since the caption
            // comes from there and not from the entry.
            root.write(path, PicturePainter::cardPicture(heroCaptionOf(baseName(path), data), width, height));
        }
        else if (look == "button")
        {
            // A button has no colour of its own to fall back on, so an entry without `colour`
            // throws here.
            root.write(path, ButtonLook::face(width, height, chosenColour(image["colour"]), optionalCaptionOf(image, data)));
        }
        else if (look == "plate")
        {
            root.write(path, image.get("solid", false).asBool()
                                 ? PicturePainter::solidPlate(baseName(path), width, height, optionalCaptionOf(image, data))
                                 : PicturePainter::plate(baseName(path), width, height, optionalCaptionOf(image, data)));
        }
        else if (look == "glyph")
        {
            // The text is the whole picture here, so the caption goes through `captionOf` and a
            // key without text stops the run. The digits, portrait, title and card looks do the
            // same.
            root.write(path, image.isMember("colour")
                                 ? PicturePainter::glyphIn(chosenColour(image["colour"]), captionOf(image, data), width, height)
                                 : PicturePainter::glyph(captionOf(image, data), width, height));
        }
        else if (look == "pointer")
        {
            root.write(path, PicturePainter::pointer(width, height));
        }
        else if (look == "digits")
        {
            root.write(path, PicturePainter::digits(captionOf(image, data), width, height));
        }
        else if (look == "ring")
        {
            root.write(path, PicturePainter::ring(baseName(path), width, height));
        }
        else if (look == "portrait")
        {
            root.write(path, PicturePainter::portrait(captionOf(image, data), width, height));
        }
        else if (look == "title")
        {
            root.write(path, PicturePainter::title(captionOf(image, data), width, height));
        }
        else if (look == "card")
        {
            root.write(path, PicturePainter::card(captionOf(image, data), width, height));
        }
        else if (look == "frame")
        {
            root.write(path, PicturePainter::frame(baseName(path), width, height));
        }
        else if (look == "star")
        {
            root.write(path, PicturePainter::star(width, height, image.get("clearBelow", 0).asInt()));
        }
        else if (look == "strike")
        {
            // Without `lineFromTop` the line runs through the middle, rounded down: a height of 33
            // gives row 16.
            root.write(path, PicturePainter::strike(width, height, image.get("lineFromTop", height / 2).asInt()));
        }
        else if (look == "tickBox" || look == "tickedBox")
        {
            root.write(path, PicturePainter::tickBox(width, height, look == "tickedBox"));
        }
        else if (look == "paper")
        {
            root.write(path, PicturePainter::paper(baseName(path), width, height));
        }
        else if (look == "bar")
        {
            root.write(path, image.isMember("colour") ? PicturePainter::barIn(chosenColour(image["colour"]), width, height)
                                                      : PicturePainter::bar(baseName(path), width, height));
        }
        else if (image.isMember("colour"))
        {
            // The writer takes unsigned sizes, so the manifest must not give negative ones: -1
            // would turn into 4294967295.
            root.write(path, PngWriter::flat(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                             chosenColour(image["colour"])));
        }
        else
        {
            // The only branch that reads `alpha`; an entry with a known look or a colour ignores
            // it.
            writeImage(root, path, width, height, image.get("alpha", 255).asInt());
        }
    }
    for (const Json::Value& path : images["plain"])
    {
        writeImage(root, path.asString(), kDefaultImageSide, kDefaultImageSide);
    }
}

void SampleResourceMaker::writeSheets(const OutputTree& root) const
{
    for (const Json::Value& sheet : m_manifest["sheets"])
    {
        const std::string plist = sheet["plist"].asString();
        const std::vector<std::string> names = frameNames(sheet);
        // Checked before placement, because a sheet without frames would lead to a texture of 0 by
        // 0.
        if (names.empty())
        {
            throw std::runtime_error("sheet " + plist + " has no frames");
        }
        // A sized sheet is placed from its list alone, so names from a `framePattern` beside it
        // are not used. Grid frames all share the one `frameSize`.
        const std::vector<SheetFrame> frames =
            hasSizedFrames(sheet) ? rowFrames(sheet["frames"])
                                  : gridFrames(names, sizeAt(sheet["frameSize"], 0, kDefaultImageSide),
                                               sizeAt(sheet["frameSize"], 1, kDefaultImageSide));
        // The texture is the smallest that holds every frame. Five grid frames of 32 by 32 fill 3
        // columns and 2 rows, so it is 96 by 64 with the last cell unused.
        int textureWidth = 0;
        int textureHeight = 0;
        for (const SheetFrame& frame : frames)
        {
            textureWidth = std::max(textureWidth, frame.x + frame.width);
            textureHeight = std::max(textureHeight, frame.y + frame.height);
        }
        // The plist records the bare name while the file is written to the plist's own folder, so
        // the two must stay side by side.
        const std::string texture = withoutExtension(baseName(plist)) + ".png";
        root.write(plist, sheetPlist(frames, texture));
        const std::string look = sheet.get("look", "").asString();
        // The painter gets the very rectangles the plist describes; if they differed, a step of
        // the effect would be cut at the wrong place.
        std::vector<PicturePainter::Frame> placed;
        for (const SheetFrame& frame : frames)
        {
            placed.push_back({frame.x, frame.y, frame.width, frame.height});
        }
        if (look == "shine")
        {
            root.write(folderOf(plist) + texture, PicturePainter::shine(textureWidth, textureHeight, placed));
        }
        else if (look == "burst")
        {
            root.write(folderOf(plist) + texture,
                       PicturePainter::bursts(texture, textureWidth, textureHeight, placed));
        }
        else
        {
            // One flat tone covers the whole texture, so all frames of such a sheet look alike.
            writeImage(root, folderOf(plist) + texture, textureWidth, textureHeight, sheet.get("alpha", 255).asInt());
        }
    }
}

namespace {

// A ring leaves the middle clear for what is drawn beneath it (a level over a ball); a burst
// is an effect that may turn and swell; a glyph is a word that flies in, like a skill's name;
// a glow only lightens the control it lies round, so it never reads as a picture of its own.
std::string armaturePicture(const Json::Value& armature, const std::string& sheetBase, int width, int height,
                            const DesignDataMaker& data)
{
    // The ring and the fallback emblem are made from the sheet's name and so differ from sheet to
    // sheet. A burst is made from the armature's name and a glyph from its caption, so those are
    // the same on every sheet.
    const std::string look = armature.get("look", "").asString();
    if (look == "ring")
    {
        return PicturePainter::ring(sheetBase, width, height);
    }
    if (look == "burst")
    {
        return PicturePainter::burst(armature["name"].asString(), width, height);
    }
    if (look == "glyph")
    {
        return PicturePainter::glyph(captionOf(armature, data), width, height);
    }
    if (look == "glow")
    {
        return PicturePainter::sparkle(std::min(width, height));
    }
    return PicturePainter::emblem(sheetBase, width, height);
}

} // namespace

void SampleResourceMaker::writeArmatures(const OutputTree& root, const DesignDataMaker& data) const
{
    for (const Json::Value& armature : m_manifest["armatures"])
    {
        const std::string folder = armature.get("folder", "res/anim/").asString();
        const std::string name = armature["name"].asString();
        const int width = sizeAt(armature["frameSize"], 0, kDefaultImageSide);
        const int height = sizeAt(armature["frameSize"], 1, kDefaultImageSide);
        // The export file and the first sheet must both use this name, as it is how the bone finds
        // its picture.
        const std::string frame = name + "_bone.png";
        ArmatureExportWriter exportFile(name, frame, width, height);
        exportFile.fadesOut(armature.get("fadesOut", false).asBool());
        exportFile.rests(armature.get("rests", false).asBool());
        for (const Json::Value& movement : armature["movements"])
        {
            exportFile.movement(movement[0].asString(), movement[1].asInt(), movement[2].asBool());
        }
        // Further sheets only add files to load. An armature "a" with 2 sheets gets a0.plist
        // holding a_bone.png and a1.plist holding a1_part.png.
        const int sheets = armature.get("sheets", 1).asInt();
        for (int i = 0; i < sheets; ++i)
        {
            const std::string sheetBase = name + std::to_string(i);
            exportFile.sheet(sheetBase + ".plist");
            // Later sheets name their frame after themselves, so that no two sheets of one
            // armature define the same frame name.
            const std::string sheetFrame = i == 0 ? frame : sheetBase + "_part.png";
            // One frame at the origin that fills the texture, so the plist and the picture below
            // are given the same width and height.
            root.write(folder + sheetBase + ".plist", sheetPlist({{sheetFrame, 0, 0, width, height}}, sheetBase + ".png"));
            root.write(folder + sheetBase + ".png", armaturePicture(armature, sheetBase, width, height, data));
        }
        // Written after the loop, because the export has to list every sheet registered in it.
        root.write(folder + name + ".ExportJson", exportFile.bytes());
    }
}

void SampleResourceMaker::writeParticles(const OutputTree& root) const
{
    for (const Json::Value& particle : m_manifest["particles"])
    {
        const std::string path = particle.asString();
        // The texture takes the particle file's name and lies beside it: "res/p/a.plist" gets
        // "res/p/a.png".
        const std::string texture = withoutExtension(baseName(path)) + ".png";
        root.write(path, particlePlist(texture, kParticleCount));
        root.write(folderOf(path) + texture, PicturePainter::sparkle(kParticleImageSide));
    }
}

void SampleResourceMaker::writeSounds(const OutputTree& root) const
{
    for (const Json::Value& sound : m_manifest["sounds"])
    {
        std::string error;
        const std::string path = sound["path"].asString();
        // Unlike the pictures, a tone is written to disk by its writer, so it needs a prepared
        // path instead of returning bytes. A sound without values lasts 0.2 seconds at 440 Hz.
        if (!SoundWriter::writeTone(root.prepare(path), sound.get("seconds", 0.2).asDouble(),
                                    sound.get("frequency", 440).asDouble(), &error))
        {
            throw std::runtime_error("cannot write sound " + path + ": " + error);
        }
    }
}

namespace {

// The UI editor exports its containers with the anchor at the lower left corner, and the
// manifest places them so; the reader's default for a missing anchor is the centre.
void anchorContainerAtCorner(LayoutWriter::Widget& widget)
{
    static const char* const kContainers[] = {"Panel", "ScrollView", "DragPanel", "PageView"};
    const bool container = std::find(std::begin(kContainers), std::end(kContainers), widget.classname) !=
                           std::end(kContainers);
    if (!container)
    {
        return;
    }
    for (const char* key : {"anchorPointX", "anchorPointY"})
    {
        // Each axis is filled in on its own: an entry that sets only anchorPointX keeps it and
        // gets 0 for the other.
        if (!widget.options.isMember(key))
        {
            widget.options[key] = 0;
        }
    }
}

} // namespace

void SampleResourceMaker::writeLayouts(const OutputTree& root, const DesignDataMaker& data) const
{
    // One instance serves all layouts, so it sees every button before its pictures are written. It
    // looks texts up through a reference to `data`, which therefore has to outlive it.
    ButtonLook buttons([&data](const std::string& key) { return data.text(key); });
    const Json::Value& design = m_manifest["designSize"];
    for (const Json::Value& layout : m_manifest["layouts"])
    {
        // A fresh writer for each layout, since widgets and textures belong to one file. The
        // design size is shared by all and is 640 by 960 when not given.
        LayoutWriter writer(sizeAt(design, 0, 640), sizeAt(design, 1, 960));
        for (const Json::Value& sheet : layout["textures"])
        {
            writer.texture(sheet.asString());
        }
        for (const Json::Value& entry : layout["widgets"])
        {
            LayoutWriter::Widget widget;
            widget.name = entry["name"].asString();
            widget.classname = entry["class"].asString();
            widget.parent = entry.get("parent", "").asString();
            widget.x = entry.get("x", 0).asFloat();
            widget.y = entry.get("y", 0).asFloat();
            widget.width = entry.get("width", 0).asFloat();
            widget.height = entry.get("height", 0).asFloat();
            if (entry.isMember("options"))
            {
                // Has to come before the anchors are filled in: assigned later, it would replace
                // the zeros, and the anchors an entry chose for itself could not be seen.
                widget.options = entry["options"];
            }
            anchorContainerAtCorner(widget);
            // Gets the raw entry as well as the widget, and runs before the widget is handed to
            // the writer so that the layout holds the dressed version.
            buttons.dress(entry, widget);
            writer.widget(widget);
        }
        root.write(layoutPath(layout["name"].asString()), writer.bytes());
    }
    // Only after the last layout, when every widget has been through `dress`.
    buttons.writePictures(root);
}

void SampleResourceMaker::writeBattles(const OutputTree& root) const
{
    for (const Json::Value& battle : m_manifest["battles"])
    {
        const std::string name = battle.asString();
        // Battles are copied unchanged from the battle directory under the same name; a listed
        // file that cannot be opened ends the run.
        root.write("res/" + name, readFile((std::filesystem::path(m_battleDirectory) / name).string()));
    }
}

void SampleResourceMaker::writeUpdates(const OutputTree& update) const
{
    const Json::Value& spec = m_manifest["update"];
    // Without this section no update is written, and the update folder cleared by `make` stays
    // empty or absent.
    if (spec.isNull())
    {
        return;
    }
    const DesignDataMaker data(m_manifest);
    const std::string table = spec["table"].asString();
    // The update's table and strings come from its own section, so they can differ from those in
    // the resource tree and show whether the update was applied.
    const std::string tableBytes = DesignDataMaker::xmlTable(table, spec["tableContent"]);
    const std::string strings = data.stringTable(spec["strings"]);
    update.write("ver_config", spec["version"].asString());

    ZipWriter good;
    good.file("res/CH_string.res", strings).file("res/xml/" + table, tableBytes);
    update.write("res_config.zip", good.bytes());
    // Made from the good archive's bytes, so the damage is the only difference between the two.
    update.write("res_config_corrupt.zip", corrupted(good.bytes()));
    ZipWriter escaping;
    // The entry's path climbs out of the folder the archive is unpacked into, while the string
    // table beside it is an ordinary one. A reader can thus be tried on an archive that is well
    // formed but has one path to refuse.
    escaping.looseFile("../escaped.txt", "outside").file("res/CH_string.res", strings);
    update.write("res_config_escape.zip", escaping.bytes());
    ZipWriter noFolder;
    // The same table bytes and path as in the good archive, but added as a loose file and without
    // a string table.
    noFolder.looseFile("res/xml/" + table, tableBytes);
    update.write("res_config_nofolder.zip", noFolder.bytes());
}

} // namespace resgen
