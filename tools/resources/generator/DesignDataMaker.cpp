/*
 * Turns the manifest into the game's design data: binary tables, XML tables and texts, along with
 * the names, seeds and portraits of the item pictures. The constructor does the whole conversion,
 * its make methods appending finished bytes with their paths to m_tables and registering texts and
 * pictures on the way. Texts the manifest lists itself go in first and win over names given later,
 * and makeXml comes last because it writes out the ids, pictures and positions gathered before it.
 * After that the maker answers lookups, and stringTable builds the string file on request.
 */
#include "DesignDataMaker.h"

#include "DesignTableWriter.h"
#include "StringTableWriter.h"
#include "XmlTableWriter.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace resgen {

namespace {

// Text keys are numbered by an id's distance from the first id of its kind, so changing this
// renames the keys of all skills.
const int kFirstSkillId = 1000;
// The lowest star the game's tables and level curves know.
const int kLowestHeroStar = 2;
const int kFirstPropId = 6000;
// The portrait's top-left corner in the hero card's 640 x 580 frame (y downward) that puts
// the sample set's 160 x 200 portrait in the middle of the card, below the name.
const std::pair<int, int> kPortraitOnCard(240, 90);
// The characters of an item's name its pictures carry.
const int kShortNameCharacters = 4;
const char* const kXmlRoot = "root";

// The pattern must take exactly one int; a result longer than 63 characters is cut.
std::string format(const char* pattern, int value)
{
    char text[64];
    std::snprintf(text, sizeof(text), pattern, value);
    return text;
}

// The fallback stands in for a missing key, also when the whole object is missing from the
// manifest and reads as null.
int intOf(const Json::Value& object, const char* key, int fallback)
{
    return object.get(key, fallback).asInt();
}

float floatOf(const Json::Value& object, const char* key, double fallback)
{
    return static_cast<float>(object.get(key, fallback).asDouble());
}

// A missing list reads as null and gives no ids.
std::vector<int32_t> idsOf(const Json::Value& list)
{
    std::vector<int32_t> ids;
    for (const Json::Value& id : list)
    {
        ids.push_back(id.asInt());
    }
    return ids;
}

// A value of a ranged XML entry: a constant, "$n" for the running level, or
// {"base": a, "step": b, "square": c} for a + b*i + c*i*i with i counted from 0.
std::string rangedValue(const Json::Value& spec, int n, int i)
{
    if (spec.isObject())
    {
        // Worked out in 64 bits so that the square term has room: base 100, step 20 and square 5
        // give 100 + 60 + 45 = 205 at i = 3.
        const long long value = spec.get("base", 0).asInt64() + spec.get("step", 0).asInt64() * i
                                + spec.get("square", 0).asInt64() * i * i;
        return std::to_string(value);
    }
    if (spec.isString() && spec.asString() == "$n")
    {
        return std::to_string(n);
    }
    // Other strings pass through as they stand, numbers as whole numbers.
    return spec.isString() ? spec.asString() : std::to_string(spec.asInt64());
}

// The attributes come out in the order of their names, as JsonCpp keeps an object's members, not
// in the manifest's order. A number loses its fraction here, so 2.5 has to be given as a string to
// stay 2.5.
XmlTableWriter::Attributes attributesOf(const Json::Value& object)
{
    XmlTableWriter::Attributes attributes;
    for (const std::string& name : object.getMemberNames())
    {
        const Json::Value& value = object[name];
        attributes.emplace_back(name, value.isString() ? value.asString() : std::to_string(value.asInt64()));
    }
    return attributes;
}

// A row the manifest gives no name still shows a word for what it is: the kind and its
// number for names, the kind's description for the even keys of the kinds whose keys
// come in name and description pairs.
std::string unnamedText(const std::string& key)
{
    struct Family
    {
        const char* prefix;
        const char* word;
        bool paired;
    };
    // The first matching prefix wins, so the longer ones must stand before the single letters they
    // begin with. Were "N" tried before "NPC_", the key NPC_7 would read as number 0 and come out
    // as a mount's description.
    static const Family kFamilies[] = {{"NPC_", "守将", false}, {"CS_", "残卷", false}, {"V_", "缘分", false},
                                       {"J", "武将", true},      {"K", "技能", true},    {"L", "兵器", true},
                                       {"M", "护甲", true},      {"N", "坐骑", true},    {"P", "饰品", true},
                                       {"Q", "道具", true},      {"C", "关卡", true}};
    for (const Family& family : kFamilies)
    {
        const std::string prefix = family.prefix;
        if (key.compare(0, prefix.size(), prefix) != 0)
        {
            continue;
        }
        const int number = std::atoi(key.c_str() + prefix.size());
        if (family.paired && number % 2 == 0)
        {
            return std::string(family.word) + "的说明";
        }
        // In a paired family the odd keys are names, two keys to a row: J7 is (7 + 1) / 2 = 4, the
        // fourth hero, and J8 is that hero's description.
        return family.word + std::to_string(family.paired ? (number + 1) / 2 : number);
    }
    throw std::runtime_error("the string table has no text for " + key);
}

} // namespace

