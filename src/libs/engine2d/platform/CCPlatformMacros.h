#ifndef ENGINE2D_PLATFORM_CCPLATFORMMACROS_H
#define ENGINE2D_PLATFORM_CCPLATFORMMACROS_H

// Namespace and member helpers shared by every engine class.

#define NS_CC_BEGIN namespace engine2d {
#define NS_CC_END }
#define USING_NS_CC using namespace engine2d

// 1 when the address sanitizer is built in: GCC defines the first name, clang answers the
// second. Pools of memory of our own stand aside then, so that each piece is still watched.
#if defined(__SANITIZE_ADDRESS__)
#define CC_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CC_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef CC_ADDRESS_SANITIZER
#define CC_ADDRESS_SANITIZER 0
#endif

// A protected member with a virtual getter and setter.
#define CC_SYNTHESIZE(varType, varName, funName)                          \
protected:                                                                \
    varType varName;                                                      \
public:                                                                   \
    virtual varType get##funName(void) const { return varName; }          \
    virtual void set##funName(varType var) { varName = var; }

// A protected member with a virtual getter only.
#define CC_SYNTHESIZE_READONLY(varType, varName, funName)                 \
protected:                                                                \
    varType varName;                                                      \
public:                                                                   \
    virtual varType get##funName(void) const { return varName; }

// A retained object member: the setter retains the new value, then releases the old one.
#define CC_SYNTHESIZE_RETAIN(varType, varName, funName)                   \
private:                                                                  \
    varType varName;                                                      \
public:                                                                   \
    virtual varType get##funName(void) const { return varName; }          \
    virtual void set##funName(varType var)                                \
    {                                                                     \
        if (varName != var)                                               \
        {                                                                 \
            CC_SAFE_RETAIN(var);                                          \
            CC_SAFE_RELEASE(varName);                                     \
            varName = var;                                                \
        }                                                                 \
    }

#define CC_SAFE_DELETE(p)           do { delete (p); (p) = nullptr; } while (0)
#define CC_SAFE_DELETE_ARRAY(p)     do { delete[] (p); (p) = nullptr; } while (0)
#define CC_SAFE_FREE(p)             do { if (p) { free(p); (p) = nullptr; } } while (0)
#define CC_SAFE_RELEASE(p)          do { if (p) { (p)->release(); } } while (0)
#define CC_SAFE_RELEASE_NULL(p)     do { if (p) { (p)->release(); (p) = nullptr; } } while (0)
#define CC_SAFE_RETAIN(p)           do { if (p) { (p)->retain(); } } while (0)
#define CC_BREAK_IF(cond)           if (cond) break

#define CC_UNUSED_PARAM(unusedparam) (void)(unusedparam)

#endif
