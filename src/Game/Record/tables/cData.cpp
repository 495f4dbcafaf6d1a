/*
 * Keeps a table's rows with one index by id and one by star. ReadS resolves the name and calls the
 * subclass's Read, which appends through AddRow and AddStar; the star index is sorted only after
 * that, so calling Read directly leaves it in file order.
 */
#include "Game/Record/tables/cData.h"

#include <algorithm>

#include "ccMacros.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

namespace {

const char* const kNoRow = "cData: no row %d in %s";

} // namespace

cData::~cData() = default;

int cData::ReadS(const char* file)
{
    m_name = file ? file : "";
    const std::string path = engine2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(m_name.c_str());
    const int result = Read(path.c_str());
    std::sort(m_starIndex.begin(), m_starIndex.end(),
              [](const std::unique_ptr<cDSItem>& a, const std::unique_ptr<cDSItem>& b) {
                  return cDSItem::my_sort(a.get(), b.get());
              });
    return result;
}

const void* cData::GetItem(int id) const
{
    const auto found = m_byId.find(id);
    if (found == m_byId.end())
    {
        engine2d::CCLog(kNoRow, id, m_name.c_str());
        return nullptr;
    }
    // The row's type is lost here, so the caller must cast to the type this table reads.
    return found->second;
}

bool cData::HasItem(int id) const
{
    return m_byId.find(id) != m_byId.end();
}

int cData::GetItemNum() const
{
    return static_cast<int>(m_rows.size());
}

int cData::GetSNum() const
{
    return static_cast<int>(m_starIndex.size());
}

int cData::GetSItem(int index) const
{
    CCAssert(index >= 0 && index < GetSNum(), "star index out of range");
    return m_starIndex[static_cast<size_t>(index)]->id;
}

void cData::AddRow(int32_t id, std::shared_ptr<const void> row)
{
    // The raw pointer is taken before the move empties row, and stays valid because m_rows keeps
    // the object. A repeated id adds to GetItemNum but not to this index.
    m_byId.emplace(id, row.get());
    m_rows.push_back(std::move(row));
}

void cData::AddStar(int32_t id, int32_t star)
{
    m_starIndex.emplace_back(new cDSItem(id, star));
}