DesignDataMaker::DesignDataMaker(const Json::Value& manifest)
{
    for (const Json::Value& entry : manifest["strings"])
    {
        if (!entry.isArray() || entry.size() != 2)
        {
            throw std::runtime_error("a string entry is [key, text]");
        }
        // The index is the place the text is about to take in m_texts, so it has to be read before
        // the text is appended.
        m_textIndex[entry[0].asString()] = m_texts.size();
        m_texts.emplace_back(entry[0].asString(), entry[1].asString());
    }
    // The make methods come after the strings because addText leaves a known key alone: a text
    // from the manifest's list thus replaces a row's own name or the made-up one.
    makeHeroes(manifest["heroes"]);
    makeSkills(manifest["skills"]);
    makeEquipment(manifest["equipment"]);
    makeChapters(manifest["chapters"]);
    makeFragments(manifest["fragments"]);
    makeFates(manifest["fates"]);
    makeProps(manifest["props"]);
    makeLevelExp("res/altar.bin", manifest["altarLevels"]);
    makeLevelExp("res/exp.bin", manifest["lordLevels"]);
    makeNpcs(manifest["npcs"]);
    // Speakers share the J keys and picture names of the heroes, so they follow makeHeroes; the
    // other way round, a hero who also speaks would lose the name given in the hero's row to a
    // made-up one.
    makeSpeakers(manifest["speakers"]);
    makeXml(manifest);
}

// The first text for a key stays and later calls do nothing. An empty name asks unnamedText for
// one, which throws for a key of no known family.
void DesignDataMaker::addText(const std::string& key, const std::string& name)
{
    if (m_textIndex.count(key) != 0)
    {
        return;
    }
    m_textIndex[key] = m_texts.size();
    m_texts.emplace_back(key, name.empty() ? unnamedText(key) : name);
}

// m_itemIds and m_itemImageNames grow together, and makeXml pairs them by index, so neither may be
// changed alone. A picture used for both sizes is not counted as large.
void DesignDataMaker::addItemImage(int id, const std::string& small, const std::string& big)
{
    m_itemIds.push_back(id);
    m_itemImageNames.emplace_back(small, big);
    m_itemImages.push_back(small);
    m_itemImages.push_back(big);
    if (big != small)
    {
        m_largeItemImages.insert(big);
    }
}

bool DesignDataMaker::isLargeItemImage(const std::string& image) const
{
    return m_largeItemImages.count(image) != 0;
}

