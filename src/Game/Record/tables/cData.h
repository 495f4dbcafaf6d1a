#ifndef GAME_RECORD_CDATA_H
#define GAME_RECORD_CDATA_H

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Game/Record/tables/RecordReader.h"
#include "Game/Record/rows/cDSItem.h"

// A design table read from one binary file: rows in file order, an index by id that keeps
// the first row of a repeated id, and for the tables of starred items an index by star.
class cData
{
public:
    cData() = default;
    virtual ~cData();
    cData(const cData&) = delete;
    cData& operator=(const cData&) = delete;

    // Reads the resource file through the file lookup, then orders the star index highest
    // star first; returns what Read returned.
    int ReadS(const char* file);
    // Reads the file at the full path; returns 1.
    virtual int Read(const char* path) = 0;
    virtual int GetType() const = 0;

    // The first row with the id; null, with a log line naming the table, when there is none.
    const void* GetItem(int id) const;
    // Whether a row has the id; no log line either way.
    bool HasItem(int id) const;
    int GetItemNum() const;
    int GetSNum() const;
    // The id of the star index entry at the index (0 <= index < GetSNum()).
    int GetSItem(int index) const;

protected:
    // Reads records until the file ends. Row::ReadFields fills one row; a cut record is
    // dropped. With `starOf`, each row also gets a star index entry.
    template <class Row>
    void ReadRecords(const char* path, int (*starOf)(const Row&) = nullptr)
    {
        RecordReader in(path);
        while (in.BeginRecord())
        {
            std::unique_ptr<Row> row(new Row());
            if (!Row::ReadFields(in, *row))
            {
                return;
            }
            const Row& kept = *row;
            AddRow(kept.id, std::shared_ptr<const void>(std::move(row)));
            if (starOf)
            {
                AddStar(kept.id, starOf(kept));
            }
        }
    }

    // The table owns the row from here on; a repeated id keeps the earlier row in the index.
    void AddRow(int32_t id, std::shared_ptr<const void> row);
    void AddStar(int32_t id, int32_t star);

    // The rows in file order.
    const std::vector<std::shared_ptr<const void>>& Rows() const { return m_rows; }

private:
    // The rows in file order; each pointer deletes its row as the row's own type.
    std::vector<std::shared_ptr<const void>> m_rows;
    std::vector<std::unique_ptr<cDSItem>> m_starIndex;
    std::unordered_map<int32_t, const void*> m_byId;
    // The resource name, for log lines.
    std::string m_name;
};

#endif
