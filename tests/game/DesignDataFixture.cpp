/*
 * Puts a test's design, XML and string tables under the resource root inherited from the base
 * fixture, then creates the data manager over them. Tables have to be written before load(), while
 * loadStrings writes and reads its table in one go. TearDown destroys the manager and clears the
 * XML singletons before the base fixture goes, so that one test's rows do not reach the next.
 */
#include "DesignDataFixture.h"

#include "Common/StringManager.h"
#include "Game/Record/CDataManager.h"
#include "xml/XmlHeroExp.h"
#include "xml/XmlHeroPosition.h"
#include "xml/XmlLibao.h"
#include "xml/XmlRankScore.h"
#include "xml/XmlResource.h"
#include "xml/XmlSkillBook.h"
#include "xml/XmlVip.h"
#include "xml/XmlWeiJiaoRule.h"

void DesignDataFixture::TearDown()
{
    CDataManager::Destory();
    clearXmlTables();
    GameShellFixture::TearDown();
}

void DesignDataFixture::writeTable(const std::string& name, const std::string& bytes)
{
    resources.writeFile("res/" + name, bytes);
}

void DesignDataFixture::writeTable(const std::string& name, const resgen::DesignTableWriter& table)
{
    writeTable(name, table.bytes());
}

void DesignDataFixture::writeXml(const std::string& name, const resgen::XmlTableWriter& table)
{
    resources.writeFile("res/xml/" + name, table.bytes());
}

void DesignDataFixture::loadStrings(const resgen::StringTableWriter& table)
{
    resources.writeFile("res/CH_string.res", table.bytes());
    // A fatal assertion in a helper returns from the helper alone: the calling test runs on unless
    // it checks for the failure itself.
    ASSERT_EQ(1, StringManager::GetSingletonPtr()->Read("res/CH_string.res"));
}

CDataManager& DesignDataFixture::load()
{
    CDataManager::Create();
    return *CDataManager::Instance();
}

void DesignDataFixture::clearXmlTables()
{
    XmlLibao::getInstance()->clear();
    XmlSkillBook::getInstance()->clear();
    XmlRankScore::getInstance()->clear();
    XmlWeiJiaoRule::getInstance()->clear();
    XmlVip::getInstance()->clear();
    XmlHeroExp::getInstance()->clear();
    XmlResource::getInstance()->clear();
    XmlHeroPosition::getInstance()->clear();
}
