#ifndef GAME_XML_XMLRANKSCORE_H
#define GAME_XML_XMLRANKSCORE_H

#include <vector>

// An arena rank band: a rank within [min, max] earns the score.
struct st_rank_score
{
    int min;
    int max;
    int score;
};

// "res/xml/rank_score.xml": the bands in file order, all kept.
class XmlRankScore
{
public:
    static XmlRankScore* getInstance();

    void loadXml();
    // Keeps the list's storage.
    void clear();

    // The score of the first band holding the rank; 0 when none does.
    int getScoreByRank(int rank) const;

private:
    std::vector<st_rank_score> m_bands;
};

#endif
