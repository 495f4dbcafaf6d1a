// The generated sample resource set: made the same twice, and read by the engine's own
// readers where they exist.

#include <gtest/gtest.h>

#include <json/reader.h>
#include <minizip/unzip.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ButtonLook.h"
#include "CDOpenALSupport.h"
#include "Common/StringManager.h"
#include "DesignTableWriter.h"
#include "Editor/Armature/datas/CCAnimationData.h"
#include "Editor/Armature/datas/CCFrameData.h"
#include "Editor/Armature/datas/CCMovementBoneData.h"
#include "Editor/Armature/datas/CCMovementData.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "GUI/CCControlExtension/CCControlColourPicker.h"
#include "GUI/CCControlExtension/CCControlHuePicker.h"
#include "Game/Scene/LayoutContract.h"
#include "Game/Scene/role/StoryTalks.h"
#include "PicturePainter.h"
#include "SampleResourceMaker.h"
#include "SpriteTestKit.h"
#include "StringTableWriter.h"
#include "TempDir.h"
#include "game.pb.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const std::string kRoot = std::string(SAMPLE_RESOURCE_DIR) + "/root/";
const std::string kUpdate = std::string(SAMPLE_RESOURCE_DIR) + "/update/";

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::map<std::string, std::string> filesUnder(const std::string& directory)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory))
    {
        if (entry.is_regular_file())
        {
            files[std::filesystem::relative(entry.path(), directory).string()] = readFile(entry.path().string());
        }
    }
    return files;
}

std::vector<std::string> archiveNames(const std::string& path)
{
    std::vector<std::string> names;
    unzFile zip = unzOpen(path.c_str());
    if (zip == nullptr)
    {
        return names;
    }
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip))
    {
        char name[512];
        unz_file_info info;
        unzGetCurrentFileInfo(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
        names.push_back(name);
    }
    unzClose(zip);
    return names;
}

TEST(SampleResourceMaking, TwoRunsGiveTheSameBytes)
{
    const Json::Value manifest = resgen::SampleResourceMaker::loadManifest(SAMPLE_RESOURCE_MANIFEST);
    testkit::TempDir first;
    testkit::TempDir second;
    resgen::SampleResourceMaker(manifest, SAMPLE_BATTLE_DIR).make(first.path());
    resgen::SampleResourceMaker(manifest, SAMPLE_BATTLE_DIR).make(second.path());
    const auto a = filesUnder(first.path());
    const auto b = filesUnder(second.path());
    ASSERT_GT(a.size(), 100u);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& file : a)
    {
        ASSERT_EQ(1u, b.count(file.first)) << file.first;
        EXPECT_TRUE(file.second == b.at(file.first)) << file.first << " differs between runs";
    }
}

TEST(SampleResourceMaking, BuildTreeCopyIsWhatTheManifestMakesNow)
{
    const Json::Value manifest = resgen::SampleResourceMaker::loadManifest(SAMPLE_RESOURCE_MANIFEST);
    testkit::TempDir fresh;
    resgen::SampleResourceMaker(manifest, SAMPLE_BATTLE_DIR).make(fresh.path());
    EXPECT_TRUE(filesUnder(fresh.path() + "/root") == filesUnder(kRoot));
}

TEST(SampleResourceMaking, BrokenManifestIsRefusedWithItsPath)
{
    testkit::TempDir dir;
    const std::string path = dir.writeFile("manifest.json", "{\"heroes\": [");
    try
    {
        resgen::SampleResourceMaker::loadManifest(path);
        FAIL() << "a broken manifest was accepted";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string::npos, std::string(error.what()).find(path));
    }
}

// The game's tables, frames and level curves know stars 2 to 6: a hero of another star would
// show no frame and reach the top level with its first experience.
TEST(SampleResourceSet, EveryHeroHasAStarTheGameKnows)
{
    const Json::Value manifest = resgen::SampleResourceMaker::loadManifest(SAMPLE_RESOURCE_MANIFEST);
    ASSERT_GT(manifest["heroes"].size(), 10u);
    for (const Json::Value& hero : manifest["heroes"])
    {
        const int star = hero.get("star", 0).asInt();
        EXPECT_TRUE(star >= 2 && star <= 6) << hero["name"].asString() << " has star " << star;
    }
}

TEST(SampleResourceSet, LayoutNamesGoThroughTheLanguagePathRule)
{
    EXPECT_EQ("res/CH_ShengJi.json.ljs", resgen::SampleResourceMaker::layoutPath("ShengJi.json"));
    EXPECT_TRUE(std::filesystem::is_regular_file(kRoot + "res/CH_ShengJi.json.ljs"));
}

TEST(SampleResourceSet, CampaignStartsWithChapterOneAndItsFirstStage)
{
    resgen::StageRow stage;
    stage.id = 2;
    stage.number = 1;
    stage.exp = 10;
    stage.coin = 100;
    stage.times = 5;
    stage.dropIds = {6000, 2000};
    stage.secondIds = {1, 2};
    stage.recommendedLevel = 1;
    const std::string expected = resgen::DesignTableWriter().chapter(1).stage(stage).bytes();
    const std::string level = readFile(kRoot + "res/level.bin");
    EXPECT_EQ(expected, level.substr(0, expected.size()));
}

TEST(SampleResourceSet, StringTableStartsWithTheFixedTexts)
{
    const std::string table = readFile(kRoot + "res/CH_string.res");
    const std::string first = resgen::StringTableWriter().add("A513", "恭喜升到%d级").bytes().substr(4);
    EXPECT_EQ(first, table.substr(4, first.size()));
}

TEST(SampleResourceSet, StringTableLoadsThroughTheGamesReader)
{
    StringManager strings;
    ASSERT_EQ(1, strings.Read((kRoot + "res/CH_string.res").c_str()));
    EXPECT_STREQ("恭喜升到%d级", strings.GetString("A513"));
    EXPECT_STREQ("%s %s %d", strings.GetString("B62"));
    EXPECT_STREQ("网络连接失败，请检查网络后重试", strings.GetString("AA_9000"));
    EXPECT_STREQ("黄巾之乱", strings.GetString("C1"));
}

// What the string table answers for a key it lacks is the key itself; a text that looks like
// a key, or carries one in brackets, is a text the sample set forgot.
bool looksLikeAKey(const std::string& text)
{
    static const std::regex kKey("\\[?[A-Z]{1,3}_?[0-9]+\\]?");
    return text.empty() || std::regex_match(text, kKey) || std::regex_search(text, std::regex("\\[[A-Z]{1,3}_?[0-9]+\\]"));
}

// The string keys the game's own code and scripts name as literals: every quoted word of one
// to three capitals, an optional underscore and a number.
std::set<std::string> keysNamedIn(const std::vector<std::string>& folders)
{
    static const std::regex kQuotedKey("[\"']([A-Z]{1,3}_?[0-9]+)[\"']");
    std::set<std::string> keys;
    for (const std::string& folder : folders)
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h" && extension != ".lua"))
            {
                continue;
            }
            const std::string text = readFile(entry.path().string());
            for (std::sregex_iterator it(text.begin(), text.end(), kQuotedKey), end; it != end; ++it)
            {
                keys.insert((*it)[1]);
            }
        }
    }
    return keys;
}

TEST(SampleResourceSet, EveryKeyTheGameAndItsScriptsNameHasAText)
{
    StringManager strings;
    ASSERT_EQ(1, strings.Read((kRoot + "res/CH_string.res").c_str()));
    const std::string source = GAME_SOURCE_DIR;
    const std::set<std::string> keys = keysNamedIn(
        {source + "/src/Game", source + "/src/Common", source + "/src/Classes", source + "/platform", kRoot + "res"});
    ASSERT_GT(keys.size(), 100u);
    // A widget name of a declared layout may have the shape of a key ("LA_2"); it is no text.
    std::set<std::string> widgetNames;
    for (const LayoutDeclaration& declaration : LayoutContract::declarations())
    {
        for (const LayoutWidget& widget : declaration.widgets)
        {
            widgetNames.insert(widget.name);
        }
    }
    for (const std::string& key : keys)
    {
        if (widgetNames.count(key) != 0)
        {
            continue;
        }
        EXPECT_FALSE(looksLikeAKey(strings.GetString(key.c_str()))) << key;
    }
}

