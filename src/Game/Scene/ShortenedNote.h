#ifndef GAME_SCENE_SHORTENEDNOTE_H
#define GAME_SCENE_SHORTENEDNOTE_H

#include <cstddef>
#include <string>

namespace engine2d {
namespace extension {
class Layout;
class UILabel;
class UIWidget;
} // namespace extension
} // namespace engine2d

// Says once, in one label at the foot of a list panel, that a reply held more rows than the
// list can show and how many it shows. A later reply that fits takes the label away again.
// The label stands on a dark plate of its own, since it lies over whatever rows scroll past.
class ShortenedNote
{
public:
    static constexpr const char* kTextKey = "LIST_SHORTENED";
    static constexpr int kFontSize = 22;

    // The note's text: the key's format filled with the rows shown and the rows received.
    static std::string textOf(size_t shown, size_t received);

    ShortenedNote() = default;
    ~ShortenedNote();
    ShortenedNote(const ShortenedNote&) = delete;
    ShortenedNote& operator=(const ShortenedNote&) = delete;

    // The panel the note belongs to; a label made for an earlier panel is forgotten.
    void attach(engine2d::extension::UIWidget* panel);
    // Shows the note when fewer rows are shown than were received, and takes it away otherwise.
    void say(size_t shown, size_t received);

    // The note's label while it is shown, else null.
    engine2d::extension::UILabel* getLabel() const { return m_label; }

private:
    void remove();
    void fitPlate();

    engine2d::extension::UIWidget* m_panel = nullptr;
    engine2d::extension::UILabel* m_label = nullptr;
    engine2d::extension::Layout* m_plate = nullptr;
};

#endif
