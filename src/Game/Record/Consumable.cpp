/*
 * Builds a prop from its design id: the name and the star come from the design tables through
 * CDataManager, the two image names from the res.xml entry. Later calls read and write the stored
 * fields, apart from setType, which fetches a new name, and GetStar, which goes back to the table.
 */
#include "Game/Record/Consumable.h"

#include "Game/Record/CDataManager.h"
#include "xml/XmlResource.h"

Consumable::Consumable(int id)
    : m_name(NameOf(id))
    , m_type(id)
    , m_star(0)
    , m_value(0)
    , m_count(0)
    , m_tableId(id)
{
    const st_resource* resource = XmlResource::getInstance()->getResByType(id);
    if (resource)
    {
        m_smallImage = resource->img_s;
        m_bigImage = resource->img_l;
    }
    // GetStar looks its row up by m_tableId, so that field must be set before this call; the
    // initialiser list has done so.
    m_star = GetStar();
}

std::string Consumable::getUniqueId() const
{
    return m_uniqueId;
}

void Consumable::setUniqueId(const std::string& uniqueId)
{
    m_uniqueId = uniqueId;
}

std::string Consumable::getName() const
{
    return m_name;
}

void Consumable::setName(const std::string& name)
{
    m_name = name;
}

int Consumable::getType() const
{
    return m_type;
}

void Consumable::setType(int type)
{
    m_type = type;
    m_name = NameOf(type);
}

int Consumable::getStar() const
{
    return m_star;
}

void Consumable::setStar(int star)
{
    m_star = star;
}

int Consumable::getValue() const
{
    return m_value;
}

void Consumable::setValue(int value)
{
    m_value = value;
}

int Consumable::getCount() const
{
    return m_count;
}

void Consumable::setCount(int count)
{
    m_count = count;
}

const char* Consumable::GetSImageName() const
{
    return m_smallImage.c_str();
}

const char* Consumable::GetBImageName() const
{
    return m_bigImage.c_str();
}

int Consumable::GetStar() const
{
    const CDataManager* data = CDataManager::Instance();
    const cConsumablesItem* row = data ? data->GetConsumables(m_tableId) : nullptr;
    return row ? row->grade : 0;
}

bool Consumable::SortByStar(const Consumable* first, const Consumable* second)
{
    // Strictly greater, so two props of equal star compare false both ways, as std::sort requires.
    return first->getStar() > second->getStar();
}

std::string Consumable::NameOf(int id)
{
    const CDataManager* data = CDataManager::Instance();
    return data ? data->GetNameByID(id) : std::string();
}