// A server error shows the text of "AA_" and its code: every code the stand-in answers with,
// and every code the client itself reacts to, needs a text, or the player reads the key.
TEST(SampleResourceSet, EveryServerErrorCodeHasAText)
{
    StringManager strings;
    ASSERT_EQ(1, strings.Read((kRoot + "res/CH_string.res").c_str()));
    std::set<int> codes = {9000, 9020, 9051, 9090, 9102, 9103, 9240, 9900, 9991, 9993, 9996};
    const std::string standInCodes = readFile(std::string(GAME_SOURCE_DIR) + "/tools/server/ErrorCodes.h");
    static const std::regex kCode("const int k[A-Za-z]+ = ([0-9]+);");
    for (std::sregex_iterator it(standInCodes.begin(), standInCodes.end(), kCode), end; it != end; ++it)
    {
        codes.insert(std::stoi((*it)[1]));
    }
    ASSERT_GT(codes.size(), 60u);
    for (int code : codes)
    {
        const std::string key = "AA_" + std::to_string(code);
        EXPECT_NE(key, strings.GetString(key.c_str()));
    }
}

TEST(SampleResourceSet, EveryLineOfTheStoriesHasItsTextsAndNames)
{
    ASSERT_EQ(1, StringManager::GetSingletonPtr()->Read((kRoot + "res/CH_string.res").c_str()));
    std::vector<talk_data_t> rows;
    const int kLastIntroStep = 20;
    for (int step = 0; step <= kLastIntroStep; ++step)
    {
        for (int heroId : {28, 97, 168, 244})
        {
            const std::vector<talk_data_t> stepRows = StoryTalks::introRows(step, heroId);
            rows.insert(rows.end(), stepRows.begin(), stepRows.end());
        }
    }
    for (int chapter = 0; chapter < StoryTalks::kChapterCount; ++chapter)
    {
        const std::vector<talk_data_t> chapterRows =
            StoryTalks::chapterRows(StoryTalks::kFirstChapter + chapter * StoryTalks::kChapterSpacing);
        rows.insert(rows.end(), chapterRows.begin(), chapterRows.end());
    }
    ASSERT_GT(rows.size(), 100u);
    for (const talk_data_t& row : rows)
    {
        EXPECT_FALSE(looksLikeAKey(row.text)) << row.text;
        EXPECT_TRUE(row.name.empty() || !looksLikeAKey(row.name)) << row.name << " speaks " << row.text;
    }
    StringManager::destroy();
}

// Every speaker of the intro says a line of their own: a line that comes back in another
// mouth (the bandit chief opening with the narrator's first words) reads as a fault.
TEST(SampleResourceSet, EveryLineOfTheIntroIsSaidOnce)
{
    ASSERT_EQ(1, StringManager::GetSingletonPtr()->Read((kRoot + "res/CH_string.res").c_str()));
    const int kLastIntroStep = 12;
    for (int heroId : {28, 97, 168, 244})
    {
        std::map<std::string, std::string> speakerOfLine;
        for (int step = 0; step <= kLastIntroStep; ++step)
        {
            for (const talk_data_t& row : StoryTalks::introRows(step, heroId))
            {
                const std::string speaker = std::to_string(row.id) + " " + row.name;
                const auto said = speakerOfLine.emplace(row.text, speaker);
                EXPECT_TRUE(said.second) << "step " << step << ": " << speaker << " says \"" << row.text
                                         << "\", already said by " << said.first->second;
            }
        }
    }
    StringManager::destroy();
}

namespace {

// Every opening row once, by its text: the rows of each step, with each first hero's own line.
std::map<std::string, talk_data_t> introRowsByText()
{
    std::map<std::string, talk_data_t> rows;
    for (int step = 0; step <= 12; ++step)
    {
        for (int heroId : {28, 97, 168, 244})
        {
            for (const talk_data_t& row : StoryTalks::introRows(step, heroId))
            {
                rows.emplace(row.text, row);
            }
        }
    }
    return rows;
}

} // namespace

// The opening story's lines with the speaker each is written for ("" for the player): who
// introduces themselves, who carries the iron whip, who is the old scholar, who speaks as
// 张飞 does. A line handed to another speaker by its place in the talk reads as a fault.
TEST(SampleResourceSet, EachIntroLineIsSaidByTheSpeakerItIsWrittenFor)
{
    struct WrittenLine
    {
        int step;
        const char* speaker;
        const char* text;
    };
    const WrittenLine lines[] = {
        {1, "甘宁", "黄巾四起，江上盗贼横行，我甘宁岂能袖手旁观！"},
        {1, "李典", "李典率宗族乡勇至此，愿保一方百姓平安。"},
        {1, "黄盖", "老夫黄盖，手中铁鞭尚利，岂能坐看贼寇横行！"},
        {1, "黄承彦", "老朽黄承彦，山野之人，也略通些阵法地利。"},
        {1, "", "诸位英雄肯来相助，实乃百姓之福！"},
        {1, "", "我愿举义兵，讨伐黄巾，还天下太平。"},
        {1, "", "听说涿郡正在招募义兵，我们便从涿郡起步。"},
        {1, "", "诸位，随我一同前去投军吧！"},
        {1, "甘宁", "好！前面若有贼兵，我甘宁打头阵！"},
        {1, "李典", "我领乡勇护住粮草，诸位不必回顾。"},
        {1, "黄盖", "老夫这把老骨头，还能再战几场。"},
        {1, "黄承彦", "老朽不善厮杀，出谋划策倒还使得。"},
        {2, "黄巾渠帅", "哪来的村夫，也敢挡我黄巾大军！"},
        {2, "黄巾力士", "区区几个义兵，兄弟们上！"},
        {2, "黄巾弓手", "弓箭手准备，放箭！"},
        {2, "", "诸位兄弟，随我迎敌！"},
        {2, "甘宁", "来得正好，看我先拔头筹！"},
        {2, "李典", "我护住左翼，诸位放手去杀！"},
        {2, "黄盖", "老夫虽老，手中铁鞭还未钝！"},
        {2, "黄承彦", "贼兵虽众，却不识阵法，不足为惧。"},
        {4, "黄巾渠帅", "可恶，竟败给了这群义兵！"},
        {4, "黄巾渠帅", "撤！快撤回大营！"},
        {4, "李典", "贼兵溃散，粮草也都护住了，这一仗打得漂亮！"},
        {4, "黄盖", "莫要大意，贼首还未伏诛。"},
        {5, "刘备", "诸位义士，刘备在此谢过！"},
        {5, "", "刘将军客气，讨贼本是分内之事。"},
        {7, "刘备", "前路凶险，请选一位将军与你同行。"},
        {9, "甘宁", "甘宁在此，愿随你征战四方！"},
        {9, "李典", "李典愿为你效力，共讨贼寇。"},
        {9, "黄盖", "老将黄盖，愿助你一臂之力！"},
        {9, "黄承彦", "老夫黄承彦，愿献绵薄之力。"},
        {9, "刘备", "有诸位相助，何愁大事不成！"},
        {9, "", "天下未定，我等还需努力。"},
        {9, "", "先回营中整顿兵马。"},
        {9, "", "待兵马齐备，再去追讨贼寇。"},
        {10, "刘备", "前路漫漫，我们一同前行。"},
        {12, "张飞", "哈哈，俺老张来也！"},
        {12, "", "张将军来得正好。"},
        {12, "张飞", "营中诸事，俺都替你打点好了。"},
        {12, "", "多谢，接下来该做些什么？"},
        {12, "张飞", "先去闯关，挣些军功回来！"},
    };
    ASSERT_EQ(1, StringManager::GetSingletonPtr()->Read((kRoot + "res/CH_string.res").c_str()));
    const std::map<std::string, talk_data_t> rows = introRowsByText();
    EXPECT_EQ(sizeof(lines) / sizeof(lines[0]) + 1, rows.size()) << "the table names every line but the black step's";
    for (const WrittenLine& line : lines)
    {
        const auto row = rows.find(line.text);
        ASSERT_NE(rows.end(), row) << "step " << line.step << " has no line \"" << line.text << "\"";
        if (std::string(line.speaker).empty())
        {
            EXPECT_EQ(0, row->second.id) << line.text;
        }
        else
        {
            EXPECT_NE(0, row->second.id) << line.text;
            EXPECT_EQ(0u, row->second.name.rfind(line.speaker, 0))
                << "\"" << line.text << "\" is said by " << row->second.name << ", not " << line.speaker;
        }
    }
    StringManager::destroy();
}

