/*
 * Parses brace-delimited text into points, sizes and rectangles. Points and sizes go straight
 * through splitWithForm, which checks the shape of the pair. A rectangle first loses its outer
 * braces and is cut at the comma between its two pairs, and each half then takes that same route.
 * Pieces stay text until the shape is accepted, and only then does readNumber convert them.
 */
#include "cocoa/CCNS.h"

#include <cstdlib>
#include <string>
#include <vector>

NS_CC_BEGIN

namespace {

typedef std::vector<std::string> Pieces;

const char kOpenBrace = '{';
const char kCloseBrace = '}';
const char kSeparator = ',';
// A rectangle's text ends at its third closing brace: one per pair, one for itself.
const int kRectClosingBraces = 3;

// The pieces between separators, empty ones kept.
Pieces split(const std::string& text, char separator)
{
    Pieces pieces;
    std::string::size_type start = 0;
    std::string::size_type found;
    while ((found = text.find(separator, start)) != std::string::npos)
    {
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    // Runs even when no separator is left, so the result has at least one piece; "1," gives "1"
    // and an empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

// The two non-empty numbers of a "{a,b}" pair; empty when the text is not such a pair.
Pieces splitWithForm(const std::string& text)
{
    if (text.empty())
    {
        return Pieces();
    }
    // The first opening and the first closing brace delimit the pair, so text before or after them
    // is ignored.
    std::string::size_type open = text.find(kOpenBrace);
    std::string::size_type close = text.find(kCloseBrace);
    if (open == std::string::npos || close == std::string::npos || close < open)
    {
        return Pieces();
    }
    std::string content = text.substr(open + 1, close - open - 1);
    // A second opening brace inside the pair, as in "{{1,2}", rejects the text.
    if (content.empty() || content.find(kOpenBrace) != std::string::npos
        || content.find(kCloseBrace) != std::string::npos)
    {
        return Pieces();
    }
    Pieces pieces = split(content, kSeparator);
    if (pieces.size() != 2 || pieces[0].empty() || pieces[1].empty())
    {
        return Pieces();
    }
    return pieces;
}

float readNumber(const std::string& piece)
{
    // atof returns 0 for text that does not start with a number, so "{a,2}" passes the shape check
    // and reads as 0 and 2.
    return static_cast<float>(std::atof(piece.c_str()));
}

// Index of the n-th closing brace, each searched for after the previous one.
std::string::size_type findNthClosingBrace(const std::string& text, int n)
{
    std::string::size_type found = text.find(kCloseBrace);
    for (int i = 1; i < n && found != std::string::npos; ++i)
    {
        found = text.find(kCloseBrace, found + 1);
    }
    return found;
}

} // namespace

CCRect CCRectFromString(const char* pszContent)
{
    if (pszContent == nullptr)
    {
        return CCRectZero;
    }
    std::string text(pszContent);
    std::string::size_type open = text.find(kOpenBrace);
    // In "{{1,2},{3,4}}" the outer braces are at 0 and 12, which leaves "{1,2},{3,4}" as the
    // content.
    std::string::size_type close = findNthClosingBrace(text, kRectClosingBraces);
    if (open == std::string::npos || close == std::string::npos || close < open)
    {
        return CCRectZero;
    }
    std::string content = text.substr(open + 1, close - open - 1);
    std::string::size_type originEnd = content.find(kCloseBrace);
    if (originEnd == std::string::npos)
    {
        return CCRectZero;
    }
    // Searching from the origin's closing brace skips the comma inside the first pair: in
    // "{1,2},{3,4}" that brace is at 4 and the cut falls at 5.
    std::string::size_type comma = content.find(kSeparator, originEnd);
    if (comma == std::string::npos)
    {
        return CCRectZero;
    }
    Pieces origin = splitWithForm(content.substr(0, comma));
    Pieces size = splitWithForm(content.substr(comma + 1));
    if (origin.empty() || size.empty())
    {
        return CCRectZero;
    }
    return CCRect(readNumber(origin[0]), readNumber(origin[1]),
                  readNumber(size[0]), readNumber(size[1]));
}

CCPoint CCPointFromString(const char* pszContent)
{
    // A std::string must not be built from a null pointer, so null is replaced before the call.
    Pieces pieces = splitWithForm(pszContent ? pszContent : "");
    if (pieces.empty())
    {
        return CCPointZero;
    }
    return CCPoint(readNumber(pieces[0]), readNumber(pieces[1]));
}

CCSize CCSizeFromString(const char* pszContent)
{
    Pieces pieces = splitWithForm(pszContent ? pszContent : "");
    if (pieces.empty())
    {
        return CCSizeZero;
    }
    return CCSize(readNumber(pieces[0]), readNumber(pieces[1]));
}

NS_CC_END
