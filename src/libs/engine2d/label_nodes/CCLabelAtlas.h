#ifndef ENGINE2D_LABEL_NODES_CCLABELATLAS_H
#define ENGINE2D_LABEL_NODES_CCLABELATLAS_H

#include <string>

#include "base_nodes/CCAtlasNode.h"
#include "base_nodes/CCLabelProtocol.h"

NS_CC_BEGIN

// A fixed-width label drawn from a char map: one image cut into equal cells, one cell per
// character code counted from a start character. Each byte of the text is one quad.
class CCLabelAtlas : public CCAtlasNode, public CCLabelProtocol
{
public:
    CCLabelAtlas();
    virtual ~CCLabelAtlas();

    static CCLabelAtlas* create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);
    // From a description property list naming the char map and its cells.
    static CCLabelAtlas* create(const char* string, const char* fntFile);

    bool initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);
    // False when the description or its char map cannot be loaded.
    bool initWithString(const char* theString, const char* fntFile);

    virtual void updateAtlasValues() override;
    virtual void setString(const char* label) override;
    virtual const char* getString(void) override;

protected:
    std::string m_sString;
    unsigned int m_uMapStartChar;
};

NS_CC_END

#endif
