/*
 * Stores a soul stack's unique id, type and count, and ranks stacks by a star that is looked up in
 * the hero table at each comparison.
 */
#include "Game/Record/Ghost.h"

#include "Game/Record/CDataManager.h"

Ghost::Ghost()
    : m_type(0)
    , m_count(0)
{
}

std::string Ghost::getUniqueId() const
{
    return m_uniqueId;
}

void Ghost::setUniqueId(const std::string& uniqueId)
{
    m_uniqueId = uniqueId;
}

int Ghost::getType() const
{
    return m_type;
}

void Ghost::setType(int type)
{
    m_type = type;
}

int Ghost::getCount() const
{
    return m_count;
}

void Ghost::setCount(int count)
{
    m_count = count;
}

bool Ghost::SortByStar(const Ghost* first, const Ghost* second)
{
    // Equal stars compare false both ways, which std::sort needs.
    return first->HeroStar() > second->HeroStar();
}

int Ghost::HeroStar() const
{
    const CDataManager* data = CDataManager::Instance();
    const cHeroItem* row = data ? data->GetHero(m_type) : nullptr;
    return row ? row->star : 0;
}
