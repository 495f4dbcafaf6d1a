/*
 * Feeds XML to CCSAXParser from strings and files and checks the calls it makes on its delegator.
 * RecordingDelegator turns each callback into one line of text, in call order, so a test can
 * compare the whole sequence at once. The fixture connects parser and delegator before each test
 * and captures the log, because a failure is judged by the return value, the message and the
 * absence of calls.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ResourceTreeFixture.h"
#include "platform/CCSAXParser.h"

using namespace engine2d;

namespace {

typedef std::vector<std::string> Events;

// Writes each call as one line: "start name [attr=value ...]", "end name", "text 'run' length".
class RecordingDelegator : public CCSAXDelegator
{
public:
    void startElement(void* ctx, const char* name, const char** atts) override
    {
        contexts.push_back(ctx);
        std::string event = std::string("start ") + name;
        // `atts` alternates names and values and ends with a null name. The loop reads it at once,
        // so the array must exist even for an element without attributes.
        for (const char** a = atts; *a; a += 2)
        {
            event += std::string(" ") + a[0] + "=" + a[1];
        }
        events.push_back(event);
    }

    void endElement(void* ctx, const char* name) override
    {
        contexts.push_back(ctx);
        events.push_back(std::string("end ") + name);
    }

    void textHandler(void* ctx, const char* s, int len) override
    {
        contexts.push_back(ctx);
        // Builds the string from `len` instead of relying on a terminating zero.
        events.push_back("text '" + std::string(s, len) + "' " + std::to_string(len));
    }

    Events events;
    std::vector<void*> contexts;
};

class SAXParserTest : public ResourceTreeFixture
{
protected:
    void SetUp() override
    {
        ResourceTreeFixture::SetUp();
        parser.init("UTF-8");
        parser.setDelegator(&delegator);
    }

    bool parseText(const std::string& xml)
    {
        return parser.parse(xml.c_str(), static_cast<unsigned int>(xml.size()));
    }

    CCSAXParser parser;
    RecordingDelegator delegator;
    testkit::LogCapture log;
};

TEST_F(SAXParserTest, ReportsElementsAttributesAndTextInDocumentOrder)
{
    ASSERT_TRUE(parseText("<root a=\"1\" b=\"two\"><child>hi</child></root>"));
    EXPECT_EQ((Events{"start root a=1 b=two", "start child", "text 'hi' 2", "end child", "end root"}),
              delegator.events);
    // Every callback gets the parser itself as its context.
    for (void* ctx : delegator.contexts)
    {
        EXPECT_EQ(&parser, ctx);
    }
}

// Runs made of whitespace alone between two tags are dropped by the XML library.
TEST_F(SAXParserTest, KeepsWhitespaceOfTextDecodesEntitiesAndSkipsCommentsAndDeclaration)
{
    ASSERT_TRUE(parseText("<?xml version=\"1.0\"?><!-- note --><r t=\"x&amp;y\">\n  <c> a &lt; b\n</c>\n</r>"));
    // The length counts decoded text: &lt; is one character, which makes " a < b\n" seven long.
    EXPECT_EQ((Events{"start r t=x&y", "start c", "text ' a < b\n' 7", "end c", "end r"}), delegator.events);
}

TEST_F(SAXParserTest, ReadsFilesThroughTheSearchPaths)
{
    resources.writeFile("xml/layout.xml", "<layout><w id=\"3\"/></layout>");
    // The file is then found by a name relative to the added directory.
    fileUtils()->addSearchPath("xml");
    ASSERT_TRUE(parser.parse("layout.xml"));
    EXPECT_EQ((Events{"start layout", "start w id=3", "end w", "end layout"}), delegator.events);
}

TEST_F(SAXParserTest, MissingOrEmptyFileFailsWithoutCalls)
{
    resources.writeFile("empty.xml", "");
    EXPECT_FALSE(parser.parse("missing.xml"));
    EXPECT_FALSE(parser.parse("empty.xml"));
    EXPECT_TRUE(delegator.events.empty());
    // Only the missing file is logged; the empty one fails silently, unlike the empty string in
    // the next test.
    EXPECT_EQ(Events{"Engine2d: Get data from file(missing.xml) failed!"}, log.lines());
}

TEST_F(SAXParserTest, MalformedXmlIsLoggedAndFailsWithoutCalls)
{
    // The first text starts with valid tags, yet no start event may arrive, so the whole input has
    // to be checked before the first call.
    for (const char* xml : {"<root><open></root>", "not xml at all <", "<a b=1></a>", ""})
    {
        log.clear();
        EXPECT_FALSE(parseText(xml)) << xml;
        ASSERT_EQ(1u, log.lines().size()) << xml;
        // Position 0 makes this a prefix check, leaving the detail after the colon open.
        EXPECT_EQ(0u, log.lines()[0].find("Engine2d: CCSAXParser: malformed XML: ")) << log.lines()[0];
    }
    EXPECT_TRUE(delegator.events.empty());
}

} // namespace
