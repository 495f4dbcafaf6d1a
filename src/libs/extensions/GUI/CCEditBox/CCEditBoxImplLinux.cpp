/*
 * Lets the user type into an edit box on Linux, with engine labels for drawing and the IME
 * dispatcher as the source of keystrokes. openKeyboard attaches to the dispatcher, and
 * didAttachWithIME then marks the box as being edited. insertText and deleteBackward change m_text
 * and pass through textChanged, which redraws the label before telling the delegate and the
 * script. All boxes share one view shift and one record of the last keyboard shown. initWithSize
 * has to run before the setters that touch the labels.
 */
#include "GUI/CCEditBox/CCEditBoxImplLinux.h"

#include "CCDirector.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCEditBox/CCEditBoxDelegate.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/CCGLSurface.h"
#include "script_support/CCScriptSupport.h"
#include "support/ccUTF8.h"
#include "text_input_node/CCIMEDispatcher.h"

NS_CC_EXT_BEGIN

namespace {

const float kTextInset = 5.0f;
const int kLabelZOrder = 9999;
const char* const kBullet = "\xe2\x97\x8f";
const ccColor3B kPlaceholderGrey = {166, 166, 166};

// Shared by all boxes, because it is the running scene that moves and not a single box.
float s_viewShift = 0;
// Until the first keyboardWillShow, s_lastKeyboardShown holds no measurement and must not be
// replayed.
bool s_keyboardShownInfoSet = false;
CCIMEKeyboardNotificationInfo s_lastKeyboardShown;

// Length as a phone's text field counts it: UTF-16 units.
int utf16Length(const std::string& text)
{
    int units = 0;
    for (unsigned char c : text) {
        // A character is counted once, at its lead byte. Lead bytes from 0xF0 up start four-byte
        // sequences, which take a surrogate pair in UTF-16: an ASCII letter, a two-byte letter and
        // an emoji are 7 bytes and give 1 + 1 + 2 = 4.
        if (cc_utf8_is_continuation(c)) continue;
        units += (c >= 0xF0) ? 2 : 1;
    }
    return units;
}

void setKeyboardOpen(bool open)
{
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    if (view != nullptr) view->setIMEKeyboardState(open);
}

void applyViewShift()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (scene != nullptr) scene->setPosition(CCPoint(scene->getPosition().x, s_viewShift));
}

} // namespace

CCEditBoxImpl* __createSystemEditBox(CCEditBox* editBox)
{
    return new CCEditBoxImplLinux(editBox);
}

CCEditBoxImplLinux::CCEditBoxImplLinux(CCEditBox* editBox)
    : CCEditBoxImpl(editBox)
    , m_obAnchorPoint(0.5f, 0.5f)
{
}

CCEditBoxImplLinux::~CCEditBoxImplLinux()
{
    // Clearing the flag first makes didDetachWithIME return at once, so a box being destroyed
    // sends no end events to the delegate or the script.
    if (m_bEditing) {
        m_bEditing = false;
        detachWithIME();
        setKeyboardOpen(false);
    }
}

float CCEditBoxImplLinux::viewShift() { return s_viewShift; }

bool CCEditBoxImplLinux::initWithSize(const CCSize& size)
{
    // Two thirds of the height, cut to a whole number: a height of 40 gives 26.
    const int fontSize = static_cast<int>(size.height * 2 / 3);
    m_pLabel = CCLabelTTF::create("", "", fontSize);
    m_pLabel->setAnchorPoint(CCPoint(0, 0.5f));
    m_pLabel->setColor(ccc3(255, 255, 255));
    m_pLabel->setVisible(false);
    m_pEditBox->addChild(m_pLabel, kLabelZOrder);
    m_pLabelPlaceHolder = CCLabelTTF::create("", "", fontSize);
    m_pLabelPlaceHolder->setAnchorPoint(CCPoint(0, 0.5f));
    m_pLabelPlaceHolder->setColor(kPlaceholderGrey);
    m_pEditBox->addChild(m_pLabelPlaceHolder, kLabelZOrder);
    // Comes last because it places both labels, and it skips that step while m_pLabel is null.
    setContentSize(size);
    return true;
}

void CCEditBoxImplLinux::setFont(const char* fontName, int fontSize)
{
    for (CCLabelTTF* label : {m_pLabel, m_pLabelPlaceHolder}) {
        label->setFontName(fontName);
        label->setFontSize(static_cast<float>(fontSize));
    }
}

