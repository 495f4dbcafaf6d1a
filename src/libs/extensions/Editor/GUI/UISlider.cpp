/*
 * Draws a bar, a progress image and a thumb, and turns touch positions into a whole percent from 0
 * to 100. A touch goes through percentAt to setPercent and then to the listeners, while calling
 * setPercent directly moves the picture and notifies nobody. The bar has to be sized before the
 * progress image, which reads the m_size and m_fBarLength that the bar step leaves behind.
 * Switching nine-slice mode replaces both image nodes, and m_bScale9Enabled then decides which
 * type they are cast to.
 */
#include "Editor/GUI/UISlider.h"

#include "Editor/GUI/UITextureLoader.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_EXT_BEGIN

namespace {

// Below the thumb's default order of 0, so the thumb stays in front. Bar and progress share this
// order, so the one added later, the progress image, is drawn over the bar.
const int kBarZOrder = -1;
const int kFullPercent = 100;
// The middle of the left edge: anchored here, the progress image keeps its left end in place while
// its width changes.
const CCPoint kLeftEnd(0.0f, 0.5f);

} // namespace

UISlider::UISlider()
    : m_pBarRenderer(nullptr),
      m_pProgressBarRenderer(nullptr),
      m_pSlidBallNormalRenderer(nullptr),
      m_pSlidBallPressedRenderer(nullptr),
      m_pSlidBallDisabledRenderer(nullptr),
      m_pSlidBallRenderer(nullptr),
      m_fBarLength(0.0f),
      m_nPercent(0),
      m_bScale9Enabled(false),
      m_bPrevIgnoreSize(true),
      m_capInsetsBarRenderer(CCRectZero),
      m_capInsetsProgressBarRenderer(CCRectZero),
      m_pSlidPercentListener(nullptr),
      m_pfnSlidPercentSelector(nullptr),
      m_eBarTexType(UI_TEX_TYPE_LOCAL),
      m_eProgressBarTexType(UI_TEX_TYPE_LOCAL),
      m_eBallNTexType(UI_TEX_TYPE_LOCAL),
      m_eBallPTexType(UI_TEX_TYPE_LOCAL),
      m_eBallDTexType(UI_TEX_TYPE_LOCAL),
      m_pPercentListener(nullptr),
      m_pfnPercentSelector(nullptr)
{
}

UISlider::~UISlider() = default;

// The result is autoreleased, so a caller that wants to keep it must retain it or hand it to an
// owner.
UISlider* UISlider::create()
{
    UISlider* slider = new UISlider();
    if (!slider->init())
    {
        delete slider;
        return nullptr;
    }
    slider->autorelease();
    return slider;
}

void UISlider::initRenderer()
{
    // The base step comes first because the images below are added to m_pRenderer.
    UIWidget::initRenderer();
    m_pBarRenderer = CCSprite::create();
    m_pProgressBarRenderer = CCSprite::create();
    m_pProgressBarRenderer->setAnchorPoint(kLeftEnd);
    m_pRenderer->addChild(m_pBarRenderer, kBarZOrder);
    m_pRenderer->addChild(m_pProgressBarRenderer, kBarZOrder);
    m_pSlidBallNormalRenderer = CCSprite::create();
    m_pSlidBallPressedRenderer = CCSprite::create();
    m_pSlidBallPressedRenderer->setVisible(false);
    m_pSlidBallDisabledRenderer = CCSprite::create();
    m_pSlidBallDisabledRenderer->setVisible(false);
    // The three state images share one holder node, so setPercent moves a single node and showBall
    // only switches visibility inside it.
    m_pSlidBallRenderer = CCNode::create();
    m_pSlidBallRenderer->addChild(m_pSlidBallNormalRenderer);
    m_pSlidBallRenderer->addChild(m_pSlidBallPressedRenderer);
    m_pSlidBallRenderer->addChild(m_pSlidBallDisabledRenderer);
    m_pRenderer->addChild(m_pSlidBallRenderer);
}

std::string UISlider::getDescription() const
{
    return "Slider";
}

// --- textures ----------------------------------------------------------------------------

void UISlider::loadBarTexture(const char* fileName, TextureResType texType)
{
    // An empty name keeps the current image. setScale9Enabled passes the stored name here even
    // when no bar was ever loaded.
    if (UITextureLoader::isEmptyName(fileName))
    {
        return;
    }
    // Name and type are remembered so that setScale9Enabled can load the same image into the node
    // it creates.
    m_strTextureFile = fileName;
    m_eBarTexType = texType;
    UITextureLoader::load(m_pBarRenderer, fileName, texType);
    UITextureLoader::tint(m_pBarRenderer, this);
    barRendererScaleChangedWithSize();
}

