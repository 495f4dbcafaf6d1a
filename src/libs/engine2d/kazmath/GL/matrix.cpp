/*
 * Keeps GL-style matrix stacks in ordinary memory, in one shared object created on demand, and
 * edits the top of whichever stack is current. Selecting a mode, pushing, loading, multiplying and
 * reading create the stacks when absent, while popping, translating, rotating and scaling assert
 * that they exist. New transforms are multiplied on the right, so the one added last acts on a
 * point first.
 */
#include "kazmath/GL/matrix.h"

#include <memory>
#include <vector>

#include "ccMacros.h"
#include "kazmath/vec3.h"

namespace {

const char* const kStacksNotSetUp = "kmGL: the matrix stacks are not set up";
const char* const kPopLastMatrix = "kmGLPopMatrix: a stack keeps at least one matrix";
const char* const kInvalidMode = "kmGLMatrixMode: invalid matrix mode";
const char* const kNullMatrix = "kmGL: the matrix must not be null";

typedef std::vector<kmMat4> MatrixStack;

struct MatrixStacks
{
    MatrixStack modelView;
    MatrixStack projection;
    MatrixStack texture;
    // Points at one of the three members above, so copying or moving the struct would leave it
    // aimed at the old object.
    MatrixStack* current;
};

std::unique_ptr<MatrixStacks> s_stacks;

MatrixStack stackWithIdentity()
{
    kmMat4 identity;
    kmMat4Identity(&identity);
    return MatrixStack(1, identity);
}

MatrixStacks& stacksSetUp()
{
    if (!s_stacks)
    {
        s_stacks.reset(new MatrixStacks{ stackWithIdentity(), stackWithIdentity(),
                                         stackWithIdentity(), nullptr });
        // Set only now, when the struct has its final address on the heap.
        s_stacks->current = &s_stacks->modelView;
    }
    return *s_stacks;
}

kmMat4& currentTopSetUp()
{
    return stacksSetUp().current->back();
}

// For the operations that must not bring the stacks back after kmGLFreeAll.
MatrixStack& currentStackExisting()
{
    CCAssert(s_stacks != nullptr, kStacksNotSetUp);
    return *s_stacks->current;
}

MatrixStack* stackForMode(MatrixStacks& stacks, kmGLEnum mode)
{
    switch (mode)
    {
    case KM_GL_MODELVIEW:
        return &stacks.modelView;
    case KM_GL_PROJECTION:
        return &stacks.projection;
    case KM_GL_TEXTURE:
        return &stacks.texture;
    // An unknown mode gives null, which kmGLMatrixMode asserts on and kmGLGetMatrix takes as a
    // reason to write nothing.
    default:
        return nullptr;
    }
}

void multiplyExistingTop(const kmMat4& factor)
{
    kmMat4& top = currentStackExisting().back();
    // The top is both input and output here, which works because kmMat4Multiply finishes its
    // product in a local first.
    kmMat4Multiply(&top, &top, &factor);
}

} // namespace

void kmGLMatrixMode(kmGLEnum mode)
{
    MatrixStacks& stacks = stacksSetUp();
    MatrixStack* selected = stackForMode(stacks, mode);
    CCAssert(selected != nullptr, kInvalidMode);
    stacks.current = selected;
}

void kmGLPushMatrix(void)
{
    MatrixStack& stack = *stacksSetUp().current;
    kmMat4 top = stack.back();
    // Growing may move the vector's storage, so a reference to a top must not be kept across a
    // push.
    stack.push_back(top);
}

void kmGLPopMatrix(void)
{
    MatrixStack& stack = currentStackExisting();
    // Leaving one matrix in place keeps back() valid for every other operation.
    CCAssert(stack.size() > 1, kPopLastMatrix);
    stack.pop_back();
}

void kmGLLoadIdentity(void)
{
    kmMat4Identity(&currentTopSetUp());
}

void kmGLLoadMatrix(const kmMat4* pIn)
{
    CCAssert(pIn != nullptr, kNullMatrix);
    currentTopSetUp() = *pIn;
}

void kmGLMultMatrix(const kmMat4* pIn)
{
    CCAssert(pIn != nullptr, kNullMatrix);
    kmMat4& top = currentTopSetUp();
    kmMat4Multiply(&top, &top, pIn);
}

void kmGLTranslatef(float x, float y, float z)
{
    kmMat4 translation;
    multiplyExistingTop(*kmMat4Translation(&translation, x, y, z));
}

void kmGLRotatef(float angle, float x, float y, float z)
{
    kmVec3 axis;
    kmVec3Fill(&axis, x, y, z);
    kmMat4 rotation;
    multiplyExistingTop(*kmMat4RotationAxisAngle(&rotation, &axis, kmDegreesToRadians(angle)));
}

void kmGLScalef(float x, float y, float z)
{
    kmMat4 scaling;
    multiplyExistingTop(*kmMat4Scaling(&scaling, x, y, z));
}

void kmGLGetMatrix(kmGLEnum mode, kmMat4* pOut)
{
    CCAssert(pOut != nullptr, kNullMatrix);
    MatrixStack* stack = stackForMode(stacksSetUp(), mode);
    if (stack != nullptr)
    {
        *pOut = stack->back();
    }
}

void kmGLFreeAll(void)
{
    // The next call that creates the stacks starts again from identities with model-view current,
    // whatever mode was selected before.
    s_stacks.reset();
}