void CCEditBoxImplLinux::setFontColor(const ccColor3B& color) { m_pLabel->setColor(color); }
// setFont gives the hint the same font as the text, so a separate one is ignored.
void CCEditBoxImplLinux::setPlaceholderFont(const char*, int) {}
void CCEditBoxImplLinux::setPlaceholderFontColor(const ccColor3B& color) { m_pLabelPlaceHolder->setColor(color); }
void CCEditBoxImplLinux::setInputMode(EditBoxInputMode inputMode) { m_inputMode = inputMode; }

void CCEditBoxImplLinux::setInputFlag(EditBoxInputFlag inputFlag)
{
    // Stored before the redraw, since setInactiveText reads the flag to choose between bullets and
    // plain text.
    m_inputFlag = inputFlag;
    setInactiveText(m_text.c_str());
}

void CCEditBoxImplLinux::setMaxLength(int maxLength) { m_nMaxTextLength = maxLength; }
int CCEditBoxImplLinux::getMaxLength() { return m_nMaxTextLength; }
void CCEditBoxImplLinux::setReturnType(KeyboardReturnType returnType) { m_returnType = returnType; }
bool CCEditBoxImplLinux::isEditing() { return m_bEditing; }

// The length limit is not applied here, and no changed event goes out. The pointer must not be
// null, because a std::string is assigned from it.
void CCEditBoxImplLinux::setText(const char* text)
{
    m_text = text;
    if (!m_bEditing) showInactiveLabels();
}

const char* CCEditBoxImplLinux::getText() { return m_text.c_str(); }

void CCEditBoxImplLinux::setPlaceHolder(const char* text) { m_pLabelPlaceHolder->setString(text); }

void CCEditBoxImplLinux::doAnimationWhenKeyboardMove(float, float distance)
{
    // A hiding keyboard always brings the view back, even when the box that lifted it was
    // measured again in the lifted view and no longer remembers a height.
    if (!m_bEditing && distance > 0) return;
    // A distance of 120 lifts the scene to y 120; zero or a negative distance puts it back to 0.
    // The move is immediate, as the duration is ignored.
    s_viewShift = distance > 0 ? distance : 0;
    applyViewShift();
}

void CCEditBoxImplLinux::openKeyboard()
{
    m_pLabel->setVisible(false);
    if (m_bHidePlaceHolder) m_pLabelPlaceHolder->setVisible(false);
    // The keyboard opens only once the dispatcher has accepted this box, so it does not appear
    // with nobody to type into.
    if (attachWithIME()) setKeyboardOpen(true);
}

void CCEditBoxImplLinux::closeKeyboard()
{
    if (!m_bEditing) return;
    detachWithIME();
    setKeyboardOpen(false);
}

void CCEditBoxImplLinux::didAttachWithIME()
{
    // Set before the notification below, because doAnimationWhenKeyboardMove ignores a lift while
    // the box is not being edited.
    m_bEditing = true;
    CCGLSurface* surface = CCGLSurface::sharedSurface();
    // Another box was being edited: measure this one against the keyboard already shown.
    if (surface != nullptr && surface->isKeyboardShown() && s_keyboardShownInfoSet) {
        // A copy is sent because receivers get a reference, and keyboardWillShow assigns its
        // argument to the static.
        CCIMEKeyboardNotificationInfo info = s_lastKeyboardShown;
        CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    }
    m_pLabel->setVisible(true);
    setInactiveText(m_text.c_str());
    if (m_pDelegate != nullptr) m_pDelegate->editBoxEditingDidBegin(m_pEditBox);
    raiseScriptEvent("began");
}

void CCEditBoxImplLinux::didDetachWithIME()
{
    if (!m_bEditing) return;
    // Cleared before the callbacks, so a closeKeyboard from one of them does nothing and a setText
    // refreshes the labels at once. Each end of editing reports both an end and a return, whatever
    // caused it.
    m_bEditing = false;
    if (m_pDelegate != nullptr) {
        m_pDelegate->editBoxEditingDidEnd(m_pEditBox);
        m_pDelegate->editBoxReturn(m_pEditBox);
    }
    raiseScriptEvent("ended");
    raiseScriptEvent("return");
    onEndEditing();
}

void CCEditBoxImplLinux::insertText(const char* text, int len)
{
    std::string typed(text, static_cast<size_t>(len));
    // A line break ends the edit only when it arrives alone; inside a longer insertion it is kept
    // as text.
    if (typed == "\n" || typed == "\r") {
        closeKeyboard();
        return;
    }
    // An insertion that does not fit is refused whole, not cut: with a limit of 5, adding two
    // letters to four gives 6 and changes nothing. A negative limit means none.
    if (m_nMaxTextLength >= 0 && utf16Length(m_text) + utf16Length(typed) > m_nMaxTextLength) return;
    m_text += typed;
    textChanged();
}

