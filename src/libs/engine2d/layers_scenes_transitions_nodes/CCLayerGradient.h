#ifndef ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYERGRADIENT_H
#define ENGINE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYERGRADIENT_H

#include "layers_scenes_transitions_nodes/CCLayerColor.h"

NS_CC_BEGIN

// A colour layer whose corners run from a start colour to an end colour along a
// direction. The start colour is the layer's own colour.
class CCLayerGradient : public CCLayerColor
{
public:
    CCLayerGradient();
    virtual ~CCLayerGradient();

    // Opaque black to opaque black.
    static CCLayerGradient* create();
    // From the top edge (start) to the bottom edge (end).
    static CCLayerGradient* create(const ccColor4B& start, const ccColor4B& end);
    static CCLayerGradient* create(const ccColor4B& start, const ccColor4B& end, const CCPoint& v);

    using CCLayerColor::initWithColor;
    bool init() override;
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end);
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& v);

    virtual const ccColor3B& getStartColor();
    virtual void setStartColor(const ccColor3B& color);
    virtual const ccColor3B& getEndColor();
    virtual void setEndColor(const ccColor3B& color);
    virtual GLubyte getStartOpacity();
    virtual void setStartOpacity(GLubyte opacity);
    virtual GLubyte getEndOpacity();
    virtual void setEndOpacity(GLubyte opacity);
    virtual const CCPoint& getVector();
    virtual void setVector(const CCPoint& vector);
    // On, the corners the direction points from and to get the pure start and end colours
    // whatever the direction; off, only a diagonal direction reaches them.
    virtual void setCompressedInterpolation(bool compress);
    virtual bool isCompressedInterpolation();

protected:
    void updateColor() override;

    ccColor3B m_endColor;
    GLubyte m_cStartOpacity;
    GLubyte m_cEndOpacity;
    CCPoint m_AlongVector;
    bool m_bCompressedInterpolation;
};

NS_CC_END

#endif