// The player's name shows with the suffix the talk box adds to it, so every other speaker of
// the opening talks carries the same suffix; a hero speaker is named by the hero's own name.
TEST(SampleResourceSet, IntroSpeakersAreNamedAsThePlayerIs)
{
    ASSERT_EQ(1, StringManager::GetSingletonPtr()->Read((kRoot + "res/CH_string.res").c_str()));
    StringManager* strings = StringManager::GetSingletonPtr();
    const std::string suffix = strings->GetString("A146");
    ASSERT_FALSE(suffix.empty());
    for (const auto& entry : introRowsByText())
    {
        const talk_data_t& row = entry.second;
        if (row.id <= 0)
        {
            continue;
        }
        ASSERT_GT(row.name.size(), suffix.size()) << row.text;
        EXPECT_EQ(suffix, row.name.substr(row.name.size() - suffix.size())) << row.name << " says " << row.text;
        if (row.id < 1000)
        {
            const std::string heroName = strings->GetString(("J" + std::to_string(2 * row.id - 1)).c_str());
            EXPECT_EQ(heroName + suffix, row.name) << row.text;
        }
    }
    StringManager::destroy();
}

// Every text the set holds, wherever in the manifest it sits.
void collectTexts(const Json::Value& value, std::vector<std::string>& texts)
{
    if (value.isString())
    {
        texts.push_back(value.asString());
    }
    else if (value.isArray() || value.isObject())
    {
        for (const Json::Value& each : value)
        {
            collectTexts(each, texts);
        }
    }
}

// A figure or an item called by two names reads as two: the header calls silver 银两, the
// line-up and the hero's details call a hero's power 气势, and the refinement calls its prop
// 点化符, so no screen (the altar, the arena's exchange, a fight's toast) may call them otherwise.
TEST(SampleResourceSet, EachFigureHasOneNameOnEveryScreen)
{
    const struct
    {
        const char* otherName;
        const char* figure;
    } names[] = {
        {"银币", "silver, 银两"},
        {"力量", "a hero's power, 气势"},
        {"气力", "a hero's power, 气势"},
        {"精炼石", "the refining prop, 点化符"},
    };
    std::vector<std::string> texts;
    collectTexts(resgen::SampleResourceMaker::loadManifest(SAMPLE_RESOURCE_MANIFEST), texts);
    for (const auto& name : names)
    {
        for (const std::string& text : texts)
        {
            EXPECT_EQ(std::string::npos, text.find(name.otherName)) << text << " names " << name.figure;
        }
    }
}

// A guide line names the control to tap in 【】: the name is a title the game shows.
TEST(SampleResourceSet, EveryControlTheGuideNamesHasThatTitle)
{
    const Json::Value manifest = resgen::SampleResourceMaker::loadManifest(SAMPLE_RESOURCE_MANIFEST);
    std::set<std::string> titles;
    std::vector<std::string> guideLines;
    for (const Json::Value& entry : manifest["strings"])
    {
        if (entry[0].asString().compare(0, 2, "X_") == 0)
        {
            guideLines.push_back(entry[1].asString());
        }
        else
        {
            titles.insert(entry[1].asString());
        }
    }
    const std::string open = "【";
    const std::string close = "】";
    int named = 0;
    for (const std::string& line : guideLines)
    {
        for (size_t at = line.find(open); at != std::string::npos; at = line.find(open, at + 1))
        {
            const size_t end = line.find(close, at);
            ASSERT_NE(std::string::npos, end) << line;
            const std::string name = line.substr(at + open.size(), end - at - open.size());
            EXPECT_EQ(1u, titles.count(name)) << "the guide names " << name << ": " << line;
            ++named;
        }
    }
    EXPECT_GT(named, 5);
}

TEST(SampleResourceSet, EveryXmlTableParsesAndHasEntries)
{
    for (const char* name : {"gifts.xml", "skill_book.xml", "rank_score.xml", "weijiao_rule.xml", "vip.xml",
                             "hero_exp.xml", "res.xml", "hero_position.xml"})
    {
        tinyxml2::XMLDocument document;
        ASSERT_EQ(tinyxml2::XML_SUCCESS, document.LoadFile((kRoot + "res/xml/" + name).c_str())) << name;
        ASSERT_NE(nullptr, document.FirstChildElement()) << name;
        EXPECT_NE(nullptr, document.FirstChildElement()->FirstChildElement()) << name;
    }
}

TEST(SampleResourceSet, EveryImageTheResourceTableNamesExists)
{
    tinyxml2::XMLDocument document;
    ASSERT_EQ(tinyxml2::XML_SUCCESS, document.LoadFile((kRoot + "res/xml/res.xml").c_str()));
    int entries = 0;
    for (const tinyxml2::XMLElement* entry = document.FirstChildElement()->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement(), ++entries)
    {
        for (const char* attribute : {"img_s", "img_l"})
        {
            const std::string image = entry->Attribute(attribute);
            EXPECT_LE(image.size(), 19u) << image;
            EXPECT_TRUE(std::filesystem::is_regular_file(kRoot + "res/" + image)) << image;
        }
    }
    EXPECT_GT(entries, 150);
}

// The frame names every sheet of the set holds, from the keys of their property lists.
std::set<std::string> sheetFrameNames()
{
    static const std::regex kFrameKey("<key>([^<]+\\.png)</key>");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kRoot))
    {
        if (entry.path().extension() == ".plist")
        {
            const std::string text = readFile(entry.path().string());
            for (std::sregex_iterator it(text.begin(), text.end(), kFrameKey), end; it != end; ++it)
            {
                names.insert((*it)[1]);
            }
        }
    }
    return names;
}

// A layout names a picture by a path beside the layout (type 0) or by a sheet frame (type 1).
void collectLayoutPictures(const Json::Value& value, std::vector<std::pair<int, std::string>>& pictures)
{
    if (value.isObject() && value.isMember("path") && value.isMember("resourceType") && !value["path"].asString().empty())
    {
        pictures.emplace_back(value["resourceType"].asInt(), value["path"].asString());
    }
    if (value.isObject() || value.isArray())
    {
        for (const Json::Value& child : value)
        {
            collectLayoutPictures(child, pictures);
        }
    }
}

TEST(SampleResourceSet, EveryPictureALayoutNamesExists)
{
    const std::set<std::string> frames = sheetFrameNames();
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kRoot + "res"))
    {
        if (entry.path().extension() != ".ljs")
        {
            continue;
        }
        Json::Value layout;
        std::istringstream(readFile(entry.path().string())) >> layout;
        std::vector<std::pair<int, std::string>> named;
        collectLayoutPictures(layout, named);
        for (const auto& picture : named)
        {
            const bool found = picture.first == 0 ? std::filesystem::is_regular_file(kRoot + "res/" + picture.second)
                                                  : frames.count(picture.second) != 0;
            EXPECT_TRUE(found) << entry.path().filename() << " names " << picture.second;
            ++pictures;
        }
    }
    EXPECT_GT(pictures, 100);
}

