#ifndef TESTS_SCREEN_LABELREADING_H
#define TESTS_SCREEN_LABELREADING_H

// Whether a player can read every text a screen shows: each label that is in sight lies
// inside the screen, its letters (and the button it is the caption of) keep clear of the
// screen's edges, and no clip at the screen's
// edge hides a part of it that runs on past the edge (a list's view and a marquee's window
// roll texts through on purpose), it lies inside the panel it belongs to (in a message box,
// on the box's panel), that panel lies whole inside the screen, the text reaches over no edge
// of a button it is not part of and keeps clear of the sides of the button it lies on, no
// picture of another widget drawn above it hides part of it, it lies clear of the other
// labels unless a panel drawn between them covers the one below, it stands out from the
// pixels under it by the web accessibility contrast ratio, and its lines split no number and
// no term in 【】. A text laid on a dialog's board image stands on that board: a board that
// draws nothing leaves the dialog's texts floating over the screen beneath.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ScreenFrame.h"
#include "cocoa/CCGeometry.h"

namespace engine2d {
class CCNode;
namespace extension {
class UIImageView;
}
} // namespace engine2d

namespace screentest {

class LabelReading
{
public:
    // The least contrast ratio of a text and what lies under it, and the lesser one that
    // large text (this many pixels high or more) needs.
    static constexpr double kLeastContrast = 4.5;
    static constexpr double kLeastLargeContrast = 3.0;
    static constexpr float kLargeTextHeight = 24.0f;

    // `shown` is the frame as drawn; `underLabels` the same frame drawn with every label
    // hidden, so that the pixels under each text are known.
    LabelReading(engine2d::CCNode* scene, const ScreenFrame& shown, const ScreenFrame& underLabels);

    // One line per fault, naming the screen, the label's text and the figures.
    std::vector<std::string> faults(const std::string& screen) const;

    // The web accessibility formula: (lighter + 0.05) / (darker + 0.05) of the relative
    // luminances of two sRGB colours.
    static double contrastRatio(const testkit::RGBA& a, const testkit::RGBA& b);
    // Hides every shown label under the node, or shows those again; returns what it hid.
    static std::vector<engine2d::CCNode*> hideLabels(engine2d::CCNode* scene);
    static void showAgain(const std::vector<engine2d::CCNode*>& hidden);

    // A label in sight: its node, text, where it shows (cut to what clips it) and where its
    // whole box lies, the colour of its text and of its outline, if any, its text height, the
    // message box it is in, its place in the drawing order, the picture drawn above it that
    // hides part of it (empty when none does) and the bounds of the pixels its letters change.
    struct SeenLabel
    {
        engine2d::CCNode* node;
        std::string text;
        engine2d::CCRect rect;
        engine2d::CCRect wholeRect;
        bool hasTextColour;
        testkit::RGBA colour;
        bool outlined;
        float textHeight;
        engine2d::CCNode* messageBox;
        size_t drawn;
        engine2d::CCRect partCover;
        engine2d::CCRect ink;
    };

    // A solid picture as drawn: where it stands in the drawing order, the part of it its
    // clips let show and whether it is an effect in motion.
    struct Cover
    {
        size_t drawn;
        engine2d::CCNode* node;
        engine2d::CCRect shown;
        bool moving;
    };

    // A shown button as drawn: where its picture stands in the drawing order, its name, where
    // it lies and whether it takes touches.
    struct Control
    {
        size_t drawn;
        engine2d::CCNode* renderer;
        std::string name;
        engine2d::CCRect rect;
        bool pressable;
    };

private:
    void collect(engine2d::CCNode* scene);
    void collectControls(engine2d::CCNode* scene);
    void collectLayoutWidgets(engine2d::CCNode* node);
    bool rollsThrough(engine2d::CCNode* clip) const;
    bool rollsThroughAny(engine2d::CCNode* node) const;
    bool cutAtScreenEdge(const SeenLabel& label, engine2d::CCRect& clip) const;
    bool runsOffScreen(const SeenLabel& label) const;
    void checkInsideScreen(const SeenLabel& label, const std::string& screen, std::vector<std::string>& out) const;
    void checkInsidePanel(const SeenLabel& label, const std::string& screen, std::vector<std::string>& out) const;
    void checkPanelInsideScreen(const SeenLabel& label, engine2d::CCNode* panel, const std::string& screen,
                                std::vector<std::string>& out) const;
    void checkClearOfScreenEdges(const SeenLabel& label, const std::string& screen, std::vector<std::string>& out) const;
    bool liesOn(const SeenLabel& label, const Control& control) const;
    const Control* buttonUnder(const SeenLabel& label) const;
    void checkInsetInItsButton(const SeenLabel& label, const std::string& screen, std::vector<std::string>& out) const;
    static bool inMarquee(engine2d::CCNode* node);
    void checkClearOfControls(const SeenLabel& label, const std::string& screen, std::vector<std::string>& out) const;
    void checkUncovered(const SeenLabel& label, const std::string& screen, std::vector<std::string>& out) const;
    void checkLineBreaks(const SeenLabel& label, const std::string& screen, std::vector<std::string>& out) const;
    engine2d::CCNode* panelOf(const SeenLabel& label) const;
    engine2d::CCNode* uppermostPanel(engine2d::CCNode* found, const SeenLabel& label) const;
    void checkContrast(const SeenLabel& label, const std::string& screen, std::vector<std::string>& out) const;
    void checkOverlaps(const std::string& screen, std::vector<std::string>& out) const;
    void checkMessageBoxPanel(const SeenLabel& label, const std::string& screen, std::vector<std::string>& out) const;
    void checkOnItsBoard(const SeenLabel& label, const std::string& screen, std::vector<std::string>& out) const;
    bool isBoard(engine2d::extension::UIImageView* image, const SeenLabel& label) const;

    const ScreenFrame& m_shown;
    const ScreenFrame& m_under;
    const engine2d::CCRect m_screen;
    std::vector<engine2d::CCNode*> m_order;
    std::unordered_map<engine2d::CCNode*, size_t> m_drawnAt;
    std::vector<Cover> m_covers;
    std::vector<Control> m_controls;
    // The clipping renderers of the lists the player scrolls, whose rows may show in part.
    std::unordered_set<engine2d::CCNode*> m_listViews;
    // The image views of the editor layouts, by their renderers.
    std::unordered_map<engine2d::CCNode*, engine2d::extension::UIImageView*> m_imageViews;
    std::vector<SeenLabel> m_labels;
};

} // namespace screentest

#endif
