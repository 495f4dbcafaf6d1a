#ifndef ENGINE2D_BASE_NODES_CCNODE_H
#define ENGINE2D_BASE_NODES_CCNODE_H

#include "CCTimer.h"
#include "cocoa/CCAffineTransform.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCGeometry.h"
#include "shaders/ccGLStateCache.h"

NS_CC_BEGIN

class CCCamera;
class CCScheduler;
class CCActionManager;
class CCAction;
class CCComponent;
class CCComponentContainer;
class CCGLProgram;
class CCGridBase;
class CCTouch;

// The tag of a node nobody has named.
enum {
    kCCNodeTagInvalid = -1,
};

// The element of the scene graph: geometry, a place in the tree, drawing, and the
// scheduling, action and script services every drawn object of the engine uses.
class CCNode : public CCObject
{
public:
    CCNode();
    virtual ~CCNode();

    static CCNode* create();
    virtual bool init();

    const char* description();

    // Ordering among siblings.
    virtual void setZOrder(int zOrder);
    virtual void _setZOrder(int z);
    virtual int getZOrder();
    virtual void setVertexZ(float vertexZ);
    virtual float getVertexZ();

    // Geometry.
    virtual void setScaleX(float fScaleX);
    virtual float getScaleX();
    virtual void setScaleY(float fScaleY);
    virtual float getScaleY();
    virtual void setScale(float scale);
    virtual float getScale();
    virtual void setScale(float fScaleX, float fScaleY);
    virtual void setPosition(const CCPoint& position);
    virtual const CCPoint& getPosition();
    virtual void setPosition(float x, float y);
    virtual void getPosition(float* x, float* y);
    virtual void setPositionX(float x);
    virtual float getPositionX();
    virtual void setPositionY(float y);
    virtual float getPositionY();
    virtual void setSkewX(float fSkewX);
    virtual float getSkewX();
    virtual void setSkewY(float fSkewY);
    virtual float getSkewY();
    virtual void setAnchorPoint(const CCPoint& anchorPoint);
    virtual const CCPoint& getAnchorPoint();
    virtual const CCPoint& getAnchorPointInPoints();
    virtual void setContentSize(const CCSize& contentSize);
    virtual const CCSize& getContentSize() const;
    virtual void setVisible(bool visible);
    virtual bool isVisible();
    virtual void setRotation(float fRotation);
    virtual float getRotation();
    virtual void setRotationX(float fRotaionX);
    virtual float getRotationX();
    virtual void setRotationY(float fRotationY);
    virtual float getRotationY();
    virtual void setOrderOfArrival(unsigned int uOrderOfArrival);
    virtual unsigned int getOrderOfArrival();
    virtual void ignoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition();

    // The tree.
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    CCNode* getChildByTag(int tag);
    virtual CCArray* getChildren();
    unsigned int getChildrenCount() const;
    virtual void setParent(CCNode* parent);
    virtual CCNode* getParent();
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(CCNode* child);
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(CCNode* child, int zOrder);
    virtual void sortAllChildren();

    // The grid the node draws through while it is active (retained).
    virtual CCGridBase* getGrid();
    virtual void setGrid(CCGridBase* pGrid);

    // What callers attach to a node.
    virtual int getTag() const;
    virtual void setTag(int nTag);
    virtual void* getUserData();
    virtual void setUserData(void* pUserData);
    virtual CCObject* getUserObject();
    virtual void setUserObject(CCObject* pUserObject);
    virtual CCCamera* getCamera();

    // The program a drawing node draws with (retained) and the GL server state it asks for.
    virtual CCGLProgram* getShaderProgram();
    virtual void setShaderProgram(CCGLProgram* pShaderProgram);
    virtual ccGLServerState getGLServerState();
    virtual void setGLServerState(ccGLServerState glServerState);