void CCEditBoxImplLinux::deleteBackward()
{
    if (m_text.empty()) return;
    // Removes all bytes of the last character, so that no broken UTF-8 sequence stays behind: a
    // three-byte character at the end of 5 bytes leaves 2.
    m_text.erase(m_text.size() - cc_utf8_last_char_length(m_text));
    textChanged();
}

void CCEditBoxImplLinux::textChanged()
{
    setInactiveText(m_text.c_str());
    if (m_pDelegate != nullptr) m_pDelegate->editBoxTextChanged(m_pEditBox, m_text);
    raiseScriptEvent("changed");
}

void CCEditBoxImplLinux::keyboardWillShow(CCIMEKeyboardNotificationInfo& info)
{
    s_lastKeyboardShown = info;
    s_keyboardShownInfoSet = true;
}

void CCEditBoxImplLinux::raiseScriptEvent(const char* eventName)
{
    const int handler = m_pEditBox->getScriptEditBoxHandler();
    CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    // A handler of 0 stands for no script listener.
    if (handler != 0 && engine != nullptr) engine->executeEvent(handler, eventName, m_pEditBox, nullptr);
}

void CCEditBoxImplLinux::setInactiveText(const char* text)
{
    std::string shown;
    if (m_inputFlag == kEditBoxInputFlagPassword) {
        for (size_t i = 0; text[i] != '\0'; ++i) shown += kBullet;
    } else {
        shown = text;
    }
    // The string has to be set before the clip is read, since the label then gets a new texture
    // and a full-size rectangle.
    m_pLabel->setString(shown.c_str());
    const float maxWidth = m_tContentSize.width - 2 * kTextInset;
    CCRect clip = m_pLabel->getTextureRect();
    // Long text is cut at the right by narrowing the texture rectangle. A box 200 wide leaves 190,
    // so a label of 250 shows its first 190 points.
    if (clip.size.width > maxWidth) {
        clip.size.width = maxWidth;
        m_pLabel->setTextureRect(clip);
    }
}

void CCEditBoxImplLinux::showInactiveLabels()
{
    if (!m_text.empty()) {
        m_pLabel->setVisible(true);
        if (m_bHidePlaceHolder) m_pLabelPlaceHolder->setVisible(false);
        setInactiveText(m_text.c_str());
    } else {
        m_pLabel->setVisible(false);
        m_pLabelPlaceHolder->setVisible(true);
    }
}

// The labels are children of the edit box node and move, hide and draw with it, so nothing needs
// forwarding to them here, in setVisible or in visit.
void CCEditBoxImplLinux::setPosition(const CCPoint& pos) { m_obPosition = pos; }
void CCEditBoxImplLinux::setVisible(bool) {}

void CCEditBoxImplLinux::setContentSize(const CCSize& size)
{
    m_tContentSize = size;
    if (m_pLabel == nullptr) return;
    // Both labels return to the base position before the offset is added. With a height of 40 and
    // an offset of (3, -2), the label goes to (5, 20) and then to (8, 18).
    m_pLabel->setPosition(CCPoint(kTextInset, size.height / 2));
    m_pLabelPlaceHolder->setPosition(CCPoint(kTextInset, size.height / 2));
    SetLabelOffSet(m_fLabelOffSetX, m_fLabelOffSetY);
}

void CCEditBoxImplLinux::setAnchorPoint(const CCPoint& anchorPoint)
{
    m_obAnchorPoint = anchorPoint;
    setPosition(m_obPosition);
}

void CCEditBoxImplLinux::SetLabelOffSet(float x, float y)
{
    m_fLabelOffSetX = x;
    m_fLabelOffSetY = y;
    m_pLabel->setPosition(CCPoint(m_pLabel->getPosition().x + x, m_pLabel->getPosition().y + y));
    // The hint starts where typed text will, clear of the strip the screen keeps at the left edge.
    m_pLabelPlaceHolder->setPosition(m_pLabel->getPosition());
}

void CCEditBoxImplLinux::SetHidePlaceHolder(bool hide) { m_bHidePlaceHolder = hide; }
CCLabelTTF* CCEditBoxImplLinux::getRender() { return m_pLabel; }
void CCEditBoxImplLinux::visit() {}

void CCEditBoxImplLinux::onEnter()
{
    if (!m_text.empty()) setInactiveText(m_text.c_str());
}

// Runs after the end callbacks, so the labels reflect any text those have set, and the hint
// returns if the text is empty.
void CCEditBoxImplLinux::onEndEditing()
{
    showInactiveLabels();
}

NS_CC_EXT_END
