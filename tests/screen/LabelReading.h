#ifndef TESTS_SCREEN_LABELREADING_H
#define TESTS_SCREEN_LABELREADING_H

// Whether a player can read every text a screen shows: each label that is in sight lies
// inside the screen, lies clear of the other labels unless a panel drawn between them
// covers the one below, stands out from the pixels under it by the web accessibility
// contrast ratio, and, in a message box, lies on the box's panel.

#include <string>
#include <vector>

#include "ScreenFrame.h"
#include "cocoa/CCGeometry.h"

namespace engine2d {
class CCNode;
}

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

    // A label in sight: its node, text, where it shows (cut to what clips it), the colour
    // of its text and of its outline, if any, its text height and the message box it is in.
    struct SeenLabel
    {
        engine2d::CCNode* node;
        std::string text;
        engine2d::CCRect rect;
        bool hasTextColour;
        testkit::RGBA colour;
        bool outlined;
        float textHeight;
        engine2d::CCNode* messageBox;
        size_t drawn;
    };

private:
    void collect(engine2d::CCNode* scene);
    void checkInsideScreen(const SeenLabel& label, const std::string& screen, std::vector<std::string>& out) const;
    void checkContrast(const SeenLabel& label, const std::string& screen, std::vector<std::string>& out) const;
    void checkOverlaps(const std::string& screen, std::vector<std::string>& out) const;
    void checkMessageBoxPanel(const SeenLabel& label, const std::string& screen, std::vector<std::string>& out) const;

    const ScreenFrame& m_shown;
    const ScreenFrame& m_under;
    const engine2d::CCRect m_screen;
    std::vector<engine2d::CCNode*> m_order;
    std::vector<SeenLabel> m_labels;
};

} // namespace screentest

#endif