    // Life cycle.
    virtual bool isRunning();
    virtual void registerScriptHandler(int handler);
    virtual void unregisterScriptHandler();
    int getScriptHandler() const { return m_nScriptHandler; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    virtual void cleanup();

    // Drawing.
    virtual void draw();
    virtual void visit();
    void transform();
    void transformAncestors();
    virtual void updateTransform();
    CCRect boundingBox();

    // Actions.
    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCActionManager* getActionManager();
    CCAction* runAction(CCAction* action);
    void stopAllActions();
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();

    // Scheduling.
    virtual void setScheduler(CCScheduler* scheduler);
    virtual CCScheduler* getScheduler();
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void scheduleUpdateWithPriorityLua(int nHandler, int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    void resumeSchedulerAndActions();
    void pauseSchedulerAndActions();
    virtual void update(float delta) override;
    int getUpdateScriptHandler() const { return m_nUpdateScriptHandler; }

    // Transforms and conversions.
    virtual CCAffineTransform nodeToParentTransform();
    virtual CCAffineTransform parentToNodeTransform();
    virtual CCAffineTransform nodeToWorldTransform();
    virtual CCAffineTransform worldToNodeTransform();
    void setAdditionalTransform(const CCAffineTransform& additionalTransform);
    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
    CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint);
    CCPoint convertTouchToNodeSpace(CCTouch* touch);
    CCPoint convertTouchToNodeSpaceAR(CCTouch* touch);

    // Components.
    virtual bool addComponent(CCComponent* pComponent);
    virtual bool removeComponent(const char* pName);
    virtual void removeAllComponents();

protected:
    void childrenAlloc();
    void insertChild(CCNode* child, int z);
    void detachChild(CCNode* child, bool doCleanup);
    void sendNodeEvent(int nEvent);
    // The grid when there is one and it is active, else null.
    CCGridBase* activeGrid() const;
    // Works out and stores the transform to the parent; a node whose drawn area does not start
    // at its origin gives that area's offset, which the rotation and scale carry along.
    const CCAffineTransform& computeNodeToParentTransform(const CCPoint* drawnAreaOffset);

    // Together, at the start of the node: a running action writes these and the flags every
    // frame, and that way touches one cache line of the node.
    bool m_bTransformDirty;
    bool m_bInverseDirty;
    float m_fRotationX;
    float m_fRotationY;
    float m_fScaleX;
    float m_fScaleY;
    float m_fVertexZ;
    CCPoint m_obPosition;
    float m_fSkewX;
    float m_fSkewY;
    CCPoint m_obAnchorPointInPoints;
    CCPoint m_obAnchorPoint;
    CCSize m_obContentSize;
    CCAffineTransform m_sAdditionalTransform;
    CCAffineTransform m_sTransform;
    CCAffineTransform m_sInverse;
    CCCamera* m_pCamera;
    CCGridBase* m_pGrid;
    int m_nZOrder;
    CCArray* m_pChildren;
    CCNode* m_pParent;
    int m_nTag;
    void* m_pUserData;
    CCObject* m_pUserObject;
    unsigned int m_uOrderOfArrival;
    CCScheduler* m_pScheduler;
    CCActionManager* m_pActionManager;
    bool m_bRunning;
    bool m_bAdditionalTransformDirty;
    bool m_bVisible;
    bool m_bIgnoreAnchorPointForPosition;
    bool m_bReorderChildDirty;
    int m_nScriptHandler;
    int m_nUpdateScriptHandler;
    int m_eScriptType;
    CCComponentContainer* m_pComponentContainer;
    CCGLProgram* m_pShaderProgram;
    ccGLServerState m_eGLServerState;
};

// In the header: running actions read and write these every frame, and inline them where
// they know the node keeps them.
inline void CCNode::setScaleX(float fScaleX)
{
    m_fScaleX = fScaleX;
    m_bTransformDirty = m_bInverseDirty = true;
}

inline float CCNode::getScaleX()
{
    return m_fScaleX;
}

inline void CCNode::setScaleY(float fScaleY)
{
    m_fScaleY = fScaleY;
    m_bTransformDirty = m_bInverseDirty = true;
}

inline float CCNode::getScaleY()
{
    return m_fScaleY;
}

inline void CCNode::setPosition(const CCPoint& newPosition)
{
    m_obPosition = newPosition;
    m_bTransformDirty = m_bInverseDirty = true;
}

inline const CCPoint& CCNode::getPosition()
{
    return m_obPosition;
}

inline void CCNode::setRotationX(float fRotationX)
{
    m_fRotationX = fRotationX;
    m_bTransformDirty = m_bInverseDirty = true;
}

inline float CCNode::getRotationX()
{
    return m_fRotationX;
}

inline void CCNode::setRotationY(float fRotationY)
{
    m_fRotationY = fRotationY;
    m_bTransformDirty = m_bInverseDirty = true;
}

inline float CCNode::getRotationY()
{
    return m_fRotationY;
}

NS_CC_END

#endif
