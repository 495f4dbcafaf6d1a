#ifndef GAME_RECORD_CONSUMABLE_H
#define GAME_RECORD_CONSUMABLE_H

#include <string>

// A stack of props of one type (ids 6000-6999). The stored star, read from the prop's row
// when it is built, is what the bag sorts by; GetStar reads the row of the id it was built
// with each time.
class Consumable final
{
public:
    explicit Consumable(int id);
    ~Consumable() = default;

    virtual std::string getUniqueId() const;
    virtual void setUniqueId(const std::string& uniqueId);
    virtual std::string getName() const;
    virtual void setName(const std::string& name);
    virtual int getType() const;
    // Stores the type and takes its name; the table id and the star stay.
    virtual void setType(int type);
    virtual int getStar() const;
    virtual void setStar(int star);
    virtual int getValue() const;
    virtual void setValue(int value);
    virtual int getCount() const;
    virtual void setCount(int count);

    const char* GetSImageName() const;
    const char* GetBImageName() const;
    // The grade of the row of the id the prop was built with; 0 when the row is missing.
    int GetStar() const;

    // Highest stored star first.
    static bool SortByStar(const Consumable* first, const Consumable* second);

private:
    static std::string NameOf(int id);

    std::string m_uniqueId;
    std::string m_name;
    int m_type;
    int m_star;
    int m_value;
    int m_count;
    std::string m_smallImage;
    std::string m_bigImage;
    int m_tableId;
};

#endif