// A text field without a placeholder of its own shows the widget's default, an English
// sentence, on a Chinese screen.
TEST(SampleResourceSet, EveryTextFieldHasAPlaceholderOfItsOwn)
{
    const Json::Value manifest = resgen::SampleResourceMaker::loadManifest(SAMPLE_RESOURCE_MANIFEST);
    int fields = 0;
    for (const Json::Value& layout : manifest["layouts"])
    {
        for (const Json::Value& widget : layout["widgets"])
        {
            if (widget["class"].asString() != "TextField")
            {
                continue;
            }
            EXPECT_TRUE(widget["options"].isMember("placeHolder"))
                << layout["name"].asString() << " " << widget["name"].asString();
            ++fields;
        }
    }
    EXPECT_GT(fields, 0);
}

// A list that takes no touch itself scrolls only under a drag that begins on one of its rows'
// buttons, which hand the drag on; a drag beside them, or on rows without any, does nothing.
// A list the screen fills at run time may grow past its view whatever its inner size says,
// so every list panel takes touches.
TEST(SampleResourceSet, EveryListPanelTakesTheDragItself)
{
    const Json::Value manifest = resgen::SampleResourceMaker::loadManifest(SAMPLE_RESOURCE_MANIFEST);
    int panels = 0;
    for (const Json::Value& layout : manifest["layouts"])
    {
        for (const Json::Value& widget : layout["widgets"])
        {
            const std::string kind = widget["class"].asString();
            if (kind != "DragPanel" && kind != "ScrollView")
            {
                continue;
            }
            EXPECT_TRUE(widget["options"]["touchAble"].asBool())
                << layout["name"].asString() << " " << widget["name"].asString();
            ++panels;
        }
    }
    EXPECT_GT(panels, 0);
}

// Pictures the game's code names itself, by file name: each lies under "res/" (or deeper,
// as the animations' pictures do) or is a frame of a sheet.
TEST(SampleResourceSet, EveryPictureTheGameNamesExists)
{
    static const std::regex kQuotedPicture("\"([A-Za-z][A-Za-z0-9_/]*\\.png)\"");
    const std::set<std::string> frames = sheetFrameNames();
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kRoot))
    {
        files.insert(entry.path().filename().string());
    }
    const std::string source = GAME_SOURCE_DIR;
    int named = 0;
    for (const std::string& folder : {source + "/src/Game", source + "/src/Common", source + "/src/Classes"})
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        {
            const std::string text = entry.is_regular_file() ? readFile(entry.path().string()) : std::string();
            for (std::sregex_iterator it(text.begin(), text.end(), kQuotedPicture), end; it != end; ++it, ++named)
            {
                const std::string picture = std::filesystem::path((*it)[1].str()).filename().string();
                EXPECT_TRUE(files.count(picture) != 0 || frames.count(picture) != 0)
                    << entry.path().filename() << " names " << (*it)[1];
            }
        }
    }
    EXPECT_GT(named, 50);
}

// A pixel of a sample picture, decoded by the engine's own reader.
std::vector<unsigned char> pixelOf(const std::string& path, int x, int y)
{
    CCImage* image = new CCImage();
    std::vector<unsigned char> pixel;
    std::string png = readFile(kRoot + path);
    if (!png.empty() && image->initWithImageData(&png[0], static_cast<int>(png.size()), CCImage::kFmtPng))
    {
        const unsigned char* at = image->getData() + (y * image->getWidth() + x) * 4;
        pixel.assign(at, at + 4);
    }
    image->release();
    return pixel;
}

// How many colours a picture is drawn with; a badge of one colour tells nothing.
size_t coloursOf(const std::string& path)
{
    std::set<std::vector<unsigned char>> colours;
    CCImage* image = new CCImage();
    std::string png = readFile(kRoot + path);
    if (!png.empty() && image->initWithImageData(&png[0], static_cast<int>(png.size()), CCImage::kFmtPng))
    {
        const unsigned char* data = image->getData();
        for (int i = 0; i < image->getWidth() * image->getHeight(); ++i)
        {
            colours.insert(std::vector<unsigned char>(data + i * 4, data + i * 4 + 4));
        }
    }
    image->release();
    return colours.size();
}

// The light that sweeps across the altar's title and the crusade's boss is drawn over them
// through a stencil: a solid band would cover their lettering with a stroke of colour.
TEST(SampleResourceSet, SweepingLightIsATranslucentPaleBand)
{
    CCImage* image = new CCImage();
    std::string png = readFile(kRoot + "res/TF1.png");
    ASSERT_TRUE(!png.empty() && image->initWithImageData(&png[0], static_cast<int>(png.size()), CCImage::kFmtPng));
    const unsigned char* data = image->getData();
    int lit = 0;
    for (int i = 0; i < image->getWidth() * image->getHeight(); ++i)
    {
        const unsigned char* pixel = data + i * 4;
        ASSERT_LT(pixel[3], 160) << "pixel " << i;
        if (pixel[3] > 0)
        {
            ++lit;
            // The reader premultiplies: a pale colour keeps every channel close to the alpha.
            EXPECT_GT(std::min({pixel[0], pixel[1], pixel[2]}) * 255, 200 * pixel[3]) << "pixel " << i;
        }
    }
    image->release();
    EXPECT_GT(lit, 0);
}

// The hero panels show a hero's country by its badge: each badge carries its country's word,
// so no two look alike and none is a bare square.
TEST(SampleResourceSet, CountryBadgesAreWordsOfTheirOwn)
{
    const std::vector<std::string> badges = {"res/KP07.png", "res/KP08.png", "res/KP09.png", "res/KP10.png"};
    std::set<std::string> files;
    for (const std::string& badge : badges)
    {
        EXPECT_GT(coloursOf(badge), 8u) << badge;
        files.insert(readFile(kRoot + badge));
    }
    EXPECT_EQ(badges.size(), files.size());
}

// A hero's badge is the picture of its country's number (0 KP07, 1 KP09, 2 KP10, 3 KP08) and
// carries its kingdom's word: each hero wears the badge of the kingdom it served.
TEST(SampleResourceSet, EachHeroWearsTheBadgeOfItsKingdom)
{
    const char* const badges[] = {"res/KP07.png", "res/KP09.png", "res/KP10.png", "res/KP08.png"};
    const struct
    {
        const char* hero;
        const char* kingdom;
    } heroes[] = {
        {"刘备", "蜀"}, {"关羽", "蜀"}, {"张飞", "蜀"}, {"诸葛亮", "蜀"}, {"赵云", "蜀"}, {"马超", "蜀"},
        {"魏延", "蜀"}, {"曹仁", "魏"}, {"许褚", "魏"}, {"李典", "魏"}, {"孙权", "吴"}, {"周瑜", "吴"},
        {"陆逊", "吴"}, {"吕蒙", "吴"}, {"甘宁", "吴"}, {"黄盖", "吴"}, {"貂蝉", "群"}, {"袁绍", "群"},
    };
    const Json::Value manifest = resgen::SampleResourceMaker::loadManifest(SAMPLE_RESOURCE_MANIFEST);
    std::map<std::string, std::string> captions;
    for (const Json::Value& image : manifest["images"]["sized"])
    {
        captions[image["path"].asString()] = image.get("caption", "").asString();
    }
    std::map<std::string, int> countries;
    for (const Json::Value& row : manifest["heroes"])
    {
        countries[row["name"].asString()] = row.get("country", -1).asInt();
    }
    for (const auto& each : heroes)
    {
        ASSERT_EQ(1u, countries.count(each.hero)) << each.hero;
        const int country = countries[each.hero];
        ASSERT_TRUE(country >= 0 && country < 4) << each.hero << " of country " << country;
        EXPECT_EQ(each.kingdom, captions[badges[country]]) << each.hero << " wears " << badges[country];
    }
}

