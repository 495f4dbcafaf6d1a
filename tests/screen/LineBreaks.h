#ifndef TESTS_SCREEN_LINEBREAKS_H
#define TESTS_SCREEN_LINEBREAKS_H

// Where a text label breaks its lines, laid out as the label's texture was: a number (digits
// with ':', '/' or '.' inside, such as a clock or a count out of a total) or a term in 【】
// split over two lines no longer reads as one.

#include <string>
#include <vector>

namespace engine2d {
class CCLabelTTF;
}

namespace screentest {

class LineBreaks
{
public:
    // The numbers and bracketed terms of the label's text that its wrapping splits, each as
    // the two parts the lines show joined by " / ".
    static std::vector<std::string> splitWords(engine2d::CCLabelTTF* label);
    // The same for a text laid out in a font within a width in pixels (0: unbounded).
    static std::vector<std::string> splitWords(const std::string& text, const char* fontName, int pixelSize,
                                               int maxWidth);
};

} // namespace screentest

#endif