// The short name is the name's first few characters, whole in UTF-8: as many as stay
// legible across a small picture.
void DesignDataMaker::addItemName(const std::string& small, const std::string& big, const std::string& nameKey)
{
    // The key's text must have been added already, or the short name comes out empty.
    const std::string name = text(nameKey);
    size_t length = 0;
    for (int characters = 0; characters < kShortNameCharacters && length < name.size(); ++characters)
    {
        ++length;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are taken along with its first
        // byte. For "技能100" the cut falls after 3 + 3 + 1 + 1 = 8 bytes and leaves "技能10".
        while (length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        {
            ++length;
        }
    }
    m_itemNames[small] = name.substr(0, length);
    m_itemNames[big] = name.substr(0, length);
    // Both sizes carry the small picture's name as their seed, so a lookup by either one gives the
    // same seed.
    m_itemPictureSeeds[small] = small;
    m_itemPictureSeeds[big] = small;
}

// Empty for a picture that never went through addItemName, such as those of heroes, enemies and
// fragments.
std::string DesignDataMaker::itemName(const std::string& image) const
{
    const auto found = m_itemNames.find(image);
    return found == m_itemNames.end() ? std::string() : found->second;
}

// A picture without a registered seed is its own seed.
std::string DesignDataMaker::itemPictureSeed(const std::string& image) const
{
    const auto found = m_itemPictureSeeds.find(image);
    return found == m_itemPictureSeeds.end() ? image : found->second;
}

// Null means the picture is not a portrait. Otherwise the pointer leads into m_portraits and must
// not outlive the maker.
const DesignDataMaker::Portrait* DesignDataMaker::portrait(const std::string& image) const
{
    const auto found = m_portraits.find(image);
    return found == m_portraits.end() ? nullptr : &found->second;
}

void DesignDataMaker::makeHeroes(const Json::Value& list)
{
    DesignTableWriter table;
    for (const Json::Value& hero : list)
    {
        HeroRow row;
        row.id = intOf(hero, "id", 0);
        // The star is read first because the defaults below grow with it: a five-star hero with no
        // figures gets life 900, power 90, attack 180 and defence 135.
        row.star = intOf(hero, "star", kLowestHeroStar);
        row.country = intOf(hero, "country", 0);
        row.life = intOf(hero, "life", 400 + 100 * row.star);
        row.power = intOf(hero, "power", 40 + 10 * row.star);
        row.attack = intOf(hero, "attack", 80 + 20 * row.star);
        row.defence = intOf(hero, "defence", 60 + 15 * row.star);
        row.lifeGrowth = floatOf(hero, "lifeGrowth", 20.0 * row.star);
        row.powerGrowth = floatOf(hero, "powerGrowth", 2.0 * row.star);
        row.attackGrowth = floatOf(hero, "attackGrowth", 4.0 * row.star);
        row.defenceGrowth = floatOf(hero, "defenceGrowth", 3.0 * row.star);
        row.skillId = intOf(hero, "skill", kFirstSkillId);
        row.linkedId = intOf(hero, "linked", 0);
        table.hero(row);
        m_heroIds.push_back(row.id);
        // Where the hero panels put the top-left corner of the hero's portrait; a hero without
        // a place of its own stands whole on the card, between its name and its figures.
        const Json::Value& position = hero["position"];
        // The card's place is used when there is no array at all; an array of one number, such as
        // [300], gives (300, 0).
        m_heroPositions.emplace_back(position.isArray() ? position.get(0u, 0).asInt() : kPortraitOnCard.first,
                                     position.isArray() ? position.get(1u, 0).asInt() : kPortraitOnCard.second);
        // Hero 3 has its name under J5 and its description under J6, the pairing unnamedText
        // counts back from.
        const std::string nameKey = format("J%d", 2 * row.id - 1);
        addText(nameKey, hero.get("name", "").asString());
        addText(format("J%d", 2 * row.id), hero.get("description", "").asString());
        addItemImage(row.id, format("TX%d.png", row.id), format("HERO%d.png", row.id));
        // The name is read back by its key rather than from the hero's row, so that a text from
        // the manifest's list reaches the portrait too. The flag tells the large picture from the
        // small one.
        m_portraits[format("TX%d.png", row.id)] = Portrait{text(nameKey), false};
        m_portraits[format("HERO%d.png", row.id)] = Portrait{text(nameKey), true};
    }
    m_tables.emplace_back("res/hero.bin", table.bytes());
}

void DesignDataMaker::makeSkills(const Json::Value& list)
{
    DesignTableWriter table;
    for (const Json::Value& skill : list)
    {
        SkillRow row;
        row.id = intOf(skill, "id", kFirstSkillId);
        row.star = intOf(skill, "star", 1);
        row.type = intOf(skill, "type", 7000);
        row.baseValue = floatOf(skill, "base", 10.0 * row.star);
        row.growth = floatOf(skill, "growth", 1.0 * row.star);
        row.feedExp = floatOf(skill, "feedExp", 100.0 * row.star);
        table.skill(row);
        // Counted from 0, so skill 1004 has number 4, its name under K9 and its description under
        // K10. Ids below kFirstSkillId would give negative key numbers.
        const int number = row.id - kFirstSkillId;
        addText(format("K%d", 2 * number + 1), skill.get("name", "").asString());
        addText(format("K%d", 2 * number + 2));
        addItemImage(row.id, format("JN%d.png", row.id), format("JN%d_l.png", row.id));
        addItemName(format("JN%d.png", row.id), format("JN%d_l.png", row.id), format("K%d", 2 * number + 1));
    }
    m_tables.emplace_back("res/skill.bin", table.bytes());
}

void DesignDataMaker::makeEquipment(const Json::Value& kinds)
{
    struct Kind
    {
        const char* section;
        const char* file;
        const char* letter;
        int firstId;
    };
    // Each kind has its own file, key letter and first id. The pictures of all four are named ZB
    // and the id alone, so the id ranges must not overlap.
    static const Kind kKinds[] = {{"weapon", "res/weapon.bin", "L", 2000},
                                  {"armor", "res/armor.bin", "M", 3000},
                                  {"horse", "res/horse.bin", "N", 4000},
                                  {"ornament", "res/ornament.bin", "P", 5000}};
    for (const Kind& kind : kKinds)
    {
        DesignTableWriter table;
        for (const Json::Value& item : kinds[kind.section])
        {
            EquipRow row;
            row.id = intOf(item, "id", kind.firstId);
            row.star = intOf(item, "star", 1);
            row.baseValue = floatOf(item, "base", 20.0 * row.star);
            row.growth = floatOf(item, "growth", 2.0 * row.star);
            row.sellPrice = intOf(item, "price", 100 * row.star);
            table.equip(row);
            // Counted from the kind's own first id: weapon 2003 has number 3 and the keys L7 and
            // L8.
            const int number = row.id - kind.firstId;
            addText(std::string(kind.letter) + std::to_string(2 * number + 1), item.get("name", "").asString());
            addText(std::string(kind.letter) + std::to_string(2 * number + 2));
            addItemImage(row.id, format("ZB%d.png", row.id), format("ZB%d_l.png", row.id));
            addItemName(format("ZB%d.png", row.id), format("ZB%d_l.png", row.id),
                          std::string(kind.letter) + std::to_string(2 * number + 1));
        }
        // Written even for a kind with no items, so that the four files are there in any case.
        m_tables.emplace_back(kind.file, table.bytes());
    }
}

// Props are a run of ids with both ends included, not a list of rows. Without "last" the run is
// the first prop alone, and without the whole section it is prop 6000.
void DesignDataMaker::makeProps(const Json::Value& props)
{
    const int first = intOf(props, "first", kFirstPropId);
    const int last = intOf(props, "last", first);
    const Json::Value& grades = props["grades"];
    // "effects" gives single props their own first value (a transfer rune's percentage).
    DesignTableWriter table;
    for (int id = first; id <= last; ++id)
    {
        ConsumableRow row;
        row.id = id;
        // Without a grade of its own a prop takes the next of 1 to 25, starting over after 25: in
        // a run from 6000, prop 6024 has grade 25 and prop 6025 grade 1.
        row.grade = grades.get(std::to_string(id), (id - first) % 25 + 1).asInt();
        // The prop's own effect comes first, then the section's common one, then 100.
        row.effect = props["effects"].get(std::to_string(id), intOf(props, "effect", 100)).asInt();
        table.consumable(row);
        // The keys count from kFirstPropId and not from the run's start, so prop 6010 has the key
        // Q21 wherever the run begins.
        addText(format("Q%d", 2 * (id - kFirstPropId) + 1));
        addText(format("Q%d", 2 * (id - kFirstPropId) + 2));
        // Here the small picture carries the extra letter and the large one the plain name, unlike
        // the "_l" of skills and equipment.
        addItemImage(id, format("XHP%dx.png", id), format("XHP%d.png", id));
        addItemName(format("XHP%dx.png", id), format("XHP%d.png", id), format("Q%d", 2 * (id - kFirstPropId) + 1));
    }
    m_tables.emplace_back("res/consumables.bin", table.bytes());
}

void DesignDataMaker::makeFragments(const Json::Value& list)
{
    DesignTableWriter table;
    for (const Json::Value& fragment : list)
    {
        PartSkillRow row;
        row.id = intOf(fragment, "id", 9000);
        row.needed = intOf(fragment, "needed", 1);
        row.skillId = intOf(fragment, "skill", kFirstSkillId);
        row.icon = intOf(fragment, "icon", 0);
        table.partSkill(row);
        addText(format("CS_%d", row.id));
        // Icon 0 is picture CZ16.png. The name goes straight into the picture list, bypassing
        // addItemImage, so a fragment gets no entry in res.xml and no large picture.
        m_itemImages.push_back(format("CZ%d.png", row.icon + 16));
    }
    m_tables.emplace_back("res/partskill.bin", table.bytes());
}

void DesignDataMaker::makeFates(const Json::Value& list)
{
    DesignTableWriter table;
    for (const Json::Value& fate : list)
    {
        FateRow row;
        row.id = intOf(fate, "id", 0);
        row.heroId = intOf(fate, "hero", 0);
        row.conditionKind = intOf(fate, "kind", 0);
        row.bonusStat = intOf(fate, "stat", 0);
        row.bonus = intOf(fate, "bonus", 10);
        // The number the fate's text is found by; rows that name none keep 0.
        row.reserved = intOf(fate, "number", 0);
        // A fate without "ids" keeps an empty list of conditions.
        row.conditionIds = idsOf(fate["ids"]);
        table.fate(row);
        addText(format("V_%d", row.id), fate.get("name", "").asString());
    }
    m_tables.emplace_back("res/fate.bin", table.bytes());
}

void DesignDataMaker::makeChapters(const Json::Value& list)
{
    DesignTableWriter table;
    // One count runs through chapters and stages alike. A first chapter with two stages takes C1
    // and C2, its stages C3 to C6, and the second chapter C7 and C8. Adding a stage therefore
    // moves the keys of everything after it, and texts the manifest lists under those keys must
    // move too.
    int running = 1;
    for (Json::ArrayIndex chapter = 0; chapter < list.size(); ++chapter)
    {
        // Chapters are 1, 101, 201 and so on, with their stages on the ids that follow, so a
        // chapter has room for 99 stages before it runs into the next.
        const int chapterId = static_cast<int>(chapter) * 100 + 1;
        table.chapter(chapterId);
        addText(format("C%d", 2 * running - 1), list[chapter].get("name", "").asString());
        addText(format("C%d", 2 * running));
        ++running;
        const Json::Value& stages = list[chapter]["stages"];
        for (Json::ArrayIndex k = 0; k < stages.size(); ++k)
        {
            const Json::Value& stage = stages[k];
            StageRow row;
            row.id = chapterId + static_cast<int>(k) + 1;
            row.number = static_cast<int>(k) + 1;
            row.exp = intOf(stage, "exp", 10);
            row.coin = intOf(stage, "coin", 100);
            row.times = intOf(stage, "times", 5);
            row.dropIds = idsOf(stage["drops"]);
            row.secondIds = idsOf(stage["seconds"]);
            row.recommendedLevel = intOf(stage, "level", 1);
            table.stage(row);
            addText(format("C%d", 2 * running - 1), stage.get("name", "").asString());
            addText(format("C%d", 2 * running));
            ++running;
        }
    }
    m_tables.emplace_back("res/level.bin", table.bytes());
}

// Experience grows by the same step from level to level, both ends of the range included: first 1,
// base 50 and step 10 give level 4 the value 50 + 10 * 3 = 80.
void DesignDataMaker::makeLevelExp(const char* file, const Json::Value& range)
{
    DesignTableWriter table;
    const int first = intOf(range, "first", 1);
    const int last = intOf(range, "last", first);
    for (int level = first; level <= last; ++level)
    {
        const int i = level - first;
        table.levelExp(LevelExpRow{level, intOf(range, "base", 0) + intOf(range, "step", 0) * i});
    }
    m_tables.emplace_back(file, table.bytes());
}

// The list holds bare ids. Enemies get texts, pictures and portraits but no row in a binary table.
void DesignDataMaker::makeNpcs(const Json::Value& list)
{
    for (const Json::Value& npc : list)
    {
        const int id = npc.asInt();
        const std::string nameKey = format("NPC_%d", id);
        addText(nameKey);
        addItemImage(id, format("NPC%d.png", id), format("NPC%d_l.png", id));
        // An enemy of the fights: drawn like a hero, so that the fighters tell apart.
        m_portraits[format("NPC%d.png", id)] = Portrait{text(nameKey), false};
        m_portraits[format("NPC%d_l.png", id)] = Portrait{text(nameKey), true};
    }
}

// A speaker is drawn and named as a hero of that id would be, without a row in the hero table or a
// place in hero_position.xml.
void DesignDataMaker::makeSpeakers(const Json::Value& list)
{
    for (const Json::Value& speaker : list)
    {
        const int id = speaker.asInt();
        const std::string nameKey = format("J%d", 2 * id - 1);
        addText(nameKey);
        addItemImage(id, format("TX%d.png", id), format("HERO%d.png", id));
        m_portraits[format("TX%d.png", id)] = Portrait{text(nameKey), false};
        m_portraits[format("HERO%d.png", id)] = Portrait{text(nameKey), true};
    }
}

void DesignDataMaker::makeXml(const Json::Value& manifest)
{
    XmlTableWriter resources(kXmlRoot);
    // Reads the lists that addItemImage filled, so an item added after this point would be missing
    // from res.xml.
    for (size_t i = 0; i < m_itemIds.size(); ++i)
    {
        resources.entry("item", {{"type", std::to_string(m_itemIds[i])},
                                 {"img_s", m_itemImageNames[i].first},
                                 {"img_l", m_itemImageNames[i].second}});
    }
    XmlTableWriter positions(kXmlRoot);
    for (size_t i = 0; i < m_heroIds.size(); ++i)
    {
        positions.entry("hero", {{"type", std::to_string(m_heroIds[i])},
                                 {"x", std::to_string(m_heroPositions[i].first)},
                                 {"y", std::to_string(m_heroPositions[i].second)}});
    }
    std::vector<std::pair<std::string, std::string>> xml = {{"res.xml", resources.bytes()},
                                                            {"hero_position.xml", positions.bytes()}};
    const Json::Value& sections = manifest["xml"];
    // The manifest's own tables follow the two built here, each member's name being the file name
    // under "res/xml/".
    for (const std::string& file : sections.getMemberNames())
    {
        xml.emplace_back(file, xmlTable(file, sections[file]));
    }
    for (const auto& file : xml)
    {
        m_tables.emplace_back("res/xml/" + file.first, file.second);
    }
}

std::string DesignDataMaker::xmlTable(const std::string& file, const Json::Value& section)
{
    XmlTableWriter table(kXmlRoot);
    for (const Json::Value& entry : section["entries"])
    {
        table.entry(entry.get("tag", "item").asString(), attributesOf(entry["attributes"]));
        // Children are handed over right after their entry and before the next one, which keeps
        // them with it.
        for (const Json::Value& child : entry["children"])
        {
            table.child(child.get("tag", "item").asString(), attributesOf(child["attributes"]));
        }
    }
    const Json::Value& range = section["range"];
    if (!range.isNull())
    {
        const int first = intOf(range, "first", 1);
        const int last = intOf(range, "last", first);
        const Json::Value& specs = range["attributes"];
        for (int n = first; n <= last; ++n)
        {
            XmlTableWriter::Attributes attributes;
            for (const std::string& name : specs.getMemberNames())
            {
                // The attribute sees both the level itself and its distance from the first: in a
                // range from 5 to 7, level 6 has n = 6 and i = 1.
                attributes.emplace_back(name, rangedValue(specs[name], n, n - first));
            }
            table.entry(range.get("tag", "item").asString(), attributes);
        }
    }
    // A section with neither part would write an empty table without a word, so it stops the run
    // with the file's name instead.
    if (section["entries"].empty() && range.isNull())
    {
        throw std::runtime_error("XML table " + file + " has neither entries nor a range");
    }
    return table.bytes();
}

// An unknown key gives an empty string and no error, so a caller that needs the text has to check
// for that.
std::string DesignDataMaker::text(const std::string& key) const
{
    const auto found = m_textIndex.find(key);
    return found == m_textIndex.end() ? std::string() : m_texts[found->second].second;
}

// The keys and their order come from m_texts; an override replaces the text of a key found there,
// and one for a key not found there is ignored. The maker itself stays unchanged, so tables with
// different overrides can be built one after another.
std::string DesignDataMaker::stringTable(const Json::Value& overrides) const
{
    StringTableWriter table;
    for (const auto& text : m_texts)
    {
        table.add(text.first, overrides.get(text.first, text.second).asString());
    }
    return table.bytes();
}

} // namespace resgen