// An item's main figure stands beside the picture of what it adds to (a weapon attack, armour
// defence, a horse life, an ornament power): each picture carries its word, not a bare emblem.
TEST(SampleResourceSet, EquipmentValueKindsCarryTheirWord)
{
    for (const char* name : {"Gy81.png", "Gy82.png", "Gy83.png", "Gy80.png"})
    {
        EXPECT_NE(resgen::PicturePainter::emblem(name, 36, 36), readFile(kRoot + "res/" + name)) << name;
    }
}

// The enhancement's result reads "level 3 -> 4, attack 48 -> 52" beside a picture of the levels
// gained: the arrows are arrows and each gain's picture says its own number.
TEST(SampleResourceSet, TheEnhancementResultsPicturesSayWhatTheyShow)
{
    EXPECT_EQ(resgen::PicturePainter::glyph("→", 32, 24), readFile(kRoot + "res/arrow_next.png"));
    std::set<std::string> gains;
    for (const char* name : {"Qh_4.png", "Qh_1.png", "Qh_1_1.png", "Qh_2.png", "Qh_2_1.png", "Qh_3.png"})
    {
        EXPECT_NE(resgen::PicturePainter::emblem(name, 60, 60), readFile(kRoot + "res/" + name)) << name;
        gains.insert(readFile(kRoot + "res/" + name));
    }
    EXPECT_EQ(6u, gains.size());
}

// A fragment set's button changes its picture once the set is complete: the two pictures carry
// what the button then does, since the button has no title of its own.
TEST(SampleResourceSet, TheFragmentButtonsPicturesSayHuntAndCompound)
{
    const std::pair<const char*, std::pair<resgen::Rgba, const char*>> faces[] = {
        {"CZ9.png", {resgen::Rgba{135, 92, 14, 255}, "夺宝"}}, {"CZ10.png", {resgen::Rgba{40, 90, 170, 255}, "合成"}}};
    for (const auto& face : faces)
    {
        EXPECT_EQ(resgen::ButtonLook::face(120, 50, face.second.first, face.second.second),
                  readFile(kRoot + "res/" + face.first))
            << face.first;
    }
}

// Tags that the screens show with no text of their own say what they tag: the daily reward's
// day tags, the market's tag of a package's charged price, and the recruit tab's free badge
// and draw markers are no bare plates.
TEST(SampleResourceSet, TagsWithoutALabelCarryTheirWord)
{
    const std::pair<const char*, std::pair<int, int>> tags[] = {
        {"MRJL2.png", {80, 40}}, {"SJ12.png", {120, 30}}, {"SJ24.png", {120, 40}},
        {"SJ25.png", {120, 40}}, {"SJ26.png", {120, 40}}, {"SJ28.png", {160, 40}}};
    for (const auto& tag : tags)
    {
        EXPECT_NE(resgen::PicturePainter::plate(tag.first, tag.second.first, tag.second.second),
                  readFile(kRoot + "res/" + tag.first))
            << tag.first;
    }
}

// The covering toast (the hub's 炼器 says 敬请期待 through it) has an adviser stand at its
// right end with a pointer bobbing over him: bare emblems there read as a stray card.
TEST(SampleResourceSet, TheToastsAdviserIsANamedFigureUnderAPointer)
{
    EXPECT_EQ(resgen::PicturePainter::portrait("军师", 110, 150), readFile(kRoot + "res/XS006_1.png"));
    EXPECT_EQ(resgen::PicturePainter::pointer(48, 48), readFile(kRoot + "res/XS005.png"));
}

// The recruit wheel shows a hero's head and the card beside it the hero's large picture: the
// two must carry one figure, or the card reads as another hero than the wheel's.
TEST(SampleResourceSet, AHerosCardPictureCarriesTheFigureOfItsHead)
{
    const struct
    {
        const char* picture;
        const char* hero;
    } cards[] = {{"res/HERO32.png", "马超"}, {"res/HERO45.png", "许褚"}, {"res/HERO151.png", "貂蝉"}};
    for (const auto& card : cards)
    {
        EXPECT_EQ(resgen::PicturePainter::cardPicture(card.hero, 560, 640), readFile(kRoot + card.picture))
            << card.picture;
    }
}

// A hero's detail shows its description and its card its bonds: every hero of the set has a
// description of its own and at least one bond.
TEST(SampleResourceSet, EveryHeroHasADescriptionAndABond)
{
    StringManager strings;
    ASSERT_EQ(1, strings.Read((kRoot + "res/CH_string.res").c_str()));
    const Json::Value manifest = resgen::SampleResourceMaker::loadManifest(SAMPLE_RESOURCE_MANIFEST);
    std::set<int> bonded;
    for (const Json::Value& fate : manifest["fates"])
    {
        bonded.insert(fate["hero"].asInt());
    }
    std::set<std::string> descriptions;
    for (const Json::Value& hero : manifest["heroes"])
    {
        const int id = hero["id"].asInt();
        const std::string description = strings.GetString(("J" + std::to_string(2 * id)).c_str());
        EXPECT_EQ(std::string::npos, description.find("的说明")) << hero["name"].asString() << ": " << description;
        descriptions.insert(description);
        EXPECT_EQ(1u, bonded.count(id)) << hero["name"].asString() << " has no bond";
    }
    EXPECT_EQ(manifest["heroes"].size(), descriptions.size());
}

// A button's frame stretches by nine slices: its corners are rounded off (clear), its middle
// opaque; pressed is darker than normal and disabled grey, so each state shows.
TEST(SampleResourceSet, ButtonFramesShowTheirStates)
{
    const int kMiddle = 24;
    const std::vector<unsigned char> normal = pixelOf("res/ui/frame_green_normal.png", kMiddle, kMiddle);
    const std::vector<unsigned char> pressed = pixelOf("res/ui/frame_green_pressed.png", kMiddle, kMiddle);
    const std::vector<unsigned char> disabled = pixelOf("res/ui/frame_green_disabled.png", kMiddle, kMiddle);
    ASSERT_EQ(4u, normal.size());
    ASSERT_EQ(4u, pressed.size());
    ASSERT_EQ(4u, disabled.size());
    EXPECT_EQ(0, pixelOf("res/ui/frame_green_normal.png", 0, 0)[3]);
    EXPECT_EQ(255, normal[3]);
    EXPECT_GT(normal[1], normal[0]);
    EXPECT_LT(pressed[0] + pressed[1] + pressed[2], normal[0] + normal[1] + normal[2]);
    EXPECT_EQ(disabled[0], disabled[1]);
    EXPECT_EQ(disabled[1], disabled[2]);
}

// The campaign's playable stage plays a light over its fight button: the light leaves the
// button it lies on to be seen, so its first frame is clear in its middle.
TEST(SampleResourceSet, TheFightButtonsLightLetsTheButtonShow)
{
    const int kFrameMiddle = 32;
    for (const char* sheet : {"res/ui_zhandou.png", "res/anim/ui_zhandou.png"})
    {
        const std::vector<unsigned char> middle = pixelOf(sheet, kFrameMiddle, kFrameMiddle);
        ASSERT_EQ(4u, middle.size()) << sheet;
        EXPECT_LT(middle[3], 128) << sheet;
    }
}

