#pragma once
// qor_vo_toolbar: the toolbar of the register lists, the drawn toolbar of
// the sheets with the four-argument form of adding a button that the lists
// use. A click on a button posts its event, without arguments, to the
// window held in igo_event; the lists set igo_event to themselves after
// their last item.
//
//     dw_toolbar->of_setbkbmp("res\\back1.bmp");
//     dw_toolbar->of_add("pics\\wtb_edit.bmp", "新增", "ue_add", "新增");
//     dw_toolbar->of_add();                    // a separator
//     dw_toolbar->igo_event = this;
//
// of_resize (width, height) lays the bar out at that size (layout units).
#include "base/toolbar/u_toolbar.h"

namespace base {

class qor_vo_toolbar : public base::u_toolbar {
    Q_OBJECT
public:
    explicit qor_vo_toolbar(rt::PowerObject* parent, const QString& name = QStringLiteral("dw_toolbar"));

    using base::u_toolbar::of_add;
    // A button with picture file, caption, event name and tooltip (also its
    // micro-help); answers its item number.
    long of_add(const QString& bmpname, const QString& atext, const QString& aevent, const QString& atips);
    // The same, its tooltip the caption, at `keys`: the button's own key
    // (of_setkey) when `own`, else a key its window gives the command by
    // itself, only named in the tip (of_namekey). Answers the button's
    // number.
    long of_addkeyed(const QString& bmpname, const QString& atext, const QString& aevent, QKeyCombination keys,
                     bool own);

    // The height the bar needs for its buttons (layout units): the first
    // button's height plus 4 pixels; the design height while it has none.
    int of_fitheight();

    // A list's toolbar: from now on every button added gets the lists' key
    // of its event (listKey) as its own key, pressed wherever the keys are
    // in the list, unless the list gives the button or that key to
    // something else; the tip of 关闭 (ue_close) names Esc.
    void of_listkeys(bool on) { m_listKeys = on; }
    // The lists' key of a toolbar event: 新增 (ue_add) Ctrl+N, 修改
    // (ue_modify, ue_mod) Ctrl+M, 删除 (ue_del, ue_delete) Ctrl+D, 保存 Ctrl+S,
    // 检索 (ue_query, ue_filter) Ctrl+F, 刷新 (ue_reset, ue_refresh) F5, 排序
    // Ctrl+O, 打印 Ctrl+P, 导出 (ue_daochu, ue_export) Ctrl+E; none for
    // another event (关闭 is Esc, which closes the window by itself).
    static QKeyCombination listKey(const QString& event);

private:
    bool m_listKeys = false;
};

} // namespace base
