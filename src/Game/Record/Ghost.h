#ifndef GAME_RECORD_GHOST_H
#define GAME_RECORD_GHOST_H

#include <string>

// A stack of souls of one hero (its type is the hero id, 1-999).
class Ghost final
{
public:
    Ghost();
    ~Ghost() = default;

    virtual std::string getUniqueId() const;
    virtual void setUniqueId(const std::string& uniqueId);
    virtual int getType() const;
    virtual void setType(int type);
    virtual int getCount() const;
    virtual void setCount(int count);

    // The soul whose hero has the higher star in the hero table first; a hero without a row
    // counts as star 0.
    static bool SortByStar(const Ghost* first, const Ghost* second);

private:
    int HeroStar() const;

    std::string m_uniqueId;
    int m_type;
    int m_count;
};

#endif