// The pictures of heroes and items tell them apart: nearly every one has a colour of its own.
TEST(SampleResourceSet, ItemPicturesHaveColoursOfTheirOwn)
{
    tinyxml2::XMLDocument document;
    ASSERT_EQ(tinyxml2::XML_SUCCESS, document.LoadFile((kRoot + "res/xml/res.xml").c_str()));
    std::set<std::vector<unsigned char>> edges;
    int portraits = 0;
    for (const tinyxml2::XMLElement* entry = document.FirstChildElement()->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement())
    {
        const std::string image = std::string("res/") + entry->Attribute("img_s");
        // Inside the frame of the smallest picture (a 64-point head), clear of figure and name.
        edges.insert(pixelOf(image, 6, 20));
        ++portraits;
    }
    ASSERT_GT(portraits, 20);
    EXPECT_GT(edges.size(), portraits * 9u / 10);
}

// The width a PNG's header gives.
unsigned int pngWidth(const std::string& path)
{
    const std::string png = readFile(kRoot + path);
    const size_t widthAt = 16;
    if (png.size() < widthAt + 4)
    {
        return 0;
    }
    unsigned int width = 0;
    for (size_t i = widthAt; i < widthAt + 4; ++i)
    {
        width = (width << 8) | static_cast<unsigned char>(png[i]);
    }
    return width;
}

// The height a PNG's header gives.
unsigned int pngHeight(const std::string& path)
{
    const std::string png = readFile(kRoot + path);
    const size_t heightAt = 20;
    if (png.size() < heightAt + 4)
    {
        return 0;
    }
    unsigned int height = 0;
    for (size_t i = heightAt; i < heightAt + 4; ++i)
    {
        height = (height << 8) | static_cast<unsigned char>(png[i]);
    }
    return height;
}

// The line-up and the hero detail clip a hero's portrait to a card of 400 x 540; the place
// (x, y) puts the portrait's corner x - 120 right of the card's left edge and y - 10 below its
// top. A portrait either stands whole on the card or covers all of it: one that straddles an
// edge is cut there, with its name, and on the line-up it runs into the window's edge.
TEST(SampleResourceSet, EveryHeroPortraitStandsWholeOnItsCardOrCoversIt)
{
    const int kCardWidth = 400;
    const int kCardHeight = 540;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(tinyxml2::XML_SUCCESS, document.LoadFile((kRoot + "res/xml/hero_position.xml").c_str()));
    int portraits = 0;
    for (const tinyxml2::XMLElement* place = document.FirstChildElement()->FirstChildElement(); place != nullptr;
         place = place->NextSiblingElement())
    {
        const std::string picture = "res/HERO" + std::to_string(place->IntAttribute("type")) + ".png";
        const int left = place->IntAttribute("x") - 120;
        const int top = place->IntAttribute("y") - 10;
        const int right = left + static_cast<int>(pngWidth(picture));
        const int bottom = top + static_cast<int>(pngHeight(picture));
        const bool whole = left >= 0 && top >= 0 && right <= kCardWidth && bottom <= kCardHeight;
        const bool covering = left <= 0 && top <= 0 && right >= kCardWidth && bottom >= kCardHeight;
        EXPECT_TRUE(whole || covering) << picture << " spans (" << left << ", " << top << ") to (" << right << ", "
                                       << bottom << ")";
        ++portraits;
    }
    EXPECT_GT(portraits, 10);
}

// The detail panels show an item's large picture on a card; a small emblem there is lost.
TEST(SampleResourceSet, ItemLargePicturesAreCardSized)
{
    const unsigned int kCardSized = 96;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(tinyxml2::XML_SUCCESS, document.LoadFile((kRoot + "res/xml/res.xml").c_str()));
    int large = 0;
    for (const tinyxml2::XMLElement* entry = document.FirstChildElement()->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement())
    {
        const std::string image = entry->Attribute("img_l");
        if (image != entry->Attribute("img_s"))
        {
            EXPECT_GE(pngWidth("res/" + image), kCardSized) << image;
            ++large;
        }
    }
    EXPECT_GT(large, 100);
}

// Screens show an item's small picture in a slot of about 80 points, and the daily reward
// shows nothing else of a won item: a picture far smaller leaves one blurred character there.
TEST(SampleResourceSet, ItemSmallPicturesFillTheirSlots)
{
    const unsigned int kSlotSized = 80;
    const int kFirstItemType = 1000;
    const int kFirstNpcType = 8000;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(tinyxml2::XML_SUCCESS, document.LoadFile((kRoot + "res/xml/res.xml").c_str()));
    int small = 0;
    for (const tinyxml2::XMLElement* entry = document.FirstChildElement()->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement())
    {
        const int type = entry->IntAttribute("type");
        if (type >= kFirstItemType && type < kFirstNpcType)
        {
            EXPECT_GE(pngWidth(std::string("res/") + entry->Attribute("img_s")), kSlotSized) << entry->Attribute("img_s");
            ++small;
        }
    }
    EXPECT_GT(small, 100);
}

// The bag shows an item's small picture and its details the large one: two pictures of
// different colours read as two items.
TEST(SampleResourceSet, AnItemsLargePictureIsItsSmallPictureLarger)
{
    const int kNear = 16;
    const int kFirstItemType = 1000;
    const int kFirstNpcType = 8000;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(tinyxml2::XML_SUCCESS, document.LoadFile((kRoot + "res/xml/res.xml").c_str()));
    int pairs = 0;
    for (const tinyxml2::XMLElement* entry = document.FirstChildElement()->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement())
    {
        const std::string small = std::string("res/") + entry->Attribute("img_s");
        const std::string large = std::string("res/") + entry->Attribute("img_l");
        const int type = entry->IntAttribute("type");
        if (small == large || type < kFirstItemType || type >= kFirstNpcType)
        {
            continue;
        }
        // The same place of both, inside the frame and clear of the figure and the name.
        const int smallSide = static_cast<int>(pngWidth(small));
        const int largeSide = static_cast<int>(pngWidth(large));
        const std::vector<unsigned char> smallPixel = pixelOf(small, smallSide * 6 / 80, smallSide / 4);
        const std::vector<unsigned char> largePixel = pixelOf(large, largeSide * 6 / 80, largeSide / 4);
        ASSERT_EQ(4u, smallPixel.size()) << small;
        ASSERT_EQ(4u, largePixel.size()) << large;
        for (int channel = 0; channel < 3; ++channel)
        {
            EXPECT_NEAR(smallPixel[channel], largePixel[channel], kNear) << small << " and " << large;
        }
        ++pairs;
    }
    EXPECT_GT(pairs, 100);
}

// The alert's panel lies over a busy screen: cards and names that show through it mix with
// its question.
TEST(SampleResourceSet, TheAlertsPanelHidesWhatLiesBehindIt)
{
    const std::string panel = "res/DL18.png";
    const int width = static_cast<int>(pngWidth(panel));
    const int height = static_cast<int>(pngHeight(panel));
    ASSERT_GT(width, 0);
    for (const auto& point : {std::make_pair(width / 2, height / 2), std::make_pair(width / 4, height / 3),
                              std::make_pair(width * 3 / 4, height * 2 / 3)})
    {
        EXPECT_EQ(255, pixelOf(panel, point.first, point.second)[3]) << "(" << point.first << ", " << point.second << ")";
    }
}

// The altar lays its picture just above its level, bonus and next-level lines, before their
// values: a mark there reads as the start of a line with nothing after it, a rule across the
// lines reads as what it is.
TEST(SampleResourceSet, TheAltarsPictureOverItsLevelLinesIsARule)
{
    const unsigned int kLinesWidth = 160;
    const unsigned int kThin = 8;
    EXPECT_GE(pngWidth("res/JT2.png"), kLinesWidth);
    EXPECT_LE(pngHeight("res/JT2.png"), kThin);
}