void UISlider::loadProgressBarTexture(const char* fileName, TextureResType texType)
{
    if (UITextureLoader::isEmptyName(fileName))
    {
        return;
    }
    m_strProgressBarTextureFile = fileName;
    m_eProgressBarTexType = texType;
    UITextureLoader::load(m_pProgressBarRenderer, fileName, texType);
    UITextureLoader::tint(m_pProgressBarRenderer, this);
    // Needed on each load, not just in initRenderer, because the node may be a new one made by
    // setScale9Enabled.
    m_pProgressBarRenderer->setAnchorPoint(kLeftEnd);
    // The full size must be taken now: setPercent later narrows the texture rectangle, and the
    // node's content size shrinks with it.
    m_progressBarTextureSize = m_pProgressBarRenderer->getContentSize();
    progressBarRendererScaleChangedWithSize();
}

void UISlider::loadSlidBallTextures(const char* normal, const char* pressed, const char* disabled,
                                    TextureResType texType)
{
    // Each state is loaded on its own, so an empty name leaves just that state's image as it was.
    loadSlidBallTextureNormal(normal, texType);
    loadSlidBallTexturePressed(pressed, texType);
    loadSlidBallTextureDisabled(disabled, texType);
}

void UISlider::loadBallTexture(CCSprite* ball, std::string& storedName, TextureResType& storedType, const char* name,
                               TextureResType texType)
{
    if (UITextureLoader::isEmptyName(name))
    {
        return;
    }
    storedName = name;
    storedType = texType;
    UITextureLoader::load(ball, name, texType);
    UITextureLoader::tint(ball, this);
}

void UISlider::loadSlidBallTextureNormal(const char* normal, TextureResType texType)
{
    loadBallTexture(m_pSlidBallNormalRenderer, m_strSlidBallNormalTextureFile, m_eBallNTexType, normal, texType);
}

void UISlider::loadSlidBallTexturePressed(const char* pressed, TextureResType texType)
{
    loadBallTexture(m_pSlidBallPressedRenderer, m_strSlidBallPressedTextureFile, m_eBallPTexType, pressed, texType);
}

void UISlider::loadSlidBallTextureDisabled(const char* disabled, TextureResType texType)
{
    loadBallTexture(m_pSlidBallDisabledRenderer, m_strSlidBallDisabledTextureFile, m_eBallDTexType, disabled,
                    texType);
}

// Replaces both image nodes and reloads their stored textures. Pointers obtained earlier from
// getBarRenderer or getProgressBarRenderer no longer refer to the slider's images afterwards.
void UISlider::setScale9Enabled(bool enabled)
{
    if (m_bScale9Enabled == enabled)
    {
        return;
    }
    m_bScale9Enabled = enabled;
    m_pRenderer->removeChild(m_pBarRenderer, true);
    m_pRenderer->removeChild(m_pProgressBarRenderer, true);
    // Both nodes must be replaced before either texture is loaded. loadBarTexture can reach
    // setPercent, which casts the progress node by the new m_bScale9Enabled; an old node there
    // would be cast to the wrong type.
    m_pBarRenderer = UITextureLoader::createImage(m_bScale9Enabled);
    m_pProgressBarRenderer = UITextureLoader::createImage(m_bScale9Enabled);
    loadBarTexture(m_strTextureFile.c_str(), m_eBarTexType);
    loadProgressBarTexture(m_strProgressBarTextureFile.c_str(), m_eProgressBarTexType);
    m_pRenderer->addChild(m_pBarRenderer, kBarZOrder);
    m_pRenderer->addChild(m_pProgressBarRenderer, kBarZOrder);
    // The widget's own operation, so the choice made before nine-slice mode is what
    // comes back when it is switched off.
    if (m_bScale9Enabled)
    {
        m_bPrevIgnoreSize = m_bIgnoreSize;
        UIWidget::ignoreContentAdaptWithSize(false);
        static_cast<CCScale9Sprite*>(m_pBarRenderer)->setCapInsets(m_capInsetsBarRenderer);
        static_cast<CCScale9Sprite*>(m_pProgressBarRenderer)->setCapInsets(m_capInsetsProgressBarRenderer);
    }
    else
    {
        // The flag is already false here, so the override lets a stored true through.
        ignoreContentAdaptWithSize(m_bPrevIgnoreSize);
    }
}

