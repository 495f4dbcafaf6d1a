#ifndef TOOLS_RESOURCES_GENERATOR_DESIGNDATAMAKER_H
#define TOOLS_RESOURCES_GENERATOR_DESIGNDATAMAKER_H

#include <json/value.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace resgen {

// Turns the manifest's game data into the twelve binary tables, the eight XML tables and
// the string table. Every name and description key the tables imply gets a text: the
// manifest's name where it gives one, else a word for the row's kind.
class DesignDataMaker
{
public:
    typedef std::vector<std::pair<std::string, std::string>> Files;

    // Throws std::runtime_error on a manifest the tables cannot be made from.
    explicit DesignDataMaker(const Json::Value& manifest);

    // The table files, by path under the resource root, in a fixed order.
    const Files& tables() const { return m_tables; }
    // The string table; `overrides` (key -> text) replaces texts, for update packages.
    std::string stringTable(const Json::Value& overrides = Json::Value(Json::objectValue)) const;
    // The text of a key, empty when the table has none.
    std::string text(const std::string& key) const;
    // The image names res.xml refers to, small and big, in a fixed order.
    const std::vector<std::string>& itemImages() const { return m_itemImages; }
    // A hero's picture among the item images: the name it carries, and whether it is the
    // large picture or the small head.
    struct Portrait
    {
        std::string caption;
        bool large;
    };
    // The portrait an item image is, or null for other item images.
    const Portrait* portrait(const std::string& image) const;
    // The short name of the item an image shows, drawn on it so that the item can be told at
    // the size screens show it; empty for images of no named item.
    std::string itemName(const std::string& image) const;
    // What an item image's colour and figure are drawn from: the item's small picture for both
    // of its pictures, so the bag and the item's details show one picture, only larger.
    std::string itemPictureSeed(const std::string& image) const;
    // Whether an image is an item's large picture, which the detail panels show card-sized.
    bool isLargeItemImage(const std::string& image) const;
    // One XML table made from a manifest section of the same shape as the XML section.
    static std::string xmlTable(const std::string& file, const Json::Value& section);

private:
    void addText(const std::string& key, const std::string& name = std::string());
    void makeHeroes(const Json::Value& list);
    void makeSkills(const Json::Value& list);
    void makeEquipment(const Json::Value& kinds);
    void makeProps(const Json::Value& props);
    void makeFragments(const Json::Value& list);
    void makeFates(const Json::Value& list);
    void makeChapters(const Json::Value& list);
    void makeLevelExp(const char* file, const Json::Value& range);
    void makeNpcs(const Json::Value& list);
    // Heroes who only speak in the stories: their pictures, without a row of the hero table.
    void makeSpeakers(const Json::Value& list);
    void makeXml(const Json::Value& manifest);
    void addItemImage(int id, const std::string& small, const std::string& big);
    void addItemName(const std::string& small, const std::string& big, const std::string& nameKey);

    Files m_tables;
    std::vector<std::pair<std::string, std::string>> m_texts;
    std::map<std::string, size_t> m_textIndex;
    std::vector<int> m_itemIds;
    std::vector<std::pair<std::string, std::string>> m_itemImageNames;
    std::vector<std::string> m_itemImages;
    std::vector<int> m_heroIds;
    std::vector<std::pair<int, int>> m_heroPositions;
    std::map<std::string, Portrait> m_portraits;
    std::map<std::string, std::string> m_itemNames;
    std::map<std::string, std::string> m_itemPictureSeeds;
    std::set<std::string> m_largeItemImages;
};

} // namespace resgen

#endif
