/*
 * Reads rank bands into a list and finds a rank's score by walking it from the front. Loading
 * appends, so a reload without clear leaves the old bands ahead of the new.
 */
#include "xml/XmlRankScore.h"

#include "xml/XmlTableFile.h"

XmlRankScore* XmlRankScore::getInstance()
{
    static XmlRankScore instance;
    return &instance;
}

void XmlRankScore::loadXml()
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = XmlTableFile::Open("rank_score.xml", document);
    if (!root)
    {
        return;
    }
    for (const tinyxml2::XMLElement* band = root->FirstChildElement(); band; band = band->NextSiblingElement())
    {
        m_bands.push_back(st_rank_score{XmlTableFile::IntOf(band, "min"), XmlTableFile::IntOf(band, "max"),
                                        XmlTableFile::IntOf(band, "score")});
    }
}

void XmlRankScore::clear()
{
    m_bands.clear();
}

int XmlRankScore::getScoreByRank(int rank) const
{
    for (const st_rank_score& band : m_bands)
    {
        // Both ends belong to the band: with 1 to 10 before 10 to 20, rank 10 gets the first
        // score.
        if (band.min <= rank && rank <= band.max)
        {
            return band.score;
        }
    }
    return 0;
}
