#ifndef GAME_GAME_LAYER_ZHENGTAORANKLAYER_H
#define GAME_GAME_LAYER_ZHENGTAORANKLAYER_H

#include "Common/CreateNode.h"
#include "Editor/GUI/UILayer.h"

namespace game {
class CrusadeTop;
class m_crusades_create;
class m_crusades_top;
}
namespace engine2d {
namespace extension {
class UIDragPanel;
class UIImageView;
class UILabel;
}
}

// The crusade ranking: the player who struck last, then every ranked player with the damage
// dealt. Opened by the ranking button with a title text and a tip on the crusade so far, or
// by the killing blow with a title picture and a summary of the player's own crusade.
class ZhengTaoRankLayer : public engine2d::extension::UILayer
{
public:
    static constexpr int kTouchPriority = -165;
    static constexpr int kRowHeight = 169;
    static constexpr int kRowsShown = 4;
    static constexpr float kListWidth = 610.0f;
    static constexpr int kSilver = 21001;
    static constexpr int kCrusadeToken = 6072;
    // Rows past this many are left out: a ranking is a screenful, not the whole server.
    static constexpr int kMostRows = 100;

    static ZhengTaoRankLayer* create();

    bool init() override;
    bool ccTouchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void setTitleText(bool titleText) { m_showTitleText = titleText; }
    void setData(const game::CrusadeTop& top);
    void setData(const game::m_crusades_top& top);
    void setTipMsg(const game::m_crusades_create& reply);
    void onBtnCloseClick(engine2d::CCObject* sender);

    bool showsTitleText() const { return m_showTitleText; }
    engine2d::extension::UIDragPanel* rankList() const { return m_list; }
    engine2d::extension::UILabel* tip() const { return m_tip; }

private:
    friend ZhengTaoRankLayer* createNode<ZhengTaoRankLayer>();
    ZhengTaoRankLayer() = default;
    template <class Top>
    void fill(const Top& top);

    engine2d::extension::UILabel* m_title = nullptr;
    engine2d::extension::UIImageView* m_titleImage = nullptr;
    engine2d::extension::UILabel* m_tip = nullptr;
    engine2d::extension::UIDragPanel* m_list = nullptr;
    bool m_showTitleText = true;
};

#endif
