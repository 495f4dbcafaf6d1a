#ifndef GAME_RECORD_HANDBOOK_RECORD_H
#define GAME_RECORD_HANDBOOK_RECORD_H

#include <string>
#include <vector>

#include "Game/Record/lists/handbook_item.h"

// The handbook's groups.
enum hb_select_t
{
    hb_select_hero = 0,
    hb_select_equipment = 1,
    hb_select_skill = 2
};

// The player's collection book: every hero, skill and equipment item with what the player
// knows of it, kept in a file of its own per account (named after the account stored under
// the setting "bin") and brought up to date from the player record and from fights.
//
// The book remembers the account it was loaded for and is always saved under that name, so
// a login under another account cannot file one player's book under another's name.
class handbook_record
{
public:
    // Makes the instance when there is none. When one exists for another account than the
    // one now stored under "bin", saves it under its own account and loads the other's.
    static void create();
    // The instance, made first when there is none.
    static handbook_record* instance();
    // Saves the book and deletes the instance, when there is one.
    static void destory();
    // Saves the book when there is one; for the moment the application goes to the
    // background, after which the system may end the process without a word.
    static void save_instance();

    virtual ~handbook_record();
    handbook_record(const handbook_record&) = delete;
    handbook_record& operator=(const handbook_record&) = delete;

    // 1 when the file is in place, 0 when it could not be written (logged).
    int save_file();
    // 1 when the account's book was read whole; 0 when there is none or it is damaged
    // (logged), leaving the book empty.
    int load_file();
    // Every eligible entry of the design tables, unknown.
    void load_from_conf();
    // Stops the program for a value outside the three groups.
    std::vector<handbook_item*>& get_vec_by_select_type(hb_select_t select);
    // Marks everything the player holds.
    void check_self();
    // Records that the player met (seen) or owns the id; always 1.
    int check_by_id(int id, handbook_state_t state);

    // The account whose book this is.
    const std::string& get_account() const { return m_account; }

private:
    handbook_record();

    void clear();
    void load();

    std::vector<handbook_item*> m_heroes;
    std::vector<handbook_item*> m_equipment;
    std::vector<handbook_item*> m_skills;
    std::string m_account;
};

extern handbook_record* g_handbook_record;

#endif