void UISlider::ignoreContentAdaptWithSize(bool ignore)
{
    // Nine-slice images are resized to the widget's own size, so a request to follow the image's
    // size is dropped in this mode. A false is accepted and also becomes the choice restored
    // later.
    if (m_bScale9Enabled && ignore)
    {
        return;
    }
    UIWidget::ignoreContentAdaptWithSize(ignore);
    m_bPrevIgnoreSize = ignore;
}

// --- sizes and percent -------------------------------------------------------------------

void UISlider::barRendererScaleChangedWithSize()
{
    // When following the image, the widget takes the bar's natural size: a 200 by 20 image gives
    // an m_size of 200 by 20 and a bar length of 200. Otherwise m_size is given and the image is
    // fitted to it.
    if (m_bIgnoreSize)
    {
        m_pBarRenderer->setScale(1.0f);
        m_size = m_pBarRenderer->getContentSize();
        m_fBarLength = m_size.width;
    }
    else
    {
        m_fBarLength = m_size.width;
        if (m_bScale9Enabled)
        {
            static_cast<CCScale9Sprite*>(m_pBarRenderer)->setPreferredSize(m_size);
        }
        else
        {
            const CCSize natural = m_pBarRenderer->getContentSize();
            // An image without width or height gives no ratio to scale by, so the scale stays at
            // 1. The bar length has already been set from m_size.
            if (natural.width <= 0.0f || natural.height <= 0.0f)
            {
                m_pBarRenderer->setScale(1.0f);
                return;
            }
            UITextureLoader::stretch(m_pBarRenderer, natural, m_size);
        }
    }
    setPercent(m_nPercent);
}

void UISlider::progressBarRendererScaleChangedWithSize()
{
    if (m_bIgnoreSize)
    {
        // Without a progress image there is nothing to stretch; the scale stays finite.
        if (!m_bScale9Enabled)
        {
            // The progress image is fitted to the bar even when the widget follows its image,
            // since m_size then holds the bar's natural size.
            UITextureLoader::stretch(m_pProgressBarRenderer, m_progressBarTextureSize, m_size);
        }
    }
    else if (m_bScale9Enabled)
    {
        static_cast<CCScale9Sprite*>(m_pProgressBarRenderer)->setPreferredSize(m_size);
    }
    else
    {
        if (m_progressBarTextureSize.width <= 0.0f || m_progressBarTextureSize.height <= 0.0f)
        {
            m_pProgressBarRenderer->setScale(1.0f);
            return;
        }
        UITextureLoader::stretch(m_pProgressBarRenderer, m_progressBarTextureSize, m_size);
    }
    // The origin is the middle of the bar, so a length of 200 puts the left end at -100.
    m_pProgressBarRenderer->setPosition(CCPoint(-m_fBarLength * 0.5f, 0.0f));
    setPercent(m_nPercent);
}

void UISlider::onSizeChanged()
{
    // The order matters: the bar step may rewrite m_size and sets m_fBarLength, and the progress
    // step uses both.
    barRendererScaleChangedWithSize();
    progressBarRendererScaleChangedWithSize();
}

// Clamps to 0 to 100, then places the thumb and the fill from the same share so that they meet.
// With a bar length of 200, 25 percent puts the thumb at -100 + 0.25 * 200 = -50. Raises no event.
void UISlider::setPercent(int percent)
{
    if (percent > kFullPercent)
    {
        percent = kFullPercent;
    }
    if (percent < 0)
    {
        percent = 0;
    }
    m_nPercent = percent;
    const float share = static_cast<float>(percent) / kFullPercent;
    m_pSlidBallRenderer->setPosition(CCPoint(-m_fBarLength / 2.0f + share * m_fBarLength, 0.0f));
    if (m_bScale9Enabled)
    {
        // A nine-slice image is resized instead of cropped, which keeps its end caps whole; 25
        // percent of a 200 bar makes it 50 wide.
        static_cast<CCScale9Sprite*>(m_pProgressBarRenderer)
            ->setPreferredSize(CCSize(share * m_fBarLength, m_progressBarTextureSize.height));
        return;
    }
    CCSprite* progress = static_cast<CCSprite*>(m_pProgressBarRenderer);
    CCPoint origin = CCPointZero;
    // A frame from a sprite sheet starts at its own place in the shared texture. Cropping from
    // zero would show whatever lies in the sheet's corner, so the frame's origin is kept, cut to
    // whole numbers.
    if (m_eProgressBarTexType == UI_TEX_TYPE_PLIST)
    {
        const CCPoint frameOrigin = progress->getTextureRect().origin;
        origin = CCPoint(static_cast<float>(static_cast<int>(frameOrigin.x)),
                         static_cast<float>(static_cast<int>(frameOrigin.y)));
    }
    // The crop is in texture units and the node's scale does the rest: a 160 wide image at 25
    // percent shows 40, which covers 50 once stretched to a 200 bar. That ends at -50, right under
    // the thumb.
    progress->setTextureRect(
        CCRect(origin.x, origin.y, share * m_progressBarTextureSize.width, m_progressBarTextureSize.height));
}

