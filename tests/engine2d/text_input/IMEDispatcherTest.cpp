/*
 * Checks how CCIMEDispatcher routes keyboard notices and text among its delegates. Delegates
 * register themselves when constructed and leave when destroyed; notices go to all of them, text
 * only to the one attached. The Field delegates write each call to s_journal, and the tests
 * compare that journal with the expected sequence. The dispatcher is shared by the whole process,
 * so a test must not leave a delegate attached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text_input_node/CCIMEDelegate.h"
#include "text_input_node/CCIMEDispatcher.h"

using namespace engine2d;

namespace {

std::vector<std::string> s_journal;

// A delegate whose answers to the attach and detach questions the test sets.
class Field : public CCIMEDelegate
{
public:
    explicit Field(const std::string& name, bool canAttach = true, bool canDetach = true)
        : m_canAttach(canAttach), m_canDetach(canDetach), m_name(name) {}

    bool canAttachWithIME() override { return m_canAttach; }
    bool canDetachWithIME() override { return m_canDetach; }
    void didAttachWithIME() override { note("didAttach"); }
    void didDetachWithIME() override { note("didDetach"); }
    // Builds the string from the given length, not from a terminator.
    void insertText(const char* text, int len) override { note("insert:" + std::string(text, len)); }
    void deleteBackward() override { note("delete"); }
    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override
    {
        note("willShow" + std::to_string(static_cast<int>(info.end.size.height)));
    }
    void keyboardDidHide(CCIMEKeyboardNotificationInfo&) override { note("didHide"); }

    // Public so that a test can change the answer between two attach attempts.
    bool m_canAttach;
    bool m_canDetach;

private:
    void note(const std::string& what) { s_journal.push_back(m_name + ":" + what); }
    std::string m_name;
};

// Plain delegate: keeps every default answer.
class PlainDelegate : public CCIMEDelegate
{
};

// Clearing the journal on both sides keeps entries from one test out of the next.
class IMEDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override { s_journal.clear(); }
    void TearDown() override { s_journal.clear(); }

    CCIMEDispatcher* dispatcher = CCIMEDispatcher::sharedDispatcher();
};

using Journal = std::vector<std::string>;

TEST_F(IMEDispatcherTest, NoticesReachEveryDelegateNewestFirst)
{
    Field older("A");
    Field newer("B");
    // Already registered by its constructor. Adding it again must neither repeat it nor move it
    // ahead of the newer one.
    dispatcher->addDelegate(&older);

    CCIMEKeyboardNotificationInfo info = {};
    info.end = CCRect(0, 0, 320, 216);
    dispatcher->dispatchKeyboardWillShow(info);
    dispatcher->dispatchKeyboardDidHide(info);

    EXPECT_EQ((Journal{"B:willShow216", "A:willShow216", "B:didHide", "A:didHide"}), s_journal);
}

TEST_F(IMEDispatcherTest, OnlyTheAttachedDelegateReceivesText)
{
    Field a("A");
    Field b("B");
    // Nobody is attached yet, so this text is dropped.
    dispatcher->dispatchInsertText("x", 1);
    ASSERT_TRUE(a.attachWithIME());
    dispatcher->dispatchInsertText("hi", 2);
    // A zero length or null text is filtered out before it reaches the delegate.
    dispatcher->dispatchInsertText("ignored", 0);
    dispatcher->dispatchInsertText(nullptr, 3);
    dispatcher->dispatchDeleteBackward();

    EXPECT_EQ((Journal{"A:didAttach", "A:insert:hi", "A:delete"}), s_journal);
    // Detached after the comparison, so the expected journal has no didDetach.
    EXPECT_TRUE(a.detachWithIME());
}

TEST_F(IMEDispatcherTest, HandOverNeedsBothSidesAndDetachesTheOldOneFirst)
{
    Field a("A");
    Field b("B");
    ASSERT_TRUE(a.attachWithIME());

    // Either side can refuse. A refused hand-over writes nothing to the journal, so a was not
    // detached when b declined.
    a.m_canDetach = false;
    EXPECT_FALSE(b.attachWithIME());
    a.m_canDetach = true;
    b.m_canAttach = false;
    EXPECT_FALSE(b.attachWithIME());
    b.m_canAttach = true;
    EXPECT_TRUE(b.attachWithIME());

    EXPECT_EQ((Journal{"A:didAttach", "A:didDetach", "B:didAttach"}), s_journal);
    EXPECT_FALSE(a.detachWithIME()) << "only the attached delegate can detach";
    EXPECT_TRUE(b.detachWithIME());
}

TEST_F(IMEDispatcherTest, DefaultAnswersNeverAttach)
{
    PlainDelegate plain;
    // The default answer to the attach question is no, so a delegate has to override it to receive
    // text.
    EXPECT_FALSE(plain.attachWithIME());
    EXPECT_FALSE(dispatcher->attachDelegateWithIME(nullptr));
    EXPECT_FALSE(dispatcher->detachDelegateWithIME(nullptr));
}

TEST_F(IMEDispatcherTest, DestroyingTheAttachedDelegateLeavesNobodyAttachedWithoutDetachCall)
{
    Field* doomed = new Field("A");
    ASSERT_TRUE(doomed->attachWithIME());
    // Destruction clears the attachment silently: the journal holds no didDetach for A, and B can
    // attach without asking it.
    delete doomed;

    Field next("B");
    EXPECT_TRUE(next.attachWithIME());
    dispatcher->dispatchInsertText("z", 1);

    EXPECT_EQ((Journal{"A:didAttach", "B:didAttach", "B:insert:z"}), s_journal);
    next.detachWithIME();
}

TEST_F(IMEDispatcherTest, DelegateIsListedOnceAndUnknownOnesCannotAttach)
{
    Field a("A");
    // A second registration must not lead to a second notice.
    dispatcher->addDelegate(&a);
    CCIMEKeyboardNotificationInfo info = {};
    dispatcher->dispatchKeyboardDidHide(info);
    EXPECT_EQ((Journal{"A:didHide"}), s_journal);

    // Attaching works only for a listed delegate, even if it would agree. It is added back
    // afterwards, so it leaves scope registered, as it was constructed.
    dispatcher->removeDelegate(&a);
    EXPECT_FALSE(a.attachWithIME());
    dispatcher->addDelegate(&a);
}

// A delegate that destroys another one from inside a keyboard notice.
class Destroyer : public CCIMEDelegate
{
public:
    // Owned by this delegate once set, and cleared after deletion so that a second notice deletes
    // nothing.
    Field* victim = nullptr;
    void keyboardWillShow(CCIMEKeyboardNotificationInfo&) override
    {
        delete victim;
        victim = nullptr;
    }
};

TEST_F(IMEDispatcherTest, DelegateDestroyedDuringANoticeIsNotCalled)
{
    Field* victim = new Field("V");
    // Constructed after the victim, and so called before it. The victim is then deleted while the
    // notice is still going round, and the dispatcher must drop it from the list without losing
    // its place or calling it.
    Destroyer destroyer;
    destroyer.victim = victim;

    CCIMEKeyboardNotificationInfo info = {};
    dispatcher->dispatchKeyboardWillShow(info);

    EXPECT_TRUE(s_journal.empty());
}

} // namespace
