#pragma once
// The push button of the entry forms: a caption with an accelerator
// ("保存(&U)"), a picture (a stock name such as "save!" or a file beside the
// program), the enabled flag and a clicked event that code may trigger as
// well (TriggerEvent("clicked")).
#include "runtime/ui/controls.h"

#include <QKeyCombination>

namespace base {

class uo_supperbutton : public rt::PictureButton {
    Q_OBJECT
public:
    explicit uo_supperbutton(rt::PowerObject* parent, const QString& name = {},
                             const QString& className = QStringLiteral("uo_supperbutton"));

    // Caption and picture in one call; the tooltip follows the caption.
    void setFace(const QString& caption, const QString& picture);

    // The button's own properties, as the windows set them:
    // "边框" draws the button's border (true),
    void setBorder(bool on);
    bool border() const { return m_border; }
    // "pb自带图片": the pictures are stock names of the runtime (true) or
    // files beside the program; both are looked up the same way here,
    bool stockPicture() const { return m_stockPicture; }
    void setStockPicture(bool on) { m_stockPicture = on; }
    // "正常状态图片" and "鼠标移入图片": the picture at rest and under the
    // pointer,
    QString normalPicture() const { return pictureName(); }
    void setNormalPicture(const QString& name);
    QString hoverPicture() const { return m_hoverPicture; }
    void setHoverPicture(const QString& name) { m_hoverPicture = name; }
    // "显示提示信息": a tooltip with the caption (without the accelerator),
    // "提示风格": the tooltip's style (kept; every style shows the same tip).
    bool showTip() const { return m_showTip; }
    void setShowTip(bool on);
    // A key that presses the button as well, named in the tip after the
    // caption ("新增 (Ins)"); the caption stays as it is.
    void setTipKeys(QKeyCombination keys);
    int tipStyle() const { return m_tipStyle; }
    void setTipStyle(int style) { m_tipStyle = style; }

    void setText(const QString& text) override;

    // A key of the button besides its caption's letter (Ctrl+S for 保存):
    // pressed anywhere in the button's window, a cell being typed in
    // included, it clicks the button while the button is shown and
    // enabled, and does nothing otherwise. The tip names it (setTipKeys).
    void setKey(QKeyCombination keys);
    QKeyCombination key() const { return m_key; }

private:
    void applyTip();
    QKeyCombination m_key;
    bool m_border = true;
    bool m_stockPicture = true;
    bool m_showTip = true;
    int m_tipStyle = 0;
    QKeyCombination m_tipKeys;
    QString m_hoverPicture;
};

} // namespace base
