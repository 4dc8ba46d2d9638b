#pragma once
// w_date_range_list: the frame of the registers listed by a date range (the
// fuel and fuel-card lists, violations, accidents, repairs, the upkeep and
// card records, the parts documents). On the list ancestor
// w_base_template_basic_list: toolbar 新增 修改 删除 | 检索 刷新 | 打印 导出 |
// 关闭; 检索 is the filter builder, 刷新 drops the filter; the condition
// area's button cb_1 "检索" retrieves with the typed fragments and drops the
// filter, so the list shows every row the condition selects.
//
// The condition area gb_1 "条件检索区" holds the date range, cb_1 and the
// fields each list adds with label(), edit() and wf_condition(). On resize
// it stays below the toolbar (moving its fields with it when the toolbar
// grows), spans the width, and the grid fills what lies below it. On a
// sheet too narrow for one row of fields they flow into further rows (a
// caption stays with the fields after it) and the area grows to hold them.
#include "base/register/w_base_template_basic_list.h"

#include <QDate>

namespace base {
class uo_comctl_datetime;
}
namespace rt {
class CommandButton;
class Control;
class GroupBox;
class SingleLineEdit;
class StaticText;
}

namespace base {

class w_date_range_list : public w_base_template_basic_list {
    Q_OBJECT
public:
    // A list with a second record event (`extraCaption`, e.g. "取车") has its
    // toolbar item right after 修改.
    // `addCaption` and `closeCaption` name the first and the last item.
    w_date_range_list(const QString& className, const QString& title, const QString& dataObject, const QString& editEvent,
                      const QString& dateCaption, const QString& extraCaption = {}, const QString& extraEvent = {},
                      const QString& addCaption = QStringLiteral("新增"), const QString& closeCaption = QStringLiteral("关闭"));

    rt::GroupBox* gb_1 = nullptr;
    rt::StaticText* st_date = nullptr;
    base::uo_comctl_datetime* uo_1 = nullptr;
    base::uo_comctl_datetime* uo_2 = nullptr;
    rt::CommandButton* cb_1 = nullptr;

    // The first date and the day after the last one.
    QDate wf_dates() const;
    QDate wf_datee() const;
    // "%" + trimmed text + "%", "%%" for an empty one.
    static QString wf_pattern(const QString& text);

    // Retrieves with the date bounds and the patterns (each "%" by default).
    virtual long wf_retrieve(const QStringList& patterns = {}) = 0;
    // The patterns typed in the condition area.
    virtual QStringList wf_typed() const = 0;

protected:
    // Opens the form with the request and retrieves again when it answered.
    void wf_open_form(const QString& form, const QString& event, const QString& key);
    virtual void wf_delete() = 0;
    rt::StaticText* label(const QString& name, const QString& text, int x, int y, int w);
    rt::SingleLineEdit* edit(const QString& name, int x, int y, int w);

private:
    void wf_layout(int width, int height);
};

} // namespace base