// The columns and rows a picture's ink spans: {left, right, top, bottom}, or empty for none.
std::vector<int> inkSpanOf(const std::string& path)
{
    std::vector<int> span;
    CCImage* image = new CCImage();
    std::string png = readFile(kRoot + path);
    if (!png.empty() && image->initWithImageData(&png[0], static_cast<int>(png.size()), CCImage::kFmtPng))
    {
        int left = image->getWidth();
        int right = -1;
        int top = image->getHeight();
        int bottom = -1;
        for (int y = 0; y < image->getHeight(); ++y)
        {
            for (int x = 0; x < image->getWidth(); ++x)
            {
                if (image->getData()[(y * image->getWidth() + x) * 4 + 3] > 0)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        if (right >= 0)
        {
            span = {left, right, top, bottom};
        }
    }
    image->release();
    return span;
}

// A siege ladder row writes its place with one picture per digit, their middles 53 points
// apart: digits drawn much narrower than that stand apart, and 12 reads as "1 2". The space
// between two digits' ink stays within what a line of figures leaves.
TEST(SampleResourceSet, TheSiegePlaceDigitsReadAsOneNumber)
{
    const int kStep = 53;
    std::vector<std::vector<int>> spans;
    for (int digit = 0; digit <= 9; ++digit)
    {
        const std::string picture = "res/XZ" + std::to_string(19 + digit) + ".png";
        std::vector<int> span = inkSpanOf(picture);
        ASSERT_EQ(4u, span.size()) << picture;
        const int middle = static_cast<int>(pngWidth(picture)) / 2;
        span[0] -= middle;
        span[1] -= middle;
        spans.push_back(span);
    }
    for (int first = 0; first <= 9; ++first)
    {
        for (int second = 0; second <= 9; ++second)
        {
            const int gap = kStep + spans[second][0] - spans[first][1];
            const int inkHeight = spans[second][3] - spans[second][2];
            EXPECT_LE(gap * 5, inkHeight * 2) << first << second << " stand " << gap << " apart";
        }
    }
}

// The star frames ring an item's or a hero's small picture (about 80 points), whether they
// lie over it or under it; a filled frame hides the picture or squares it off, and the same
// frames stand for empty slots, where a ring reads as a slot too.
TEST(SampleResourceSet, StarFramesRingWhatTheyFrame)
{
    const unsigned int kSlotSized = 80;
    for (int frame = 1; frame <= 11; ++frame)
    {
        const std::string path = "res/S_wk" + std::to_string(frame) + ".png";
        const int side = static_cast<int>(pngWidth(path));
        ASSERT_GE(side, static_cast<int>(kSlotSized)) << path;
        EXPECT_EQ(0, pixelOf(path, side / 2, side / 2)[3]) << path << "'s middle";
        EXPECT_EQ(0, pixelOf(path, 0, 0)[3]) << path << "'s corner";
        EXPECT_EQ(255, pixelOf(path, 2, side / 2)[3]) << path << "'s left edge";
        EXPECT_EQ(255, pixelOf(path, side / 2, side - 3)[3]) << path << "'s lower edge";
    }
}

// The talk box shows this picture as the player's own head, the handbook as a hero not yet
// seen and the renown list as an empty slot: a nameless figure serves all three, while a bare
// ring leaves the player's talk with an empty box.
TEST(SampleResourceSet, TheNamelessHeadIsAFigure)
{
    const std::string path = "res/S_wk17.png";
    const int side = static_cast<int>(pngWidth(path));
    EXPECT_EQ(255, pixelOf(path, side / 2, side / 2)[3]) << path << "'s middle";
    EXPECT_EQ(255, pixelOf(path, side / 4, side / 4)[3]) << path << "'s background";
}

// A close button's pictures and the enhancement's gain pictures ("+1" beside the level's
// arrow) show their caption on a bare plate: a figure behind the caption shows through its
// letters as a stray icon and muddles the number. Above the caption, inside the plate's
// border, only the plate lies.
TEST(SampleResourceSet, CaptionedPlatesShowNothingBehindTheirCaption)
{
    const struct
    {
        const char* path;
        int aboveCaptionFrom;
        int aboveCaptionTo;
    } plates[] = {
        {"res/Gy31.png", 6, 20},  {"res/Gy31_P.png", 6, 20}, {"res/Qh_4.png", 7, 15},   {"res/Qh_1.png", 7, 15},
        {"res/Qh_1_1.png", 7, 15}, {"res/Qh_2.png", 7, 15},   {"res/Qh_2_1.png", 7, 15}, {"res/Qh_3.png", 7, 15},
    };
    for (const auto& plate : plates)
    {
        const int side = static_cast<int>(pngWidth(plate.path));
        ASSERT_GT(side, plate.aboveCaptionTo) << plate.path;
        int light = 0;
        for (int y = plate.aboveCaptionFrom; y <= plate.aboveCaptionTo; ++y)
        {
            for (int x = plate.aboveCaptionFrom; x < side - plate.aboveCaptionFrom; ++x)
            {
                const std::vector<unsigned char> pixel = pixelOf(plate.path, x, y);
                light += std::min({pixel[0], pixel[1], pixel[2]}) > 200 ? 1 : 0;
            }
        }
        EXPECT_EQ(0, light) << plate.path << " shows something light above its caption";
    }
}

// The recruit result lays the soul badge over the card of a hero already held: the badge says
// the hero came as souls, where a bare plate reads as a stray box over the hero's figure.
TEST(SampleResourceSet, TheSoulBadgeSaysSouls)
{
    EXPECT_EQ(resgen::PicturePainter::plate("KP26.png", 120, 60, "将魂"), readFile(kRoot + "res/KP26.png"));
}

// The lights the game lays on a control (the new-item badge on a tab, the glow and the sparkle
// of the recharge button) only lighten it: near-white wherever they show, clear at their
// corners, so none reads as a box or a picture of its own over the control.
TEST(SampleResourceSet, LightsOnControlsOnlyLightenThem)
{
    const int kNearWhite = 220;
    for (const char* path : {"res/anim/ui_fang.png", "res/anim/shouchong_glow0.png", "res/anim/shouchong_star0.png"})
    {
        std::string png = readFile(kRoot + path);
        CCImage* image = new CCImage();
        ASSERT_TRUE(!png.empty() && image->initWithImageData(&png[0], static_cast<int>(png.size()), CCImage::kFmtPng))
            << path;
        const int width = image->getWidth();
        const int height = image->getHeight();
        const unsigned char* data = image->getData();
        int dark = 0;
        for (int i = 0; i < width * height; ++i)
        {
            const unsigned char* pixel = data + i * 4;
            // The reader may premultiply a pixel's colour by its opacity.
            const int least = std::min({pixel[0], pixel[1], pixel[2]});
            dark += least * 255 < kNearWhite * pixel[3] ? 1 : 0;
        }
        EXPECT_EQ(0, dark) << path << " darkens or colours what it lies on";
        for (const int corner : {0, width - 1, (height - 1) * width, height * width - 1})
        {
            EXPECT_EQ(0, data[corner * 4 + 3]) << path << "'s corner " << corner;
        }
        image->release();
    }
}

// A hero's portrait carries its name: light letters on the dark plate along its bottom,
// so two heroes' plates differ while the plate of a picture without a name holds none.
TEST(SampleResourceSet, HeroPortraitsCarryTheirNames)
{
    const auto lettersOnPlate = [](const std::string& path) {
        std::vector<bool> letters;
        CCImage* image = new CCImage();
        std::string png = readFile(kRoot + path);
        if (!png.empty() && image->initWithImageData(&png[0], static_cast<int>(png.size()), CCImage::kFmtPng))
        {
            const int width = image->getWidth();
            const int height = image->getHeight();
            for (int y = height * 3 / 4; y < height; ++y)
            {
                for (int x = 0; x < width; ++x)
                {
                    const unsigned char* pixel = image->getData() + (y * width + x) * 4;
                    letters.push_back(pixel[0] > 200 && pixel[1] > 180);
                }
            }
        }
        image->release();
        return letters;
    };
    const std::vector<bool> ganNing = lettersOnPlate("res/TX28.png");
    const std::vector<bool> liDian = lettersOnPlate("res/TX97.png");
    ASSERT_FALSE(ganNing.empty());
    EXPECT_GT(std::count(ganNing.begin(), ganNing.end(), true), 20);
    EXPECT_GT(std::count(liDian.begin(), liDian.end(), true), 20);
    EXPECT_NE(ganNing, liDian);
}

TEST(SampleResourceSet, BothStoredBattlesParse)
{
    for (const char* name : {"battle_1.data", "battle_2.data"})
    {
        game::Battle battle;
        EXPECT_TRUE(battle.ParseFromString(readFile(kRoot + "res/" + name))) << name;
        EXPECT_TRUE(battle.IsInitialized()) << name;
    }
}

// Both stored fights are the player's: the player's side comes with one renown in each.
TEST(SampleResourceSet, TheStoredBattlesGiveThePlayersSideOneRenown)
{
    game::Battle first;
    game::Battle second;
    ASSERT_TRUE(first.ParseFromString(readFile(kRoot + "res/battle_1.data")));
    ASSERT_TRUE(second.ParseFromString(readFile(kRoot + "res/battle_2.data")));
    EXPECT_EQ(first.report().attack().renown(), second.report().attack().renown());
    EXPECT_EQ(first.report().attack().name(), second.report().attack().name());
}

TEST(SampleResourceSet, SoundsDecodeByContentUnderTheirMp3Names)
{
    for (const char* name : {"res/music/back.mp3", "res/music/testButton.mp3", "music/menuSelect.mp3"})
    {
        CDAudioData decoded;
        ASSERT_TRUE(CDloadCafAudioData(kRoot + name, &decoded)) << name;
        EXPECT_GT(decoded.data.size(), 1000u) << name;
    }
}

TEST(SampleResourceSet, UpdatePackageReplacesTheStringTableAndOneTableWithFoldersFirst)
{
    EXPECT_EQ("1.0.1", readFile(kUpdate + "ver_config"));
    const std::vector<std::string> expected = {"res/", "res/CH_string.res", "res/xml/", "res/xml/vip.xml"};
    EXPECT_EQ(expected, archiveNames(kUpdate + "res_config.zip"));
}

TEST(SampleResourceSet, BrokenPackagesAreBrokenTheWayTheirNamesSay)
{
    EXPECT_EQ(nullptr, unzOpen((kUpdate + "res_config_corrupt.zip").c_str()));
    EXPECT_EQ("../escaped.txt", archiveNames(kUpdate + "res_config_escape.zip").at(0));
    EXPECT_EQ(std::vector<std::string>{"res/xml/vip.xml"}, archiveNames(kUpdate + "res_config_nofolder.zip"));
}

// Sheets and armatures need textures, so these run on a headless GL surface with the
// generated set as the resource root.
class SampleResourceReaders : public spritekit::GLTest
{
protected:
    void SetUp() override
    {
        spritekit::GLTest::SetUp();
        CCFileUtilsLinux::setResourceRoot(kRoot);
    }

    void TearDown() override
    {
        CCArmatureDataManager::purge();
        spritekit::GLTest::TearDown();
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setResourceRoot("");
    }
};

TEST_F(SampleResourceReaders, RunSheetHasTwelveFramesOfOneSize)
{
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile("res/anim/run.plist");
    for (int n = 1; n <= 12; ++n)
    {
        const std::string name = "run" + std::to_string(n) + ".png";
        CCSpriteFrame* frame = cache->spriteFrameByName(name.c_str());
        ASSERT_NE(nullptr, frame) << name;
        EXPECT_EQ(48, frame->getRectInPixels().size.width) << name;
        EXPECT_EQ(64, frame->getRectInPixels().size.height) << name;
    }
    EXPECT_EQ(nullptr, cache->spriteFrameByName("run13.png"));
}

TEST_F(SampleResourceReaders, BadgeSheetNamesElevenFramesWithFourDigits)
{
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile("res/anim/ui_fang.plist");
    EXPECT_NE(nullptr, cache->spriteFrameByName("ui_fang0001.png"));
    EXPECT_NE(nullptr, cache->spriteFrameByName("ui_fang0011.png"));
    EXPECT_EQ(nullptr, cache->spriteFrameByName("ui_fang0012.png"));
}

TEST_F(SampleResourceReaders, ColourPickerBuildsFromTheGeneratedSheetWithEachFrameItsOwnSize)
{
    CCControlColourPicker* picker = CCControlColourPicker::create();
    ASSERT_NE(nullptr, picker);
    EXPECT_EQ(200, picker->getBackground()->getContentSize().width);
    EXPECT_EQ(150, picker->getHuePicker()->getBackground()->getContentSize().width);
    EXPECT_EQ(10, picker->getHuePicker()->getSlider()->getContentSize().width);
}

TEST_F(SampleResourceReaders, ArmatureExportLoadsWithItsNamedMovements)
{
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    manager->addArmatureFileInfo("res/anim/niu0.png", "res/anim/niu0.plist", "res/anim/niu.ExportJson");
    ASSERT_NE(nullptr, manager->getArmatureData("niu"));
    CCAnimationData* animation = manager->getAnimationData("niu");
    ASSERT_NE(nullptr, animation);
    EXPECT_EQ((std::vector<std::string>{"stand", "talk"}), animation->movementNames);
    CCMovementData* talk = animation->getMovement("talk");
    ASSERT_NE(nullptr, talk);
    EXPECT_EQ(30, talk->duration);
    EXPECT_TRUE(talk->loop);
    EXPECT_NE(nullptr, CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("niu_bone.png"));
}

// A fight's effect is a burst with clear corners, so a turn shows no square, and it is gone
// at the end of its movement, as the fight leaves it where it played.
TEST_F(SampleResourceReaders, AFightEffectIsABurstThatVanishesOnceItHasPlayed)
{
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    manager->addArmatureFileInfo("res/anim/fan_small_skill_10120.png", "res/anim/fan_small_skill_10120.plist",
                                 "res/anim/fan_small_skill_1012.ExportJson");
    CCAnimationData* animation = manager->getAnimationData("fan_small_skill_1012");
    ASSERT_NE(nullptr, animation);
    CCMovementData* movement = animation->getMovement(animation->movementNames.at(0).c_str());
    ASSERT_NE(nullptr, movement);
    CCMovementBoneData* bone = movement->getMovementBoneData("bone");
    ASSERT_NE(nullptr, bone);
    const int frames = static_cast<int>(bone->frameList.count());
    ASSERT_GE(frames, 2);
    EXPECT_EQ(0, bone->getFrameData(0)->displayIndex);
    EXPECT_EQ(-1, bone->getFrameData(frames - 1)->displayIndex);

    const std::vector<unsigned char> corner = pixelOf("res/anim/fan_small_skill_10120.png", 1, 1);
    const std::vector<unsigned char> middle = pixelOf("res/anim/fan_small_skill_10120.png", 48, 48);
    ASSERT_EQ(4u, corner.size());
    ASSERT_EQ(4u, middle.size());
    EXPECT_EQ(0, corner[3]);
    EXPECT_EQ(255, middle[3]);
}

TEST_F(SampleResourceReaders, ParticleFileMakesAnEmitterWithItsTexture)
{
    CCParticleSystemQuad* emitter = CCParticleSystemQuad::create("res/anim/yinghua.plist");
    ASSERT_NE(nullptr, emitter);
    EXPECT_EQ(30u, emitter->getTotalParticles());
    EXPECT_NE(nullptr, emitter->getTexture());
}

TEST_F(SampleResourceReaders, LoadingArmatureLivesUnderResItself)
{
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    manager->addArmatureFileInfo("res/loading30.png", "res/loading30.plist", "res/loading3.ExportJson");
    EXPECT_NE(nullptr, manager->getAnimationData("loading3"));
}

} // namespace
