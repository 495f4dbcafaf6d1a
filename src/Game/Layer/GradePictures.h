#ifndef GAME_GAME_LAYER_GRADEPICTURES_H
#define GAME_GAME_LAYER_GRADEPICTURES_H

// The picture and cost tables of the hero and battle screens, indexed by star grade, item
// kind, country or levels gained. Grades, kinds and countries come from design tables and
// server replies that can arrive with an update, so an index outside its table gives no
// picture (null) or no cost (false) and one log line naming the table and the index.
class GradePictures
{
public:
    // The most stars a grade draws, one picture each.
    static constexpr int kMostStars = 6;

    // Star grade 2-6.
    static const char* cardFrame(int grade);
    static const char* cardBack(int grade);
    static const char* skillFrame(int grade);
    static const char* talentFrame(int grade);
    // Item kind 0 skill, 1 weapon, 2 armour, 3 mount, 4 ornament.
    static const char* kindBadge(int kind);
    // 0 a plain value, 1-4 the percentage passives.
    static const char* valuePicture(int index);
    // Item kind 1-4.
    static const char* enhanceKindPicture(int kind);
    // Levels gained by one enhancement, 1-6.
    static const char* enhanceResult(int gain);
    // Country 0-3.
    static const char* countryBadge(int country);
    // The star armature of a hero grade 2-6 and its count of sheet files.
    static const char* starAnimation(int grade, int& sheets);
    // The frame of an item or hero of star grade 2-6.
    static const char* itemFrame(int grade);
    // The silver one enhancement of an item of grade 2-6 at a level of 1 or more costs.
    static bool enhanceCost(int id, int level, int grade, int& cost);
    // Hero grade 2-6.
    static const char* starStrip(int grade);
    // The souls awakening a hero of grade 2-6 from stage 0-9 costs.
    static bool awakeningCost(int grade, int stage, int& souls);
    // The souls recruiting a hero of grade 2-6 costs.
    static bool recruitCost(int grade, int& souls);
    // The value picture of a team slot's item, slots 4 weapon to 7 ornament.
    static const char* slotValuePicture(int slot);
    // The stars a grade draws: the grade itself within 0 to kMostStars, else none.
    static int starCount(int grade);
    // The potential reaching stage 1-10 grants; 0 outside.
    static int awakeningPotential(int stage);
    // The altar experience one hero, or one soul, of grade 2-6 gives.
    static bool altarHeroExp(int grade, int& exp);
    static bool altarSoulExp(int grade, int& exp);
};

#endif