// --- touch -------------------------------------------------------------------------------

// A slider with no length yet keeps its percent; points far off either end give the end.
int UISlider::percentAt(const CCPoint& touchPoint)
{
    if (m_fBarLength <= 0.0f)
    {
        return m_nPercent;
    }
    const CCPoint local = m_pRenderer->convertToNodeSpace(touchPoint);
    // Reverses the thumb formula in setPercent: with a length of 200, a touch at local x -50 gives
    // (-50 + 100) / 200 * 100 = 25.
    const float raw = (local.x + m_fBarLength / 2.0f) / m_fBarLength * kFullPercent;
    // Written as a negated test so that a NaN also ends up at 0 and never reaches the integer
    // cast.
    if (!(raw > 0.0f))
    {
        return 0;
    }
    // The upper bound is tested before the cast, because converting a float too large for int is
    // undefined. Fractions are cut off, so 99.5 gives 99.
    return raw >= kFullPercent ? kFullPercent : static_cast<int>(raw);
}

bool UISlider::onTouchBegan(const CCPoint& touchPoint)
{
    // The base widget's answer is returned unchanged; the percent is set whatever it says.
    const bool passed = UIWidget::onTouchBegan(touchPoint);
    setPercent(percentAt(touchPoint));
    percentChangedEvent();
    return passed;
}

void UISlider::onTouchMoved(const CCPoint& touchPoint)
{
    const CCPoint local = m_pRenderer->convertToNodeSpace(touchPoint);
    m_pSlidBallRenderer->setPosition(CCPoint(local.x, 0.0f));
    setPercent(percentAt(touchPoint));
    // Raised for each move, even when the whole percent stays the same, so listeners can be called
    // repeatedly with one value.
    percentChangedEvent();
}

void UISlider::percentChangedEvent()
{
    // The two listener kinds are independent: when both are set, both are called, the plain one
    // first.
    if (m_pPercentListener != nullptr && m_pfnPercentSelector != nullptr)
    {
        (m_pPercentListener->*m_pfnPercentSelector)(this);
    }
    if (m_pSlidPercentListener != nullptr && m_pfnSlidPercentSelector != nullptr)
    {
        (m_pSlidPercentListener->*m_pfnSlidPercentSelector)(this, SLIDER_PERCENTCHANGED);
    }
}

void UISlider::addEventListener(CCObject* target, SEL_SlidPercentChangedEvent selector)
{
    // The target is stored without being retained, so it must outlive the slider or be replaced
    // with null. A second call replaces the first listener.
    m_pSlidPercentListener = target;
    m_pfnSlidPercentSelector = selector;
}

void UISlider::addPercentChangedListener(CCObject* target, SEL_CallFuncO selector)
{
    m_pPercentListener = target;
    m_pfnPercentSelector = selector;
}

// --- press states ------------------------------------------------------------------------

void UISlider::showBall(CCSprite* shown)
{
    // Comparing all three against the same pointer leaves exactly one visible, whatever was shown
    // before.
    m_pSlidBallNormalRenderer->setVisible(shown == m_pSlidBallNormalRenderer);
    m_pSlidBallPressedRenderer->setVisible(shown == m_pSlidBallPressedRenderer);
    m_pSlidBallDisabledRenderer->setVisible(shown == m_pSlidBallDisabledRenderer);
}

void UISlider::onPressStateChangedToNormal()
{
    showBall(m_pSlidBallNormalRenderer);
}

void UISlider::onPressStateChangedToPressed()
{
    showBall(m_pSlidBallPressedRenderer);
}

void UISlider::onPressStateChangedToDisabled()
{
    showBall(m_pSlidBallDisabledRenderer);
}

const CCSize& UISlider::getContentSize() const
{
    // This is the bar node's size before its scale is applied, so it can differ from m_size. The
    // reference points into the node and must not be kept across setScale9Enabled.
    return m_pBarRenderer->getContentSize();
}

CCNode* UISlider::getVirtualRenderer()
{
    return m_pBarRenderer;
}

NS_CC_EXT_END
